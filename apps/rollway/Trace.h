#pragma once
// The run's trace: JSON Lines, each with "frame" and "ev" and the event's fields. Lines gather in
// memory, so a frame never waits for the disk; Flush hands them to the system (the run does that
// once a second of game time, so a killed run loses at most its last second). A failed write is
// remembered, and the run reports it when it ends.
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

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

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string buffer_;
  std::string error_;
};

}  // namespace Rollway
