// Making a written file last on Windows: FlushFileBuffers, then a rename that
// is written through.
#include <windows.h>

#include <io.h>

#include "picture/picture_files.h"

const FileCommitSteps& SystemFileCommitSteps() {
  static const FileCommitSteps steps = {
      [](std::FILE* file) {
        const HANDLE handle = HANDLE(_get_osfhandle(_fileno(file)));
        return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
      },
      [](const std::filesystem::path& from, const std::filesystem::path& to) {
        return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
      },
  };
  return steps;
}
