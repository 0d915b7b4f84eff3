#include "engine/render/TextureLibrary.h"

#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

std::unordered_map<std::string, TexturePixels>& Painted() {
  static std::unordered_map<std::string, TexturePixels> painted;
  return painted;
}

}  // namespace

bool TextureLibrary::Add(const std::string& name, TexturePixels pixels) {
  if (name.empty() || pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
    return false;
  Painted()[name] = std::move(pixels);
  return true;
}

const TexturePixels* TextureLibrary::Find(const std::string& name) {
  const auto& painted = Painted();
  const auto it = painted.find(name);
  return it == painted.end() ? nullptr : &it->second;
}

void TextureLibrary::Clear() { Painted().clear(); }

}  // namespace Engine
