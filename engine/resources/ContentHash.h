#pragma once
// A fingerprint of a folder of data files: FNV-1a (64 bits) over every regular file below it,
// in sorted path order, each as its path relative to the folder and then its bytes. Enough to
// tell two sets of data files apart, not a safeguard against forgery.
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// The fingerprint, or nullopt when the folder cannot be read.
std::optional<uint64_t> ContentHashOf(const std::string& dir);

}  // namespace Engine
