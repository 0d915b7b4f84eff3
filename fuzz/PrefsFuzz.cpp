// Any bytes as the saved-progress database and its write-ahead log: opening either loads them,
// or moves them aside and goes on with what could be read; either way the store then saves and
// loads again. The input's first two bytes give the database file's length in 16-byte units
// (little-endian); what follows it is the log ("-wal"), when there is any.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

// The process' own scratch folder, removed when the fuzzer exits (kept for the process' life, so
// the removal at exit still finds its name).
const std::string& Folder() {
  static const std::string* dir = [] {
    const char* shm = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    auto* d = new std::string(std::string(shm) + "/rollway-fuzz-prefs-" + std::to_string(getpid()));
    std::filesystem::create_directories(*d);
    Engine::Log::SetQuiet(true);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return d;
  }();
  return *dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = Folder();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    std::filesystem::remove_all(entry.path(), ec);
  if (size < 2) return 0;
  const size_t body = size - 2;
  const size_t length = std::min(body, (size_t{data[0]} | (size_t{data[1]} << 8)) * 16);
  const std::string db = dir + "/" + Engine::Prefs::kFileName;
  {
    std::ofstream out(db, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(length));
  }
  if (length < body) {
    std::ofstream out(db + "-wal", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data + 2 + length),
              static_cast<std::streamsize>(body - length));
  }
  Engine::Prefs prefs;
  std::string error;
  if (!prefs.Open(dir, &error)) return 0;
  prefs.SetInt("counter.values.currency", prefs.GetInt("counter.values.currency") == 7 ? 8 : 7);
  // The save goes through the store's writer; it and the quit after it must both be written.
  if (!prefs.Save() || !prefs.WaitForCommits()) std::abort();
  const int32_t saved = prefs.GetInt("counter.values.currency");
  if (!prefs.Close()) std::abort();
  if (!prefs.Open(dir, &error) || prefs.GetInt("counter.values.currency") != saved) std::abort();
  return 0;
}
