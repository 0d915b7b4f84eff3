#include "apps/rollway/Trace.h"

namespace Rollway {

bool Trace::Open(const std::string& path, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = path + ": cannot be written";
    return false;
  }
  buffer_.reserve(1 << 16);
  return true;
}

void Trace::Write(int64_t frame, const std::string& ev, const nlohmann::json& fields) {
  if (!out_.is_open()) return;
  nlohmann::ordered_json line;
  line["frame"] = frame;
  line["ev"] = ev;
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  WriteLine(line.dump());
}

void Trace::WriteLine(const std::string& text) {
  if (!out_.is_open()) return;
  buffer_ += text;
  buffer_ += '\n';
  if (buffer_.size() >= (1 << 16)) {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }
}

void Trace::Close() {
  if (!out_.is_open()) return;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
  out_.close();
}

}  // namespace Rollway
