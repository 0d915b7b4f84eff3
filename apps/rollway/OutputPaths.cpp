/*
 * Tests each named output against the input files, the input folders and the outputs before it,
 * then against the file system, and stops at the first clash with a message for the user. Paths
 * are compared as files rather than as plain text, so links and relative spellings count. Nothing
 * is opened or created here; the answers come from queries alone.
 */
#include "apps/rollway/OutputPaths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace Rollway {
namespace fs = std::filesystem;
namespace {

// The path with every link and "..", as far as it exists, resolved: two spellings of one file
// give the same text.
fs::path Resolved(const std::string& path) {
  // When resolving fails, the path is only tidied as text, which follows no links.
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::path(path).lexically_normal() : p;
}

// Two existing files are matched by identity, which also catches hard links; when one is yet to be
// created, only the resolved paths can be compared.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // A device (/dev/null, a terminal) loses nothing when several outputs share it.
  if (fs::is_character_file(a, ec) || fs::is_block_file(a, ec)) return false;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec) && !ec;
  return Resolved(a) == Resolved(b);
}

// Compares component by component, not as a string: /a/data2/x is not inside /a/data, while
// /a/data itself counts as inside. Both paths must be resolved first.
bool Inside(const fs::path& file, const fs::path& folder) {
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
    if (d->empty()) continue;  // a trailing separator
    if (f == file.end() || *f != *d) return false;
  }
  return true;
}

std::string Named(const NamedPath& p) { return p.flag + " '" + p.path + "'"; }

// Why `path` cannot be written, or "" when it can.
std::string WhyNotWritable(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return "is a folder";
  if (fs::exists(status)) return access(path.c_str(), W_OK) == 0 ? "" : "is not writable";
  fs::path parent = fs::absolute(path, ec).parent_path();
  if (!fs::is_directory(parent, ec)) return "its folder '" + parent.string() + "' does not exist";
  // Creating a file needs both write and search permission on its folder.
  if (access(parent.c_str(), W_OK | X_OK) != 0)
    return "its folder '" + parent.string() + "' is not writable";
  return "";
}

}  // namespace

bool CheckOutputs(const std::vector<NamedPath>& outputs, const std::vector<NamedPath>& inputFiles,
                  const std::vector<NamedPath>& inputFolders, std::string& error) {
  for (size_t i = 0; i < outputs.size(); ++i) {
    const NamedPath& out = outputs[i];
    if (out.path.empty()) continue;
    for (const NamedPath& in : inputFiles) {
      if (!in.path.empty() && SameFile(out.path, in.path)) {
        error = Named(out) + " would overwrite the " + in.flag + " file; choose another file";
        return false;
      }
    }
    for (const NamedPath& in : inputFolders) {
      if (!in.path.empty() && Inside(Resolved(out.path), Resolved(in.path))) {
        error = Named(out) + " lies inside the " + in.flag + " folder '" + in.path +
                "'; choose a file elsewhere";
        return false;
      }
    }
    // Looking only at earlier outputs meets each pair once.
    for (size_t j = 0; j < i; ++j) {
      if (!outputs[j].path.empty() && SameFile(out.path, outputs[j].path)) {
        error = out.flag + " and " + outputs[j].flag + " name the same file '" + out.path +
                "'; give each its own file";
        return false;
      }
    }
    const std::string why = WhyNotWritable(out.path);
    if (!why.empty()) {
      error = Named(out) + " cannot be written: " + why;
      return false;
    }
  }
  return true;
}

}  // namespace Rollway
