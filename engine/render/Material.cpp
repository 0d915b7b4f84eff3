/*
 * Keeps the named floats in a list searched from the front: setting a known name overwrites its
 * value in place, so each name is stored once, in first-set order.
 */
#include "engine/render/Material.h"

namespace Engine {

void Material::SetFloat(const std::string& name, float value) {
  for (auto& [k, v] : floats_) {
    if (k == name) {
      v = value;
      return;
    }
  }
  floats_.emplace_back(name, value);
}

float Material::GetFloat(const std::string& name, float fallback) const {
  for (const auto& [k, v] : floats_)
    if (k == name) return v;
  return fallback;
}

bool Material::HasFloat(const std::string& name) const {
  for (const auto& kv : floats_)
    if (kv.first == name) return true;
  return false;
}

}  // namespace Engine
