#include "apps/rollway/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Rollway {
namespace {

using Json = nlohmann::json;

// FNV-1a, 64 bits: enough to tell two sets of data files apart, not a safeguard against forgery.
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

void Mix(uint64_t& h, const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= kFnvPrime;
  }
}

template <typename T>
bool Read(const Json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  try {
    out = it->get<T>();
  } catch (const Json::exception&) {
    return false;
  }
  return true;
}

}  // namespace

std::string FormatRecordingHeader(const RecordingHeader& h) {
  Json r = Json::object();
  r["version"] = h.version;
  r["content"] = h.content;
  r["seed"] = h.seed;
  r["clock"] = h.clock;
  r["frameRate"] = h.frameRate;
  r["width"] = h.width;
  r["height"] = h.height;
  r["units"] = h.units;
  r["videoResult"] = h.videoResult;
  r["videoSeconds"] = h.videoSeconds;
  r["signIn"] = h.signIn;
  r["lang"] = h.lang;
  r["progress"] = h.progress;
  return Json{{"recording", r}}.dump();
}

bool ReadRecordingHeader(const Json& r, RecordingHeader& out, std::string& error) {
  RecordingHeader h;
  if (!r.is_object()) {
    error = "\"recording\" must be an object";
    return false;
  }
  const bool ok =
      Read(r, "version", h.version) && Read(r, "content", h.content) && Read(r, "seed", h.seed) &&
      Read(r, "clock", h.clock) && Read(r, "frameRate", h.frameRate) && Read(r, "width", h.width) &&
      Read(r, "height", h.height) && Read(r, "units", h.units) &&
      Read(r, "videoResult", h.videoResult) && Read(r, "videoSeconds", h.videoSeconds) &&
      Read(r, "signIn", h.signIn) && Read(r, "lang", h.lang) && Read(r, "progress", h.progress);
  if (!ok) {
    error =
        "the recording's first line lacks one of version, content, seed, clock, frameRate, width, "
        "height, units, videoResult, videoSeconds, signIn, lang, progress, or one has the wrong "
        "type";
    return false;
  }
  if (h.units != "canvas") error = "unknown \"units\": \"" + h.units + "\" (canvas)";
  if (h.width < 16 || h.width > 16384 || h.height < 16 || h.height > 16384)
    error = "\"width\" and \"height\" must lie from 16 to 16384";
  if (h.frameRate < 1 || h.frameRate > 1000) error = "\"frameRate\" must lie from 1 to 1000";
  if (!std::isfinite(h.clock) || h.clock < 0.0) error = "\"clock\" must be a time from 0 on";
  if (h.videoResult != "ok" && h.videoResult != "fail")
    error = "\"videoResult\" must be \"ok\" or \"fail\"";
  if (h.signIn != "ok" && h.signIn != "fail") error = "\"signIn\" must be \"ok\" or \"fail\"";
  if (!(h.videoSeconds >= 0.1 && h.videoSeconds <= 600.0))
    error = "\"videoSeconds\" must lie from 0.1 to 600";
  if (!error.empty()) return false;
  out = std::move(h);
  return true;
}

std::string ContentHash(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) return "";
  std::sort(files.begin(), files.end());
  uint64_t h = kFnvOffset;
  std::vector<char> buffer(1 << 16);
  for (const fs::path& f : files) {
    const std::string name = fs::relative(f, dir, ec).generic_string();
    Mix(h, name.data(), name.size() + 1);  // the name with its end
    std::ifstream in(f, std::ios::binary);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      Mix(h, buffer.data(), static_cast<size_t>(in.gcount()));
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

}  // namespace Rollway
