// Any bytes as a data file: the reader either refuses it with a ContentError or hands out checked
// values; walking every member with every kind of read never does anything else.
#include <cstdint>
#include <string>

#include "application/content/Content.h"

namespace {

using Corvel::Application::SceneData::ContentError;
using Corvel::Application::SceneData::ContentReader;

template <typename F>
void Try(F&& read) {
  try {
    read();
  } catch (const ContentError&) {
  }
}

void Walk(const ContentReader& r, int depth) {
  Try([&] { r.Float(-1e6f, 1e6f); });
  Try([&] { r.Number(0, 1); });
  Try([&] { r.Int(-5, 5); });
  Try([&] { r.Bool(); });
  Try([&] { r.String(); });
  Try([&] { r.Color(); });
  Try([&] { r.Vec2(); });
  Try([&] { r.Vec3(); });
  Try([&] { r.Floats(0, 10); });
  Try([&] { r["missing"]; });
  Try([&] { r.At(1u << 20); });
  if (depth > 80) return;
  if (r.json().is_object()) {
    for (const std::string& key : r.Keys()) Walk(r[key], depth + 1);
  } else if (r.json().is_array()) {
    for (size_t i = 0; i < r.Size(); ++i) Walk(r.At(i), depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    Walk(ContentReader::Parse(text, "content/fuzz.json"), 0);
  } catch (const ContentError&) {
  }
  return 0;
}
