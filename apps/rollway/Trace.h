#pragma once
// The run's trace: JSON Lines, each with "frame" and "ev" and the event's fields. Lines gather in
// memory, so a frame never waits for the disk; Flush hands them to the system (the run does that
// once a second of game time, so a killed run loses at most its last second). A failed write is
// remembered, and the run reports it when it ends.
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Rollway {

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Opens `path` for writing; false with a message naming the file when it cannot.
  bool Open(const std::string& path, std::string& error);
  bool open() const { return file_ != nullptr; }
  // Writes one line: {"frame": frame, "ev": ev, ...fields}.
  void Write(int64_t frame, const std::string& ev, const nlohmann::json& fields = {});
  // Writes one line as it is (the input recording uses the script format).
  void WriteLine(const std::string& line);

  // A line built in place, for the events a steady frame writes: nothing is allocated. Begin
  // starts {"frame": frame, "ev": ev}, each Field adds one in the order given (numbers and text
  // exactly as Write prints them), End closes the line.
  void Begin(int64_t frame, std::string_view ev);
  void Field(std::string_view key, int64_t value);
  void Field(std::string_view key, int32_t value) { Field(key, static_cast<int64_t>(value)); }
  void Field(std::string_view key, double value);
  void Field(std::string_view key, std::string_view text);
  void Field(std::string_view key, const std::vector<std::string>& texts);
  void End();
  // {"frame": frame, "ev": "pref", "key": key, "value": value}
  void WritePref(int64_t frame, std::string_view key, int32_t value);
  // Hands the gathered lines to the system.
  void Flush();
  // Flushes and closes; false when any write failed.
  bool Close();
  // "PATH: the problem" of the first failed write, "" when every write succeeded.
  const std::string& error() const { return error_; }
  // The frame that events without their own frame are booked on.
  int64_t currentFrame = 0;

 private:
  void Fail(const char* what);
  void Text(std::string_view text);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string buffer_;
  std::string error_;
};

}  // namespace Rollway
