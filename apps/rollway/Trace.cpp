/*
 * Gathers JSON lines in one memory buffer and writes them to a file when the buffer reaches 64
 * KiB, on Flush or on Close. A line comes in whole through Write or WriteLine, or piece by piece
 * through Begin, Field and End; both ways append to the same buffer, so a line begun must be ended
 * before another starts. With no file open these calls do nothing. The first failure is kept and
 * stops further writing.
 */
#include "apps/rollway/Trace.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Rollway {
namespace {

// Lines gathered before they are handed on even within a second (a busy frame writes a lot).
constexpr size_t kBufferBytes = 1 << 16;

}  // namespace

// The result of Close is lost here; call Close beforehand to learn whether the writes succeeded.
Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path, std::string& error) {
  // Finishes a trace still open. A successful open then clears its error, so read error() before
  // reusing the object.
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = path + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  path_ = path;
  error_.clear();
  // Room for a full buffer and the line that fills it, so writing lines never grows it.
  buffer_.reserve(2 * kBufferBytes);
  return true;
}

void Trace::Write(int64_t frame, const std::string& ev, const nlohmann::json& fields) {
  if (!file_) return;
  nlohmann::ordered_json line;
  line["frame"] = frame;
  line["ev"] = ev;
  // A value that is not an object adds no fields. The ordered line keeps "frame" and "ev" in
  // front.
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

void Trace::Begin(int64_t frame, std::string_view ev) {
  if (!file_) return;
  buffer_ += "{\"frame\":";
  // The longest int64_t takes 20 characters with its sign. to_chars adds no terminating zero, so
  // the length comes from the returned pointer.
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, frame).ptr;
  buffer_.append(digits, static_cast<size_t>(end - digits));
  buffer_ += ",\"ev\":";
  Text(ev);
}

void Trace::Field(std::string_view key, int64_t value) {
  if (!file_) return;
  buffer_ += ',';
  Text(key);
  buffer_ += ':';
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  buffer_.append(digits, static_cast<size_t>(end - digits));
}

void Trace::Field(std::string_view key, double value) {
  if (!file_) return;
  buffer_ += ',';
  Text(key);
  buffer_ += ':';
  // JSON has no NaN or infinity; the library's dump prints null for them too.
  if (!std::isfinite(value)) {
    buffer_ += "null";
    return;
  }
  // The JSON writer's own shortest form that reads back the same ("24.0", "0.4175959825515747").
  char digits[64];
  char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
  buffer_.append(digits, static_cast<size_t>(end - digits));
}

void Trace::Field(std::string_view key, std::string_view text) {
  if (!file_) return;
  buffer_ += ',';
  Text(key);
  buffer_ += ':';
  Text(text);
}

void Trace::Field(std::string_view key, const std::vector<std::string>& texts) {
  if (!file_) return;
  buffer_ += ',';
  Text(key);
  buffer_ += ":[";
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) buffer_ += ',';
    Text(texts[i]);
  }
  buffer_ += ']';
}

void Trace::Text(std::string_view text) {
  // Printable ASCII without quotes or backslashes needs no escaping and skips the temporary JSON
  // value. Bytes from 0x80 up fail the test whether char is signed or not.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  });
  if (plain) {
    buffer_ += '"';
    buffer_ += text;
    buffer_ += '"';
  } else {
    buffer_ += nlohmann::json(std::string(text)).dump();  // escaped as Write escapes it
  }
}

void Trace::End() {
  if (!file_) return;
  buffer_ += "}\n";
  // Checked once the line is complete, so filling the buffer does not split a line between two
  // writes.
  if (buffer_.size() >= kBufferBytes) Flush();
}

void Trace::WritePref(int64_t frame, std::string_view key, int32_t value) {
  Begin(frame, "pref");
  Field("key", key);
  Field("value", value);
  End();
}

void Trace::Fail(const char* what) {
  // errno must still be that of the failed call, so call this straight after it.
  if (error_.empty()) error_ = path_ + ": " + what + " (" + std::strerror(errno) + ")";
}

void Trace::Flush() {
  if (!file_) return;
  // After a failure the rest is dropped: the file is already incomplete and the run says so.
  if (error_.empty() && !buffer_.empty()) {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      Fail("write failed");
  }
  // Emptied after a failure too, or the buffer would keep growing; clear keeps the reserved room.
  buffer_.clear();
  if (error_.empty() && std::fflush(file_) != 0) Fail("write failed");
}

bool Trace::Close() {
  if (!file_) return error_.empty();
  Flush();
  if (std::fclose(file_) != 0) Fail("write failed");
  // The stream is gone even when fclose fails. The null pointer makes a second Close just repeat
  // the result.
  file_ = nullptr;
  return error_.empty();
}

}  // namespace Rollway
