#include "report/device_report.h"

#include "report/html_page.h"
#include "report/report_file.h"

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kUnknown[] = L"未知";
constexpr wchar_t kModelCaption[] = L"手机型号";

// The model as the fields show it, "未知" when they do not.
std::wstring Model(const DeviceReport& report) {
  for (const ReportLine& field : report.fields)
    if (CaptionText(field.caption) == kModelCaption) {
      const std::wstring model = Trimmed(Joined(ValueLines(field.value), L" "), IsReportBlank);
      if (!model.empty()) return model;
    }
  return kUnknown;
}

bool IsUnsafeInName(wchar_t c) {
  return c < 0x20 || c == 0x7F || std::wstring(L"\\/:*?\"<>|").find(c) != std::wstring::npos;
}
bool IsBlankOrDot(wchar_t c) { return IsReportBlank(c) || c == L'.'; }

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
  while (!name.empty() && IsReportBlank(name.back())) name.pop_back();
  for (wchar_t& c : name)
    if (c >= L'a' && c <= L'z') c = wchar_t(c - L'a' + L'A');
  if (name == L"CON" || name == L"PRN" || name == L"AUX" || name == L"NUL") return true;
  if (name.size() != 4 || (name.compare(0, 3, L"COM") != 0 && name.compare(0, 3, L"LPT") != 0)) return false;
  const wchar_t digit = name[3];
  return (digit >= L'1' && digit <= L'9') || digit == L'¹' || digit == L'²' || digit == L'³';
}

}  // namespace

std::string ReportHtml(const DeviceReport& report) {
  const std::wstring model = Model(report);
  std::string out = HtmlPageHead(L"手机信息报告 - " + model) + "<h1>" + Html(model) +
                    "</h1>\n<p class=\"read\">读取时间：" + Html(report.readTime) + "</p>\n";
  out += "<div class=\"page\">\n<div class=\"facts\">\n<h2>手机信息</h2>\n" + HtmlTable(report.fields);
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
      const std::wstring value = Joined(ValueLines(line.value), L"\r\n  ");
      text += CaptionText(line.caption) + L":" + (value.empty() ? L"" : L" " + value) + L"\r\n";
    }
  };
  text += L"手机信息报告 - " + Model(report) + L"\r\n\r\n";
  addLines(report.fields);
  if (!report.facts.empty()) {
    text += L"\r\n更多信息\r\n";
    addLines(report.facts);
  }
  if (!report.screen && !report.noScreen.empty()) text += L"\r\n屏幕截图: " + report.noScreen + L"\r\n";
  text += L"\r\n读取时间: " + Joined(ValueLines(report.readTime), L" ") + L"\r\n生成程序: " +
          Joined(ValueLines(report.program), L" ") + L"\r\n";
  return "\xEF\xBB\xBF" + Utf8(text);
}

std::wstring ReportFileName(const std::wstring& model, const std::wstring& serial, const std::wstring& date) {
  std::wstring name = NamePart(model, kLongestModel) + L"_" + NamePart(serial, kLongestSerial) + L"_" +
                     NamePart(date, kLongestDate);
  const size_t dot = name.find(L'.');
  if (IsReservedName(name.substr(0, dot))) {
    size_t end = dot == std::wstring::npos ? name.size() : dot;
    while (end > 0 && IsReportBlank(name[end - 1])) --end;
    name.insert(end, L"_");
  }
  return name + L".html";
}

bool WriteReport(const fs::path& path, const DeviceReport& report, std::string* why,
                 const FileCommitSteps& steps) {
  return WriteReportFile(
      path, [&] { return HasExtension(path, L".txt") ? ReportText(report) : ReportHtml(report); }, why, steps);
}
