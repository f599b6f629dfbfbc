// The report of all phones: the CSV's bytes (quoting, the formula guard, the
// union of columns), the page's escaping and sections, and its file written
// whole or not at all.
#include "report/phones_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <png.h>

#include "report/base64.h"
#include "tests/picture/png_fixtures.h"
#include "tests/report/occurrences.h"

namespace fs = std::filesystem;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

PhonesReport OneModel(const std::wstring& model) {
  PhonesReport report;
  report.phones.push_back({L"phone", {{L"型号:", model}}, {}, nullptr, L""});
  return report;
}

}  // namespace

// Each value as its cell: a formula's first character made text, quotes where
// the format needs them, everything else untouched.
TEST(PhonesReportCsv, EachCellQuotedAndGuarded) {
  const struct {
    std::wstring value;
    std::string cell;
  } cases[] = {
      {L"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {L"+1", "'+1"},
      {L"-5.0 °C", "'-5.0 °C"},
      {L"@SUM(A1)", "'@SUM(A1)"},
      {L"\t=1", "'\t=1"},
      {L"\r=1", "\"'\r=1\""},
      {L"Pixel 7", "Pixel 7"},
      {L"演示手机 87%", "演示手机 87%"},
      {L"1+1", "1+1"},
      {L"'x", "'x"},
      {L"", ""},
      {L"a,b", "\"a,b\""},
      {L"say \"hi\"", "\"say \"\"hi\"\"\""},
      {L"Linux 6.1\n#1 SMP", "\"Linux 6.1\n#1 SMP\""},
      {L"one\r\ntwo", "\"one\r\ntwo\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PhonesReportCsv(OneModel(c.value)), kBom + "型号\r\n" + c.cell + "\r\n") << c.cell;
}

// The columns: every phone's field captions, then the facts' (a caption in
// both once), in first-seen order; an empty cell where a phone has none; the
// window's colon is no part of a caption, and a caption is guarded too.
TEST(PhonesReportCsv, ColumnsAreTheUnionOfCaptions) {
  PhonesReport report;
  report.phones = {
      {L"A", {{L"型号:", L"A1"}, {L"序列号", L"111"}}, {{L"电池电量", L"87%"}, {L"SDK 级别", L"34"}}, nullptr, L""},
      {L"B",
       {{L"型号", L"B2"}, {L"状态：", L"就绪"}, {L"型号", L"second"}},
       {{L"SDK 级别", L"30"}, {L"序列号", L"fact"}, {L"-指纹", L"x/y"}},
       nullptr,
       L""},
      {L"C", {}, {}, nullptr, L""},
  };
  EXPECT_EQ(PhonesReportCsv(report), kBom +
                                         "型号,序列号,状态,电池电量,SDK 级别,'-指纹\r\n"
                                         "A1,111,,87%,34,\r\n"
                                         "B2,fact,就绪,,30,x/y\r\n"
                                         ",,,,,\r\n");
  EXPECT_EQ(PhonesReportCsv(PhonesReport()), kBom + "\r\n");
}

// The more facts as the window of all phones hands them on, the battery's
// wear among them: a column each after the fields', in their order, and the
// rows of each phone's section; a phone that did not tell has "未知".
TEST(PhonesReportCsv, TheMoreFactsAreColumnsInTheirOrder) {
  PhonesReport report;
  report.phones = {
      {L"A", {{L"型号", L"A1"}},
       {{L"电池电压", L"4.123 V"}, {L"充电次数", L"523"}, {L"满电容量", L"3650 mAh"}, {L"设计容量", L"4000 mAh"},
        {L"电池健康度", L"91%"}, {L"内存总量", L"7.6 GB"}},
       nullptr, L""},
      {L"B", {{L"型号", L"B2"}},
       {{L"电池电压", L"3.702 V"}, {L"充电次数", L"未知"}, {L"满电容量", L"未知"}, {L"设计容量", L"未知"},
        {L"电池健康度", L"未知"}, {L"内存总量", L"2.8 GB"}},
       nullptr, L""},
  };
  EXPECT_EQ(PhonesReportCsv(report), kBom +
                                         "型号,电池电压,充电次数,满电容量,设计容量,电池健康度,内存总量\r\n"
                                         "A1,4.123 V,523,3650 mAh,4000 mAh,91%,7.6 GB\r\n"
                                         "B2,3.702 V,未知,未知,未知,未知,2.8 GB\r\n");
  const std::string html = PhonesReportHtml(report);
  EXPECT_NE(html.find("<tr><th>电池电压</th><td>4.123 V</td></tr>\n<tr><th>充电次数</th><td>523</td></tr>\n"
                      "<tr><th>满电容量</th><td>3650 mAh</td></tr>\n<tr><th>设计容量</th><td>4000 mAh</td></tr>\n"
                      "<tr><th>电池健康度</th><td>91%</td></tr>\n<tr><th>内存总量</th><td>7.6 GB</td></tr>\n"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><th>电池健康度</th><td>未知</td></tr>"), std::string::npos);
}

// A hostile model stays text everywhere: the title, the summary, its section.
TEST(PhonesReportHtml, EscapesEveryText) {
  PhonesReport report = OneModel(L"<script>alert('x')</script>");
  report.phones[0].title = L"<script>alert(\"t\")</script> & co";
  report.phones[0].facts = {{L"<b>属性</b>", L"</table>"}};
  report.program = L"Qelvo <工具>";
  report.readTime = L"<i>now</i>";
  const std::string html = PhonesReportHtml(report);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("<i>"), std::string::npos);
  EXPECT_EQ(Occurrences(html, "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), 2u);  // summary and section
  EXPECT_EQ(Occurrences(html, "&lt;script&gt;alert(&quot;t&quot;)&lt;/script&gt; &amp; co"), 2u);
  EXPECT_EQ(Occurrences(html, "<table"), Occurrences(html, "</table>"));
  EXPECT_NE(html.find("Qelvo &lt;工具&gt;"), std::string::npos);
}

// The page: its title, a summary row per phone with the union of the fields'
// captions, a section per phone with its tables and its screenshot or why
// there is none.
TEST(PhonesReportHtml, SummaryThenASectionPerPhone) {
  // a phone's own PNG (an interlaced palette picture with transparency, as
  // this program's encoder never writes one) goes into the page byte for byte
  const std::filesystem::path folder = MakeTestFolder("phones-report");
  WriteFixturePng(folder / "screen.png", 4, 3, std::vector<Rgba>(12, Rgba{0x80, 0x40, 0x20, 0x7f}),
                  PngLayout{PNG_COLOR_TYPE_PALETTE, 8, true});
  CheckedPng screen;
  ASSERT_TRUE(CheckPngBytes(ReadBytes(folder / "screen.png"), screen));
  std::filesystem::remove_all(folder);
  PhonesReport report;
  report.phones = {
      {L"Pixel 7 (A1)", {{L"型号", L"Pixel 7"}, {L"状态", L"就绪"}}, {{L"电池电量", L"87%"}}, &screen, L""},
      {L"0123 (B2)", {{L"状态", L"未授权"}, {L"连接", L"USB"}}, {}, nullptr, L"未截屏"},
  };
  report.readTime = L"2026-12-14 10:00:00";
  report.program = L"Qelvo 手机信息查询工具 V1.0";
  const std::string html = PhonesReportHtml(report);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<title>所有手机报告</title>"), std::string::npos);
  EXPECT_NE(html.find("<table class=\"summary\">\n<tr><th>手机</th><th>型号</th><th>状态</th><th>连接</th></tr>\n"
                      "<tr><td><a href=\"#phone-1\">Pixel 7 (A1)</a></td><td>Pixel 7</td><td>就绪</td><td></td></tr>\n"
                      "<tr><td><a href=\"#phone-2\">0123 (B2)</a></td><td></td><td>未授权</td><td>USB</td></tr>\n"
                      "</table>\n"),
            std::string::npos);
  const size_t first = html.find("<section id=\"phone-1\">\n<h2>Pixel 7 (A1)</h2>");
  const size_t second = html.find("<section id=\"phone-2\">\n<h2>0123 (B2)</h2>");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  const std::string one = html.substr(first, second - first), two = html.substr(second);
  EXPECT_NE(one.find("<h3>更多信息</h3>\n<table>\n<tr><th>电池电量</th><td>87%</td></tr>"), std::string::npos);
  EXPECT_NE(one.find("<img src=\"data:image/png;base64," + Base64Encode(screen.bytes.data(), screen.bytes.size()) +
                     "\" width=\"4\" height=\"3\""),
            std::string::npos);
  EXPECT_EQ(two.find("更多信息"), std::string::npos);
  EXPECT_EQ(two.find("<img"), std::string::npos);
  EXPECT_NE(two.find("<figcaption>屏幕截图：未截屏</figcaption>"), std::string::npos);
  EXPECT_NE(html.find("2026-12-14 10:00:00"), std::string::npos);
  EXPECT_NE(html.find("<footer>生成程序：Qelvo 手机信息查询工具 V1.0</footer>"), std::string::npos);
}

TEST(WritePhonesReport, FormatByExtension) {
  const fs::path folder = MakeTestFolder("phones-report");
  const PhonesReport report = OneModel(L"+1 演示");
  const auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
  const struct {
    const char* name;
    bool csv;
  } cases[] = {{"所有.csv", true}, {"所有.CSV", true},    {"a.Csv", true},     {"所有.html", false},
               {"所有", false},    {"a.csv.html", false}, {"a.csv.txt", false}};
  for (const auto& c : cases) {
    std::string why = "untouched";
    ASSERT_TRUE(WritePhonesReport(folder / fs::u8path(c.name), report, &why)) << c.name;
    EXPECT_EQ(why, "untouched");
    EXPECT_EQ(text(ReadBytes(folder / fs::u8path(c.name))), c.csv ? PhonesReportCsv(report) : PhonesReportHtml(report))
        << c.name;
  }
  fs::remove_all(folder);
}

// A write that fails says why and leaves the old file as it was.
TEST(WritePhonesReport, AFailedWriteLeavesTheFileAsItWas) {
  const fs::path folder = MakeTestFolder("phones-report");
  const std::vector<uint8_t> before = {'o', 'l', 'd', '\n'};
  const FileCommitSteps& system = SystemFileCommitSteps();
  const FileCommitSteps noRename = {system.flushToDisk, [](const fs::path&, const fs::path&) { return false; }};
  WriteBytes(folder / "all.csv", before);
  std::string why;
  EXPECT_FALSE(WritePhonesReport(folder / "all.csv", OneModel(L"x"), &why, noRename));
  EXPECT_EQ(why, "无法写入文件");
  EXPECT_EQ(ReadBytes(folder / "all.csv"), before);
  size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(folder)) entries += entry.exists();
  EXPECT_EQ(entries, 1u);
  EXPECT_FALSE(WritePhonesReport(folder / "missing" / "all.html", OneModel(L"x"), &why));
  EXPECT_EQ(why, "保存报告的文件夹不存在");
  fs::remove_all(folder);
}
