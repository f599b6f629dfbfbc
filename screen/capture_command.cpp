#include "screen/capture_command.h"

const wchar_t kCaptureProgressText[] = L"正在截图.....";
const wchar_t kPulledPngName[] = L"vadu72.dat";
const wchar_t kConvertedJpegName[] = L"qzv.dat";

std::wstring CommandArgument(const std::wstring& path) {
  if (path.find_first_of(L" \t&()[]{}^=;!'+,`~%|<>") == std::wstring::npos) return path;
  return L"\"" + path + L"\"";
}

// The folder on the phone is shared with other tools: only the capture's own
// two files are removed (before, and the picture after its pull), and the
// script may be run by its owner only (a world-writable script could be
// rewritten by an app before it runs).
std::wstring CaptureCommandLine(const std::wstring& systemFolder, const std::wstring& pulledPng) {
  return L"adb  shell rm -f /data/local/tmp/fb2png /data/local/tmp/fbdump.png &&adb push " +
         CommandArgument(systemFolder + L"fb2png") +
         L" /data/local/tmp&&adb shell chmod 700  /data/local/tmp/fb2png&&adb shell /data/local/tmp/fb2png "
         L"/data/local/tmp/fbdump.png&&adb pull /data/local/tmp/fbdump.png " +
         CommandArgument(pulledPng) + L"&&adb shell rm -f /data/local/tmp/fbdump.png";
}
