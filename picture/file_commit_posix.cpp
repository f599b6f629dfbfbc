// Making a written file last in the native build (its tests and tools): fsync
// of the file, then a rename whose folder is synced too.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "picture/picture_files.h"

const FileCommitSteps& SystemFileCommitSteps() {
  static const FileCommitSteps steps = {
      [](std::FILE* file) { return fsync(fileno(file)) == 0; },
      [](const std::filesystem::path& from, const std::filesystem::path& to) {
        if (std::rename(from.c_str(), to.c_str()) != 0) return false;
        std::filesystem::path folder = to.parent_path();
        if (folder.empty()) folder = ".";
        const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (dir < 0) return false;
        const bool synced = fsync(dir) == 0;
        close(dir);
        return synced;
      },
  };
  return steps;
}
