#include "report/report_text.h"

#include <cstdint>

std::string Utf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = uint32_t(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && uint32_t(text[i + 1]) >= 0xDC00 &&
        uint32_t(text[i + 1]) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
      ++i;
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | c >> 6);
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | c >> 12);
      out += char(0x80 | (c >> 6 & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | c >> 18);
      out += char(0x80 | (c >> 12 & 0x3F));
      out += char(0x80 | (c >> 6 & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool IsReportBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\x3000' || c == L'\xA0'; }

std::wstring Trimmed(const std::wstring& text, bool (*trim)(wchar_t)) {
  size_t begin = 0, end = text.size();
  while (begin < end && trim(text[begin])) ++begin;
  while (end > begin && trim(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::vector<std::wstring> ValueLines(const std::wstring& value) {
  std::vector<std::wstring> lines(1);
  for (size_t i = 0; i < value.size(); ++i) {
    const wchar_t c = value[i];
    if (c == L'\r' || c == L'\n') {
      if (c == L'\r' && i + 1 < value.size() && value[i + 1] == L'\n') ++i;
      lines.emplace_back();
    } else if ((c < 0x20 && c != L'\t') || c == 0x7F) {
      lines.back() += L'\xFFFD';
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

std::wstring Joined(const std::vector<std::wstring>& lines, const std::wstring& between) {
  std::wstring out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? between : L"") + lines[i];
  return out;
}

std::wstring CaptionText(const std::wstring& caption) {
  std::wstring text = Joined(ValueLines(Trimmed(caption, IsReportBlank)), L" ");
  while (!text.empty() && (text.back() == L':' || text.back() == L'：')) text.pop_back();
  return Trimmed(text, IsReportBlank);
}
