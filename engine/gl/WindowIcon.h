#pragma once
// The window's own icon: the 64-pixel PNG rendered from packaging/rollway.svg at build time.
#include <cstddef>

namespace Engine::Gl {

extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

}  // namespace Engine::Gl
