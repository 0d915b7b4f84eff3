#pragma once
// The run's trace: JSON Lines, each with "frame" and "ev" and the event's fields. Buffered, so a
// frame never waits for the disk.
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace Rollway {

class Trace {
 public:
  // Opens `path` for writing; false with a message naming the file when it cannot.
  bool Open(const std::string& path, std::string& error);
  bool open() const { return out_.is_open(); }
  // Writes one line: {"frame": frame, "ev": ev, ...fields}.
  void Write(int64_t frame, const std::string& ev, const nlohmann::json& fields = {});
  // Writes one line as it is (the input recording uses the script format).
  void WriteLine(const std::string& line);
  void Close();
  // The frame that events without their own frame are booked on.
  int64_t currentFrame = 0;

 private:
  std::ofstream out_;
  std::string buffer_;
};

}  // namespace Rollway
