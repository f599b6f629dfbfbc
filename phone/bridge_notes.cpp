/*
 * Recognises the bridge server's status lines by their fixed English beginnings and cuts them out
 * of a command's output.
 */
#include "phone/bridge_notes.h"

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the line is not
// scanned.
bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool IsBridgeNote(const std::wstring& line) {
  if (StartsWith(line, L"* daemon not running") || StartsWith(line, L"* daemon started successfully")) return true;
  // a server of another version is stopped, and one of the client's own started
  if (StartsWith(line, L"adb server version (") && line.find(L"killing...") != std::wstring::npos) return true;
  return StartsWith(line, L"adb server is out of date");
}

std::wstring WithoutBridgeNotes(const std::wstring& output) {
  std::wstring kept;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find(L'\n', start);
    // `end` passes the newline, so a dropped note leaves no blank line; a last line without one
    // runs to the end.
    end = end == std::wstring::npos ? output.size() : end + 1;
    std::wstring line = output.substr(start, end - start);
    while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
    // Copying from `output` rather than `line` keeps the original line ends, \r\n included.
    if (!IsBridgeNote(line)) kept.append(output, start, end - start);
    start = end;
  }
  return kept;
}
