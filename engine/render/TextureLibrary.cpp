/*
 * Holds finished pixels and waiting painters in two process-wide maps. Registering a name in one
 * map erases it from the other, so the latest registration wins; Find moves a name from painter to
 * pixels on first use.
 */
#include "engine/render/TextureLibrary.h"

#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

std::unordered_map<std::string, TexturePixels>& Painted() {
  static std::unordered_map<std::string, TexturePixels> painted;
  return painted;
}

std::unordered_map<std::string, std::function<TexturePixels()>>& Painters() {
  static std::unordered_map<std::string, std::function<TexturePixels()>> painters;
  return painters;
}

}  // namespace

bool TextureLibrary::Add(const std::string& name, TexturePixels pixels) {
  // Four bytes per pixel are required, so 2 x 2 needs exactly 16. A refused call leaves the
  // earlier entry in place.
  if (name.empty() || pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
    return false;
  Painters().erase(name);
  Painted()[name] = std::move(pixels);
  return true;
}

void TextureLibrary::AddPainter(const std::string& name, std::function<TexturePixels()> paint) {
  if (name.empty() || !paint) return;
  Painted().erase(name);
  Painters()[name] = std::move(paint);
}

bool TextureLibrary::Has(const std::string& name) {
  return Painted().count(name) > 0 || Painters().count(name) > 0;
}

const TexturePixels* TextureLibrary::Find(const std::string& name) {
  auto& painted = Painted();
  if (const auto it = painted.find(name); it != painted.end()) return &it->second;
  auto& painters = Painters();
  const auto waiting = painters.find(name);
  if (waiting == painters.end()) return nullptr;
  const std::function<TexturePixels()> paint = std::move(waiting->second);
  // Removed before it runs, so a painter whose pixels are refused is not tried again: the name is
  // then unknown.
  painters.erase(waiting);
  if (!Add(name, paint())) return nullptr;
  // The pointer stays valid while other names are added, but AddPainter for this name or Clear
  // ends it.
  return &painted.find(name)->second;
}

void TextureLibrary::Clear() {
  Painted().clear();
  Painters().clear();
}

}  // namespace Engine
