/*
 * Collects the regular files below a folder, sorts them, and feeds each relative path and its
 * bytes into one running hash.
 */
#include "engine/resources/ContentHash.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Engine {
namespace {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

void Mix(uint64_t& h, const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= kFnvPrime;
  }
}

}  // namespace

std::optional<uint64_t> ContentHashOf(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) return std::nullopt;
  std::sort(files.begin(), files.end());
  uint64_t h = kFnvOffset;
  std::vector<char> buffer(1 << 16);
  for (const fs::path& f : files) {
    const std::string name = fs::relative(f, dir, ec).generic_string();
    // The terminating zero separates name from contents, so file "a" holding "bc" and file "ab"
    // holding "c" feed different bytes.
    Mix(h, name.data(), name.size() + 1);  // the name with its end
    std::ifstream in(f, std::ios::binary);
    // The last, short read fails but still delivers bytes, so gcount decides: 70000 bytes arrive
    // as 65536, then 4464.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      Mix(h, buffer.data(), static_cast<size_t>(in.gcount()));
  }
  return h;
}

}  // namespace Engine
