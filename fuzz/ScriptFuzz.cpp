// Any bytes as a script: the reader either takes every line or names the first bad one, and what
// it takes is always playable (frames in order and in range, finite coordinates).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/rollway/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<Rollway::ScriptStep> steps;
  std::string error;
  const bool ok = Rollway::ParseScript(text, "fuzz.jsonl", steps, error);
  if (ok != error.empty()) std::abort();
  int64_t last = 0;
  for (const Rollway::ScriptStep& s : steps) {
    if (s.frame < last || s.frame > Rollway::kMaxScriptFrame) std::abort();
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) std::abort();
    last = s.frame;
    // What the recorder writes reads back the same.
    std::vector<Rollway::ScriptStep> again;
    if (!Rollway::ParseScript(Rollway::FormatScriptStep(s), "again.jsonl", again, error) ||
        again.size() != 1 || again[0].kind != s.kind)
      std::abort();
  }
  return 0;
}
