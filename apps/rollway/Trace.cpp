#include "apps/rollway/Trace.h"

#include <cerrno>
#include <cstring>

namespace Rollway {
namespace {

// Lines gathered before they are handed on even within a second (a busy frame writes a lot).
constexpr size_t kBufferBytes = 1 << 16;

}  // namespace

Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path, std::string& error) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = path + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  path_ = path;
  error_.clear();
  buffer_.reserve(kBufferBytes);
  return true;
}

void Trace::Write(int64_t frame, const std::string& ev, const nlohmann::json& fields) {
  if (!file_) return;
  nlohmann::ordered_json line;
  line["frame"] = frame;
  line["ev"] = ev;
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  WriteLine(line.dump());
}

void Trace::WriteLine(const std::string& text) {
  if (!file_) return;
  buffer_ += text;
  buffer_ += '\n';
  if (buffer_.size() >= kBufferBytes) Flush();
}

void Trace::Fail(const char* what) {
  if (error_.empty()) error_ = path_ + ": " + what + " (" + std::strerror(errno) + ")";
}

void Trace::Flush() {
  if (!file_) return;
  // After a failure the rest is dropped: the file is already incomplete and the run says so.
  if (error_.empty() && !buffer_.empty()) {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      Fail("write failed");
  }
  buffer_.clear();
  if (error_.empty() && std::fflush(file_) != 0) Fail("write failed");
}

bool Trace::Close() {
  if (!file_) return error_.empty();
  Flush();
  if (std::fclose(file_) != 0) Fail("write failed");
  file_ = nullptr;
  return error_.empty();
}

}  // namespace Rollway
