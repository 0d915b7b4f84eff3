// Any bytes as the saved-progress database: opening either loads it, or moves it aside and
// starts empty; either way the store then saves and loads again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

std::string Folder() {
  // The lambda runs on the first call in the process and later calls return the stored path, so
  // the folder is made and the log silenced a single time. The process id in the name keeps
  // fuzzers running side by side out of each other's files.
  static const std::string dir = [] {
    const char* shm = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string d = std::string(shm) + "/rollway-fuzz-prefs-" + std::to_string(getpid());
    std::filesystem::create_directories(d);
    Engine::Log::SetQuiet(true);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = Folder();
  std::error_code ec;
  // Whatever an earlier input left behind, a saved database or one moved aside, is removed first,
  // so a result depends on the current bytes alone.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    std::filesystem::remove_all(entry.path(), ec);
  {
    std::ofstream out(dir + "/" + Engine::Prefs::kFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Engine::Prefs prefs;
  std::string error;
  if (!prefs.Open(dir, &error)) return 0;
  // The new value differs from the loaded one (7 becomes 8, anything else becomes 7), so the
  // reload below cannot pass on the old data.
  prefs.SetInt("counter.values.currency", prefs.GetInt("counter.values.currency") == 7 ? 8 : 7);
  if (!prefs.Save()) std::abort();
  const int32_t saved = prefs.GetInt("counter.values.currency");
  prefs.Close();
  if (!prefs.Open(dir, &error) || prefs.GetInt("counter.values.currency") != saved) std::abort();
  return 0;
}
