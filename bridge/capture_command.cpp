/*
 * Builds the command line of one screen capture. Its steps are joined with &&, so cmd.exe starts
 * each one only after the previous one reported success.
 */
#include "bridge/capture_command.h"

const wchar_t kCaptureProgressText[] = L"正在截图.....";
const wchar_t kPulledPngName[] = L"vadu72.dat";
const wchar_t kConvertedJpegName[] = L"qzv.dat";

// Quotes only when needed: C:\a.dat stays bare, while C:\my files\a.dat gets quotes and remains
// one argument.
std::wstring CommandArgument(const std::wstring& path) {
  if (path.find_first_of(L" \t&()[]{}^=;!'+,`~%|<>") == std::wstring::npos) return path;
  return L"\"" + path + L"\"";
}

std::wstring CaptureCommandLine(const std::wstring& systemFolder, const std::wstring& pulledPng) {
  return L"adb  shell rm /data/local/tmp/* &&adb push " + CommandArgument(systemFolder + L"fb2png") +
         L" /data/local/tmp&&adb shell chmod 777  /data/local/tmp/fb2png&&adb shell /data/local/tmp/fb2png "
         L"/data/local/tmp/fbdump.png&&adb pull /data/local/tmp/fbdump.png " +
         CommandArgument(pulledPng);
}
