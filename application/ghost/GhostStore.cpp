#include "application/ghost/GhostStore.h"

#include <algorithm>
#include <vector>

#include "framework/Storage.h"

namespace Corvel::Application::Ghosts {

namespace {

// Bumped when the packing of a pose changes, so an older ghost reads as damaged, not as nonsense.
constexpr uint32_t kFormat = 1;

uint32_t Mix(uint32_t h, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    h ^= (v >> (8 * i)) & 0xffu;
    h *= 16777619u;  // FNV-1a, 32 bits
  }
  return h;
}

int32_t Checksum(const KeptGhost& g, const std::vector<int32_t>& words, size_t count) {
  uint32_t h = 2166136261u;
  h = Mix(h, static_cast<int32_t>(kFormat));
  h = Mix(h, g.id);
  h = Mix(h, g.place);
  h = Mix(h, g.distance);
  h = Mix(h, static_cast<int32_t>(count));
  for (size_t i = 0; i < count; ++i) h = Mix(h, words[i]);
  return static_cast<int32_t>(h);
}

std::string PoseKey(std::string_view slot, size_t i) {
  return GhostStore::Key(slot, std::to_string(i));
}

}  // namespace

std::string GhostStore::Key(std::string_view slot, std::string_view field) {
  std::string key = "ghost.";
  key.append(slot);
  key += '.';
  key.append(field);
  return key;
}

std::optional<KeptGhost> GhostStore::Load(std::string_view slot, int32_t id, Found* found) {
  if (found) *found = Found::NONE;
  const int32_t count = Storage::GetInt(Key(slot, "count"));
  if (count == 0) return std::nullopt;
  KeptGhost g;
  g.id = Storage::GetInt(Key(slot, "id"));
  g.place = Storage::GetInt(Key(slot, "place"));
  g.distance = Storage::GetInt(Key(slot, "distance"));
  bool sound = count > 0 && count <= kMostSamples && g.place >= 0;
  std::vector<int32_t> words;
  if (sound) {
    words.reserve(static_cast<size_t>(count));
    // A pose lost with a damaged file reads 0, and the checksum tells.
    for (int32_t i = 0; i < count; ++i)
      words.push_back(Storage::GetInt(PoseKey(slot, static_cast<size_t>(i))));
  }
  sound = sound && Checksum(g, words, words.size()) == Storage::GetInt(Key(slot, "check"));
  if (!sound) {
    Storage::SetInt(Key(slot, "count"), 0);
    if (found) *found = Found::DAMAGED;
    return std::nullopt;
  }
  if (g.id != id) return std::nullopt;
  g.path = GhostPath::FromWords(words);
  if (found) *found = Found::KEPT;
  return g;
}

void GhostStore::Keep(std::string_view slot, const KeptGhost& ghost) {
  const std::vector<int32_t>& words = ghost.path.words();
  const size_t count = std::min(words.size(), static_cast<size_t>(kMostSamples));
  // The count goes last and the poses first: a save cut short leaves a checksum that does not
  // match, never a ghost that reads as sound with poses of another.
  for (size_t i = 0; i < count; ++i) Storage::SetInt(PoseKey(slot, i), words[i]);
  Storage::SetInt(Key(slot, "id"), ghost.id);
  Storage::SetInt(Key(slot, "place"), ghost.place);
  Storage::SetInt(Key(slot, "distance"), ghost.distance);
  Storage::SetInt(Key(slot, "check"), Checksum(ghost, words, count));
  Storage::SetInt(Key(slot, "count"), static_cast<int32_t>(count));
}

bool GhostStore::Better(const KeptGhost& run, const KeptGhost& kept) {
  const bool runDone = run.place >= 1, keptDone = kept.place >= 1;
  if (runDone != keptDone) return runDone;
  if (runDone && run.place != kept.place) return run.place < kept.place;
  return run.distance > kept.distance;
}

}  // namespace Corvel::Application::Ghosts
