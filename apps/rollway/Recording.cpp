/*
 * Turns a RecordingHeader into the JSON first line of a recording and back, and fingerprints the
 * game data that the header names. Writer and reader must agree on every key: the reader demands
 * all of them, so a key added to both makes earlier recordings unreadable.
 */
#include "apps/rollway/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/resources/ContentHash.h"

namespace Rollway {
namespace {

using Json = nlohmann::json;

// A missing key and a value that cannot convert both give false; get throws before the assignment,
// so `out` then keeps its value.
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
  // dump without an indent puts no line breaks in, which keeps the header to the single line a
  // reader expects.
  return Json{{"recording", r}}.dump();
}

bool ReadRecordingHeader(const Json& r, RecordingHeader& out, std::string& error) {
  // Filled locally and moved out at the end, so a refused header leaves `out` untouched.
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
  // `error` must come in empty, because success is judged by its still being empty after these
  // checks. With several bad values the last failing check is the one reported.
  if (h.units != "canvas") error = "unknown \"units\": \"" + h.units + "\" (canvas)";
  if (h.width < 16 || h.width > 16384 || h.height < 16 || h.height > 16384)
    error = "\"width\" and \"height\" must lie from 16 to 16384";
  if (h.frameRate < 1 || h.frameRate > 1000) error = "\"frameRate\" must lie from 1 to 1000";
  if (!std::isfinite(h.clock) || h.clock < 0.0) error = "\"clock\" must be a time from 0 on";
  if (h.videoResult != "ok" && h.videoResult != "fail")
    error = "\"videoResult\" must be \"ok\" or \"fail\"";
  if (h.signIn != "ok" && h.signIn != "fail") error = "\"signIn\" must be \"ok\" or \"fail\"";
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(h.videoSeconds >= 0.1 && h.videoSeconds <= 600.0))
    error = "\"videoSeconds\" must lie from 0.1 to 600";
  if (!error.empty()) return false;
  out = std::move(h);
  return true;
}

std::string ContentHash(const std::string& dir) {
  const std::optional<uint64_t> h = Engine::ContentHashOf(dir);
  if (!h) return "";
  // Sixteen digits and the closing zero; padding keeps the length fixed, so a hash of 255 reads
  // 00000000000000ff.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(*h));
  return hex;
}

}  // namespace Rollway
