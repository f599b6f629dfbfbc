// A report's file: its format chosen by the name's extension, and its bytes
// written whole or not at all.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "picture/picture_files.h"

// Whether the path's extension is `extension` (".txt", lower case given) in
// any letter case.
bool HasExtension(const std::filesystem::path& path, const std::wstring& extension);

// Writes what `bytes` makes into `path`. An existing file is replaced only by
// a whole new one (ReplaceFileWith with `steps`). False when it failed, with
// the reason, in Chinese and in UTF-8, in `*why` when given (memory for the
// bytes, a missing folder, a write that failed); the existing file is then as
// it was.
bool WriteReportFile(const std::filesystem::path& path, const std::function<std::string()>& bytes, std::string* why,
                     const FileCommitSteps& steps);
