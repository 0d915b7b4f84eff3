#pragma once
// A recording describes itself: its first line says what the run was made with, so
// `rollway --replay FILE` can replay it with no other flag:
//   {"recording": {"version": "0.4.0", "content": "9f3c...", "seed": 7, "clock": 1800000000,
//                  "frameRate": 60, "width": 540, "height": 960, "units": "canvas",
//                  "videoResult": "ok", "videoSeconds": 5, "signIn": "ok", "lang": "EN",
//                  "progress": {"counter.values.currency": 120, ...}}}
// `content` is a hash of every data file, so a replay can tell when the game's data changed;
// `progress` is the saved progress the run started with (a replay starts from it, in memory,
// and never touches the player's own saves). Pointer positions of a recording are in canvas
// units (window pixels divided by the canvas' scale), so the recording replays in any window
// size.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Rollway {

struct RecordingHeader {
  std::string version;
  std::string content;  // ContentHash of the data files
  uint64_t seed = 0;
  double clock = 0.0;
  int32_t frameRate = 60;
  int32_t width = 540;
  int32_t height = 960;
  std::string units = "canvas";
  std::string videoResult = "ok";
  double videoSeconds = 5.0;
  std::string signIn = "ok";
  std::string lang;
  std::map<std::string, int32_t> progress;
};

// The header as the first line of a recording.
std::string FormatRecordingHeader(const RecordingHeader& header);
// Reads the object under "recording"; false with the problem in `error`.
bool ReadRecordingHeader(const nlohmann::json& recording, RecordingHeader& out, std::string& error);

// A hash of every file below `dir` (names and bytes, in name order), as 16 hex digits; "" when
// the folder cannot be read.
std::string ContentHash(const std::string& dir);

}  // namespace Rollway
