#include "report/device_report.h"

#include <cstdio>
#include <new>

#include "report/base64.h"

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kUnknown[] = L"未知";
constexpr wchar_t kModelCaption[] = L"手机型号";

// UTF-8 of UTF-16 text (wchar_t of either width): a surrogate without its
// partner, or anything past U+10FFFF, becomes U+FFFD.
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

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\x3000' || c == L'\xA0'; }

std::wstring Trimmed(const std::wstring& text, bool (*trim)(wchar_t)) {
  size_t begin = 0, end = text.size();
  while (begin < end && trim(text[begin])) ++begin;
  while (end > begin && trim(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// A value's lines, whatever its line ends; other control characters (which a
// page or a text file cannot show) as U+FFFD.
std::vector<std::wstring> Lines(const std::wstring& value) {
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

// A caption without the ":" that the window puts after it.
std::wstring Caption(const std::wstring& caption) {
  std::wstring text = Joined(Lines(Trimmed(caption, IsBlank)), L" ");
  while (!text.empty() && (text.back() == L':' || text.back() == L'：')) text.pop_back();
  return Trimmed(text, IsBlank);
}

// The model as the fields show it, "未知" when they do not.
std::wstring Model(const DeviceReport& report) {
  for (const ReportLine& field : report.fields)
    if (Caption(field.caption) == kModelCaption) {
      const std::wstring model = Trimmed(Joined(Lines(field.value), L" "), IsBlank);
      if (!model.empty()) return model;
    }
  return kUnknown;
}

// Text for HTML: UTF-8, with & < > " ' as references.
std::string Html(const std::wstring& text) {
  std::string out;
  for (char c : Utf8(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HtmlTable(const std::vector<ReportLine>& lines) {
  std::string out = "<table>\n";
  for (const ReportLine& line : lines)
    out += "<tr><th>" + Html(Caption(line.caption)) + "</th><td>" + Html(Joined(Lines(line.value), L"\n")) +
           "</td></tr>\n";
  return out + "</table>\n";
}

constexpr char kStyle[] = R"(<style>
body { margin: 0; padding: 24px 32px; background: #f3f4f6; color: #1f2328;
       font: 15px/1.5 system-ui, sans-serif; }
h1 { font-size: 24px; margin: 0 0 4px; }
h2 { font-size: 17px; margin: 20px 0 8px; }
.read { color: #57606a; margin: 0 0 8px; }
.page { display: flex; flex-wrap: wrap; gap: 32px; align-items: flex-start; }
.facts { flex: 1 1 380px; min-width: 0; }
table { width: 100%; border-collapse: collapse; background: #fff; }
th, td { border: 1px solid #d0d7de; padding: 6px 12px; text-align: left; vertical-align: top; }
th { width: 30%; background: #eaeef2; font-weight: 600; }
td { white-space: pre-wrap; overflow-wrap: anywhere; }
figure { flex: 0 1 360px; margin: 20px 0 0; }
figure img { display: block; max-width: 100%; height: auto; border: 1px solid #8c959f; }
figcaption { color: #57606a; font-size: 13px; margin-top: 6px; }
footer { margin-top: 28px; color: #6e7781; font-size: 13px; }
</style>
)";

// In place of the screenshot: why there is none.
std::string NoScreenFigure(const std::wstring& why) {
  return "<figure class=\"none\">\n<figcaption>屏幕截图：" + Html(why) + "</figcaption>\n</figure>\n";
}

const wchar_t kScreenNotEncoded[] = L"截图无法写入报告（内存不足）";

std::string ScreenFigure(const BgrImage& screen) {
  std::vector<uint8_t> png;
  try {
    if (!EncodePngBytes(screen, png)) return NoScreenFigure(kScreenNotEncoded);
  } catch (const std::bad_alloc&) {
    return NoScreenFigure(kScreenNotEncoded);
  }
  const std::string size = std::to_string(screen.width) + " × " + std::to_string(screen.height);
  return "<figure>\n<img src=\"data:image/png;base64," + Base64Encode(png.data(), png.size()) + "\" width=\"" +
         std::to_string(screen.width) + "\" height=\"" + std::to_string(screen.height) +
         "\" alt=\"屏幕截图\">\n<figcaption>屏幕截图，" + size + " 像素</figcaption>\n</figure>\n";
}

bool IsUnsafeInName(wchar_t c) {
  return c < 0x20 || c == 0x7F || std::wstring(L"\\/:*?\"<>|").find(c) != std::wstring::npos;
}
bool IsBlankOrDot(wchar_t c) { return IsBlank(c) || c == L'.'; }

// A part of the name, at most `longest` UTF-16 units (a character of two is
// kept whole or left out).
std::wstring NamePart(const std::wstring& part, size_t longest) {
  std::wstring safe = part;
  for (wchar_t& c : safe)
    if (IsUnsafeInName(c)) c = L'_';
  safe = Trimmed(safe, IsBlankOrDot);
  if (safe.size() > longest) {
    size_t end = longest;
    if (safe[end - 1] >= 0xD800 && safe[end - 1] <= 0xDBFF) --end;
    safe = Trimmed(safe.substr(0, end), IsBlankOrDot);
  }
  return safe.empty() ? kUnknown : safe;
}

// The longest model and serial in a report's name: with the date and
// ".html", 120 characters at most, so that the name stands whole in the save
// dialog.
constexpr size_t kLongestModel = 58, kLongestSerial = 40, kLongestDate = 15;

// Whether Windows takes `name` (the part of a file name before its first dot,
// blanks at its end ignored) for a device.
bool IsReservedName(std::wstring name) {
  while (!name.empty() && IsBlank(name.back())) name.pop_back();
  for (wchar_t& c : name)
    if (c >= L'a' && c <= L'z') c = wchar_t(c - L'a' + L'A');
  if (name == L"CON" || name == L"PRN" || name == L"AUX" || name == L"NUL") return true;
  if (name.size() != 4 || (name.compare(0, 3, L"COM") != 0 && name.compare(0, 3, L"LPT") != 0)) return false;
  const wchar_t digit = name[3];
  return (digit >= L'1' && digit <= L'9') || digit == L'¹' || digit == L'²' || digit == L'³';
}

bool IsTextName(const fs::path& path) {
  std::wstring extension = path.extension().wstring();
  for (wchar_t& c : extension)
    if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
  return extension == L".txt";
}

}  // namespace

std::string ReportHtml(const DeviceReport& report) {
  const std::string model = Html(Model(report));
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>手机信息报告 - " +
      model + "</title>\n" + kStyle + "</head>\n<body>\n<h1>" + model + "</h1>\n<p class=\"read\">读取时间：" +
      Html(report.readTime) + "</p>\n<div class=\"page\">\n<div class=\"facts\">\n<h2>手机信息</h2>\n" +
      HtmlTable(report.fields);
  if (!report.facts.empty()) out += "<h2>更多信息</h2>\n" + HtmlTable(report.facts);
  out += "</div>\n";
  if (report.screen) out += ScreenFigure(*report.screen);
  else if (!report.noScreen.empty()) out += NoScreenFigure(report.noScreen);
  out += "</div>\n<footer>生成程序：" + Html(report.program) + "</footer>\n</body>\n</html>\n";
  return out;
}

std::string ReportText(const DeviceReport& report) {
  std::wstring text;
  const auto addLines = [&text](const std::vector<ReportLine>& lines) {
    for (const ReportLine& line : lines) {
      const std::wstring value = Joined(Lines(line.value), L"\r\n  ");
      text += Caption(line.caption) + L":" + (value.empty() ? L"" : L" " + value) + L"\r\n";
    }
  };
  text += L"手机信息报告 - " + Model(report) + L"\r\n\r\n";
  addLines(report.fields);
  if (!report.facts.empty()) {
    text += L"\r\n更多信息\r\n";
    addLines(report.facts);
  }
  if (!report.screen && !report.noScreen.empty()) text += L"\r\n屏幕截图: " + report.noScreen + L"\r\n";
  text += L"\r\n读取时间: " + Joined(Lines(report.readTime), L" ") + L"\r\n生成程序: " +
          Joined(Lines(report.program), L" ") + L"\r\n";
  return "\xEF\xBB\xBF" + Utf8(text);
}

std::wstring ReportFileName(const std::wstring& model, const std::wstring& serial, const std::wstring& date) {
  std::wstring name = NamePart(model, kLongestModel) + L"_" + NamePart(serial, kLongestSerial) + L"_" +
                     NamePart(date, kLongestDate);
  const size_t dot = name.find(L'.');
  if (IsReservedName(name.substr(0, dot))) {
    size_t end = dot == std::wstring::npos ? name.size() : dot;
    while (end > 0 && IsBlank(name[end - 1])) --end;
    name.insert(end, L"_");
  }
  return name + L".html";
}

bool WriteReport(const fs::path& path, const DeviceReport& report, std::string* why,
                 const FileCommitSteps& steps) {
  const auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  std::string bytes;
  try {
    bytes = IsTextName(path) ? ReportText(report) : ReportHtml(report);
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
