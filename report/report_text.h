// The text of a report: a caption and its value, and how either is written
// into a file (UTF-8, a value's lines, a caption without the window's colon).
#pragma once

#include <string>
#include <vector>

struct ReportLine {
  std::wstring caption;  // a trailing ":" or "：", as the window shows it, is left out
  std::wstring value;    // may hold line breaks
};

// UTF-8 of UTF-16 text (wchar_t of either width): a surrogate without its
// partner, or anything past U+10FFFF, becomes U+FFFD.
std::string Utf8(const std::wstring& text);

// A blank in a report's text: space, tab, the ideographic space, no-break space.
bool IsReportBlank(wchar_t c);

// The text without the characters that `trim` names at either end.
std::wstring Trimmed(const std::wstring& text, bool (*trim)(wchar_t));

// A value's lines, whatever its line ends; other control characters (which a
// page or a text file cannot show) as U+FFFD.
std::vector<std::wstring> ValueLines(const std::wstring& value);

std::wstring Joined(const std::vector<std::wstring>& lines, const std::wstring& between);

// A caption on one line, without the ":" that the window puts after it.
std::wstring CaptionText(const std::wstring& caption);
