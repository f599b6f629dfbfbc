#include "report/report_file.h"

#include <cstdio>
#include <new>

namespace fs = std::filesystem;

bool HasExtension(const fs::path& path, const std::wstring& extension) {
  std::wstring own = path.extension().wstring();
  for (wchar_t& c : own)
    if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
  return own == extension;
}

bool WriteReportFile(const fs::path& path, const std::function<std::string()>& make, std::string* why,
                     const FileCommitSteps& steps) {
  const auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  std::string bytes;
  try {
    bytes = make();
  } catch (const std::bad_alloc&) {
    return fail("内存不足，无法生成报告");
  }
  const bool written = ReplaceFileWith(
      path, [&bytes](std::FILE* out) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); },
      steps);
  if (written) return true;
  std::error_code error;
  const fs::path folder = path.parent_path();
  if (!folder.empty() && !fs::is_directory(folder, error)) return fail("保存报告的文件夹不存在");
  return fail("无法写入文件");
}
