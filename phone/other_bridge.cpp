/*
 * Compares program paths, judges whose bridge holds the port and words the notice about a bridge
 * that was ended. The functions work only on their arguments and do not look at the system, so the
 * owner, version and process id must be found out beforehand.
 */
#include "phone/other_bridge.h"

#include <cwctype>

bool IsSameProgramPath(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The comparison is of text alone: slashes of both kinds are equal, but a short name or a link
    // to the same file counts as different.
    wchar_t x = a[i], y = b[i];
    if (x == L'/') x = L'\\';
    if (y == L'/') y = L'\\';
    if (std::towlower(x) != std::towlower(y)) return false;
  }
  return true;
}

bool IsOtherProgramsBridge(bool ownerKnown, bool ownProgram, int version) {
  if (version <= 0) return false;
  // With a known owner the version is not compared, so another program's server of version 40
  // still counts as foreign. With an unknown owner, 41 is foreign and 40 is taken as this
  // program's.
  return ownerKnown ? !ownProgram : version != kOwnBridgeServerVersion;
}

std::wstring OtherBridgeSentence(const std::wstring& programPath, unsigned long processId, int version) {
  std::wstring sentence = L"已结束另一个程序的调试桥";
  if (version > 0) sentence += L"（版本 " + std::to_wstring(version) + L"）";
  sentence += L"，那个程序可能会再启动它，两者会争用端口 5037";
  if (!programPath.empty()) sentence += L"：" + programPath;
  else if (processId != 0) sentence += L"：进程 " + std::to_wstring(processId);
  return sentence;
}
