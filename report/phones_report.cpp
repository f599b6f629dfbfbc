#include "report/phones_report.h"

#include "report/html_page.h"
#include "report/report_file.h"

namespace {

constexpr wchar_t kTitle[] = L"所有手机报告";
constexpr wchar_t kUnknown[] = L"未知";

// The summary's columns take the width of their text; each phone's section
// stands apart from the one before.
constexpr char kMoreStyle[] = R"(table.summary th { width: auto; }
section { margin-top: 28px; padding-top: 4px; border-top: 1px solid #d0d7de; }
h3 { font-size: 15px; margin: 16px 0 8px; }
)";

using Captions = std::vector<std::wstring>;

void AddCaptions(Captions& captions, const std::vector<ReportLine>& lines) {
  for (const ReportLine& line : lines) {
    const std::wstring caption = CaptionText(line.caption);
    bool known = false;
    for (const std::wstring& seen : captions) known = known || seen == caption;
    if (!known) captions.push_back(caption);
  }
}

Captions FieldCaptions(const PhonesReport& report) {
  Captions captions;
  for (const PhoneSection& phone : report.phones) AddCaptions(captions, phone.fields);
  return captions;
}

// The phone's first value under `caption`, in its fields and then its facts;
// nullptr when it has none.
const std::wstring* ValueOf(const PhoneSection& phone, const std::wstring& caption) {
  for (const std::vector<ReportLine>* lines : {&phone.fields, &phone.facts})
    for (const ReportLine& line : *lines)
      if (CaptionText(line.caption) == caption) return &line.value;
  return nullptr;
}

std::wstring Title(const PhoneSection& phone) {
  const std::wstring title = Trimmed(Joined(ValueLines(phone.title), L" "), IsReportBlank);
  return title.empty() ? kUnknown : title;
}

std::string SummaryTable(const PhonesReport& report) {
  const Captions captions = FieldCaptions(report);
  std::string out = "<table class=\"summary\">\n<tr><th>手机</th>";
  for (const std::wstring& caption : captions) out += "<th>" + Html(caption) + "</th>";
  out += "</tr>\n";
  for (size_t i = 0; i < report.phones.size(); ++i) {
    const PhoneSection& phone = report.phones[i];
    out += "<tr><td><a href=\"#phone-" + std::to_string(i + 1) + "\">" + Html(Title(phone)) + "</a></td>";
    for (const std::wstring& caption : captions) {
      const std::wstring* value = ValueOf(phone, caption);
      out += "<td>" + (value ? Html(Joined(ValueLines(*value), L"\n")) : std::string()) + "</td>";
    }
    out += "</tr>\n";
  }
  return out + "</table>\n";
}

std::string PhoneHtml(const PhoneSection& phone, size_t number) {
  std::string out = "<section id=\"phone-" + std::to_string(number) + "\">\n<h2>" + Html(Title(phone)) +
                    "</h2>\n<div class=\"page\">\n<div class=\"facts\">\n" + HtmlTable(phone.fields);
  if (!phone.facts.empty()) out += "<h3>更多信息</h3>\n" + HtmlTable(phone.facts);
  out += "</div>\n";
  if (phone.screen)
    out += ScreenFigure(*phone.screen);
  else if (!phone.noScreen.empty())
    out += NoScreenFigure(phone.noScreen);
  return out + "</div>\n</section>\n";
}

// One cell of the CSV: a formula's first character made text, then quoted
// when the format needs it.
std::wstring CsvCell(const std::wstring& value) {
  std::wstring cell = value;
  if (!cell.empty() && std::wstring(L"=+-@\t\r").find(cell[0]) != std::wstring::npos) cell.insert(0, 1, L'\'');
  if (cell.find_first_of(L",\"\r\n") == std::wstring::npos) return cell;
  std::wstring quoted = L"\"";
  for (wchar_t c : cell) quoted += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
  return quoted + L"\"";
}

std::wstring CsvRow(const Captions& cells) {
  std::wstring row;
  for (size_t i = 0; i < cells.size(); ++i) row += (i ? L"," : L"") + CsvCell(cells[i]);
  return row + L"\r\n";
}

}  // namespace

std::string PhonesReportHtml(const PhonesReport& report) {
  std::string out = HtmlPageHead(kTitle, kMoreStyle) + "<h1>" + Html(kTitle) + "</h1>\n<p class=\"read\">读取时间：" +
                    Html(report.readTime) + "，共 " + std::to_string(report.phones.size()) + " 台手机</p>\n" +
                    SummaryTable(report);
  for (size_t i = 0; i < report.phones.size(); ++i) out += PhoneHtml(report.phones[i], i + 1);
  return out + "<footer>生成程序：" + Html(report.program) + "</footer>\n</body>\n</html>\n";
}

std::string PhonesReportCsv(const PhonesReport& report) {
  Captions captions = FieldCaptions(report);
  for (const PhoneSection& phone : report.phones) AddCaptions(captions, phone.facts);
  std::wstring text = CsvRow(captions);
  for (const PhoneSection& phone : report.phones) {
    Captions cells;
    for (const std::wstring& caption : captions) {
      const std::wstring* value = ValueOf(phone, caption);
      cells.push_back(value ? *value : L"");
    }
    text += CsvRow(cells);
  }
  return "\xEF\xBB\xBF" + Utf8(text);
}

bool WritePhonesReport(const std::filesystem::path& path, const PhonesReport& report, std::string* why,
                       const FileCommitSteps& steps) {
  return WriteReportFile(
      path, [&] { return HasExtension(path, L".csv") ? PhonesReportCsv(report) : PhonesReportHtml(report); }, why,
      steps);
}
