#pragma once
// Checks, before a run starts, that every file the run will write can be written and overwrites
// nothing the run reads: not the script, not the saved progress, not the game's data, and not
// another output of the same run. A run refused here has touched no file.
#include <string>
#include <vector>

namespace Rollway {

struct NamedPath {
  std::string flag;  // "--trace"
  std::string path;
};

// `outputs` with empty paths are skipped. `inputFiles` are files the run reads; `inputFolders`
// are folders whose files it reads. False with a message naming the flag and the path.
bool CheckOutputs(const std::vector<NamedPath>& outputs, const std::vector<NamedPath>& inputFiles,
                  const std::vector<NamedPath>& inputFolders, std::string& error);

}  // namespace Rollway
