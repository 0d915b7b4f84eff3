/*
 * Keeps global shader floats in a flat list searched by name, where setting a known name
 * overwrites its entry, and turns a distance into a fog amount.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace Engine {

void RenderSettings::SetGlobalFloat(const std::string& name, float value) {
  for (auto& [k, v] : globals_) {
    if (k == name) {
      v = value;
      return;
    }
  }
  globals_.emplace_back(name, value);
}

float RenderSettings::GetGlobalFloat(const std::string& name, float fallback) const {
  for (const auto& [k, v] : globals_)
    if (k == name) return v;
  return fallback;
}

bool RenderSettings::HasGlobalFloat(const std::string& name) const {
  for (const auto& kv : globals_)
    if (kv.first == name) return true;
  return false;
}

float RenderSettings::FogFactor(float distance) const {
  if (!fog) return 0.0f;
  // An empty or reversed range becomes a hard edge at `fogEnd`, avoiding a division by zero.
  if (fogEnd <= fogStart) return distance >= fogEnd ? 1.0f : 0.0f;
  return std::clamp((distance - fogStart) / (fogEnd - fogStart), 0.0f, 1.0f);
}

}  // namespace Engine
