#include "report/device_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "picture/jpeg_converter.h"
#include "tests/picture/png_fixtures.h"
#include "tests/report/occurrences.h"

namespace fs = std::filesystem;

namespace {

// A picture whose every pixel differs from its neighbours.
BgrImage Pattern(int width, int height) {
  BgrImage image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.pixels.insert(image.pixels.end(), {uint8_t(x * 7 + y), uint8_t(y * 5), uint8_t(x ^ y * 3)});
  return image;
}

std::vector<ReportLine> Fields(const std::wstring& model) {
  return {{L"手机型号:", model}, {L"bootloader:", L"unknown"}, {L"厂商:", L"Qelvo"},    {L"是否ROOT:", L"否"},
          {L"Android版本:", L"14"},  {L"内部版本:", L"UQ1A.240105"}, {L"CID:", L"未知"}, {L"RADIO:", L"g5300-231221"}};
}

// Bytes from base64 (the test's own reading, to see what the page carries).
std::vector<uint8_t> FromBase64(const std::string& text) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> bytes;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    const size_t value = alphabet.find(c);
    if (value == std::string::npos) return {};
    bits = bits << 6 | uint32_t(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(uint8_t(bits >> count));
    }
  }
  return bytes;
}

}  // namespace

// Every text goes into the page as text: a model with < & " ' and a fact that
// tries to close its table.
TEST(ReportHtml, EscapesEveryText) {
  DeviceReport report;
  report.fields = Fields(L"演示手机 <Q7> & \"Pro\" 'X'");
  report.facts = {{L"<b>属性</b>", L"</table><script>alert(1)</script>"}};
  report.readTime = L"2026-12-13 16:52:07";
  report.program = L"Qelvo <工具> V1.0";
  const std::string html = ReportHtml(report);
  const std::string model = "演示手机 &lt;Q7&gt; &amp; &quot;Pro&quot; &#39;X&#39;";
  EXPECT_NE(html.find("<title>" + std::string("手机信息报告 - ") + model + "</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1>" + model + "</h1>"), std::string::npos);
  EXPECT_NE(html.find("<tr><th>&lt;b&gt;属性&lt;/b&gt;</th><td>&lt;/table&gt;&lt;script&gt;alert(1)&lt;/script&gt;</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("Qelvo &lt;工具&gt; V1.0"), std::string::npos);
  EXPECT_EQ(html.find("<Q7>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(Occurrences(html, "<table>"), 2u);
  EXPECT_EQ(Occurrences(html, "</table>"), 2u);
}

// The page: UTF-8 declared, the fields in order without the window's colons,
// the facts under their heading only when there are some, the read time and
// the program.
TEST(ReportHtml, FieldsFactsReadTimeAndProgram) {
  DeviceReport report;
  report.fields = Fields(L"Pixel 7(emulator-5554)");
  report.readTime = L"2026-12-13 16:52:07";
  report.program = L"Qelvo 手机信息查询工具 V1.0";
  std::string html = ReportHtml(report);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<table>\n<tr><th>手机型号</th><td>Pixel 7(emulator-5554)</td></tr>\n"
                      "<tr><th>bootloader</th><td>unknown</td></tr>\n"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><th>RADIO</th><td>g5300-231221</td></tr>\n</table>"), std::string::npos);
  EXPECT_NE(html.find("2026-12-13 16:52:07"), std::string::npos);
  EXPECT_NE(html.find("Qelvo 手机信息查询工具 V1.0"), std::string::npos);
  EXPECT_EQ(html.find("更多信息"), std::string::npos);
  EXPECT_EQ(html.find("<img"), std::string::npos);

  report.facts = {{L"序列号", L"emulator-5554"}, {L"屏幕分辨率", L"1080x2400\r\n(420 dpi)"}};
  html = ReportHtml(report);
  EXPECT_NE(html.find("<h2>更多信息</h2>\n<table>\n<tr><th>序列号</th><td>emulator-5554</td></tr>\n"
                      "<tr><th>屏幕分辨率</th><td>1080x2400\n(420 dpi)</td></tr>\n</table>"),
            std::string::npos);
}

// The page needs nothing from outside: no links, scripts, style sheets or
// fonts; the one source is the picture's data: URI, which holds the very
// pixels at full size.
TEST(ReportHtml, SelfContainedWithThePictureAtFullSize) {
  const BgrImage screen = Pattern(61, 137);
  DeviceReport report;
  report.fields = Fields(L"Pixel 7");
  report.screen = &screen;
  const std::string html = ReportHtml(report);
  const std::string uri = "<img src=\"data:image/png;base64,";
  const size_t start = html.find(uri);
  ASSERT_NE(start, std::string::npos);
  const size_t end = html.find('"', start + uri.size());
  ASSERT_NE(end, std::string::npos);
  const std::string data = html.substr(start + uri.size(), end - start - uri.size());
  // the page around the picture's data
  const std::string page = html.substr(0, start + uri.size()) + html.substr(end);
  for (const char* outside : {"http:", "https:", "<script", "<link", "@import", "url(", "//", "<iframe", "<object"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  EXPECT_EQ(Occurrences(page, "src="), 1u);
  EXPECT_EQ(Occurrences(page, "href="), 0u);
  EXPECT_EQ(page.find("<img src=\"data:image/png;base64,\" width=\"61\" height=\"137\""), start);
  BgrImage back;
  ASSERT_TRUE(DecodePngBytes(FromBase64(data), back));
  EXPECT_EQ(back.width, 61);
  EXPECT_EQ(back.height, 137);
  EXPECT_TRUE(back.pixels == screen.pixels);
}

// Text outside the Basic Multilingual Plane is written whole; a surrogate
// without its partner, and control characters, as U+FFFD.
TEST(ReportHtml, Utf8OfEveryCharacter) {
  DeviceReport report;
  report.fields = {{L"手机型号", std::wstring{L'A', wchar_t(0xD83D), wchar_t(0xDE00), L'B', wchar_t(0xDC00),
                                          L'C', wchar_t(0xD800), L'\x01', L'\t', L'D'}}};
  EXPECT_NE(ReportHtml(report).find("<td>A\xF0\x9F\x98\x80" "B\xEF\xBF\xBD" "C\xEF\xBF\xBD\xEF\xBF\xBD\tD</td>"),
            std::string::npos);
}

// The text: a byte-order mark, CRLF only, a title, the fields, the facts
// (a value's further lines indented), then the read time and the program.
TEST(ReportText, CaptionValueLinesInSections) {
  DeviceReport report;
  report.fields = {{L"手机型号:", L"演示手机 <Q7>"}, {L"CID：", L""}, {L" RADIO ", L"g5300"}};
  report.facts = {{L"内核", L"Linux 6.1\nSMP PREEMPT\r\n#1"}, {L"分辨率", L"1080x2400\r"}};
  report.readTime = L"2026-12-13 16:52:07";
  report.program = L"Qelvo 手机信息查询工具 V1.0";
  const BgrImage screen = Pattern(4, 4);
  report.screen = &screen;
  EXPECT_EQ(ReportText(report),
            "\uFEFF手机信息报告 - 演示手机 <Q7>\r\n"
            "\r\n"
            "手机型号: 演示手机 <Q7>\r\n"
            "CID:\r\n"
            "RADIO: g5300\r\n"
            "\r\n"
            "更多信息\r\n"
            "内核: Linux 6.1\r\n  SMP PREEMPT\r\n  #1\r\n"
            "分辨率: 1080x2400\r\n  \r\n"
            "\r\n"
            "读取时间: 2026-12-13 16:52:07\r\n"
            "生成程序: Qelvo 手机信息查询工具 V1.0\r\n");
  report.facts.clear();
  report.fields = {{L"厂商", L"Qelvo"}};
  report.readTime = L"2026-12-13\n16:52:07";
  const std::string text = ReportText(report);
  EXPECT_EQ(text, "\uFEFF手机信息报告 - 未知\r\n\r\n厂商: Qelvo\r\n\r\n读取时间: 2026-12-13 16:52:07\r\n"
                  "生成程序: Qelvo 手机信息查询工具 V1.0\r\n");
}

// Names that every Windows folder takes.
TEST(ReportFileName, SafeOnWindows) {
  const struct {
    std::wstring model, serial, date, name;
  } cases[] = {
      {L"Pixel 7", L"emulator-5554", L"20261213-165207", L"Pixel 7_emulator-5554_20261213-165207.html"},
      {L"演示手机", L"QV7", L"20261213-165207", L"演示手机_QV7_20261213-165207.html"},
      {L"a\\b/c:d*e?f\"g<h>i|j", L"s\x01t\x1Fu\x7Fv", L"20261213-165207",
       L"a_b_c_d_e_f_g_h_i_j_s_t_u_v_20261213-165207.html"},
      {L"  . Pixel 7 ..", L"\x3000SER.", L" 20261213-165207 ", L"Pixel 7_SER_20261213-165207.html"},
      {L"", L"", L"", L"未知_未知_未知.html"},
      {L" ... ", L"SER", L"20261213-165207", L"未知_SER_20261213-165207.html"},
      {L"CON", L"SER", L"20261213-165207", L"CON_SER_20261213-165207.html"},
      {L"con.Q7", L"SER", L"20261213-165207", L"con_.Q7_SER_20261213-165207.html"},
      {L"Nul .x", L"SER", L"20261213-165207", L"Nul_ .x_SER_20261213-165207.html"},
      {L"prn.", L"", L"20261213-165207", L"prn_未知_20261213-165207.html"},
      {L"AUX.1", L"SER", L"d", L"AUX_.1_SER_d.html"},
      {L"com1.a", L"SER", L"d", L"com1_.a_SER_d.html"},
      {L"LPT9.b", L"SER", L"d", L"LPT9_.b_SER_d.html"},
      {L"COM².c", L"SER", L"d", L"COM²_.c_SER_d.html"},
      {L"COM0.c", L"SER", L"d", L"COM0.c_SER_d.html"},
      {L"LPT10.c", L"SER", L"d", L"LPT10.c_SER_d.html"},
      {L"CONSOLE.c", L"SER", L"d", L"CONSOLE.c_SER_d.html"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReportFileName(c.model, c.serial, c.date), c.name);
}

// A name of 120 characters at most, whatever the phone calls itself: the save
// dialog never cuts its ".html" off, and a character is never split.
TEST(ReportFileName, LongNamesAreCutWhole) {
  const std::wstring wide = L"\xD840\xDC00";  // U+20000, two UTF-16 units
  const struct {
    const char* what;
    std::wstring model, serial, name;
  } cases[] = {
      {"a long model", std::wstring(300, L'M'), L"SER", std::wstring(58, L'M') + L"_SER_20261213-165207.html"},
      {"a long serial", L"Pixel 7", std::wstring(90, L'7'), L"Pixel 7_" + std::wstring(40, L'7') + L"_20261213-165207.html"},
      {"a character of two units across the cut", std::wstring(57, L'a') + wide + L"b", L"SER",
       std::wstring(57, L'a') + L"_SER_20261213-165207.html"},
      {"a character of two units just inside", std::wstring(56, L'a') + wide + L"b", L"SER",
       std::wstring(56, L'a') + wide + L"_SER_20261213-165207.html"},
      {"blanks and dots at the cut", std::wstring(55, L'a') + L" .. tail", L"SER",
       std::wstring(55, L'a') + L"_SER_20261213-165207.html"},
  };
  for (const auto& c : cases) {
    const std::wstring name = ReportFileName(c.model, c.serial, L"20261213-165207");
    EXPECT_EQ(name, c.name) << c.what;
    EXPECT_LE(name.size(), 120u) << c.what;
  }
}

// Without the read's screenshot the page says why where the picture would be
// (never a picture of an earlier read); so does the text.
TEST(ReportHtml, SaysWhyThereIsNoScreenshot) {
  DeviceReport report;
  report.fields = Fields(L"Pixel 7");
  report.noScreen = L"本次读取没有截到屏幕";
  EXPECT_NE(ReportHtml(report).find("<figcaption>屏幕截图：本次读取没有截到屏幕</figcaption>"), std::string::npos);
  EXPECT_NE(ReportText(report).find("屏幕截图: 本次读取没有截到屏幕\r\n"), std::string::npos);
  // a picture that cannot be encoded is said, not dropped
  const BgrImage broken{64, 64, {}};
  report.screen = &broken;
  report.noScreen.clear();
  const std::string html = ReportHtml(report);
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_NE(html.find("<figcaption>屏幕截图：截图无法写入报告"), std::string::npos);
}

// The format follows the extension; what is written is what the formats give.
TEST(WriteReport, FormatByExtension) {
  const fs::path folder = MakeTestFolder("report");
  const BgrImage screen = Pattern(8, 6);
  DeviceReport report;
  report.fields = Fields(L"演示手机");
  report.screen = &screen;
  const auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
  for (const char* name : {"报告.txt", "报告.TXT", "r.Txt"}) {
    std::string why = "untouched";
    ASSERT_TRUE(WriteReport(folder / fs::u8path(name), report, &why)) << name;
    EXPECT_EQ(why, "untouched");
    EXPECT_EQ(text(ReadBytes(folder / fs::u8path(name))), ReportText(report)) << name;
  }
  for (const char* name : {"报告.html", "报告.HTM", "报告", "报告.txt.html"}) {
    ASSERT_TRUE(WriteReport(folder / fs::u8path(name), report, nullptr)) << name;
    EXPECT_EQ(text(ReadBytes(folder / fs::u8path(name))), ReportHtml(report)) << name;
  }
  fs::remove_all(folder);
}

// A write that fails says why and leaves the existing file as it was, with no
// temporary file beside it.
TEST(WriteReport, AFailedWriteLeavesTheFileAsItWas) {
  const fs::path folder = MakeTestFolder("report");
  DeviceReport report;
  report.fields = Fields(L"演示手机");
  const std::vector<uint8_t> before = {'o', 'l', 'd', '\n'};
  const FileCommitSteps& system = SystemFileCommitSteps();
  const FileCommitSteps noFlush = {[](std::FILE*) { return false; }, system.moveIntoPlace};
  const FileCommitSteps noRename = {system.flushToDisk, [](const fs::path&, const fs::path&) { return false; }};
  const struct {
    const char* name;
    fs::path path;
    const FileCommitSteps& steps;
    std::string why;
  } cases[] = {
      {"no such folder", folder / "missing" / "r.html", system, "保存报告的文件夹不存在"},
      {"not flushed", folder / "r.html", noFlush, "无法写入文件"},
      {"not renamed", folder / "r.txt", noRename, "无法写入文件"},
      {"a folder in the way", folder / "sub", system, "无法写入文件"},
  };
  fs::create_directory(folder / "sub");
  for (const auto& c : cases) {
    WriteBytes(folder / "r.html", before);
    WriteBytes(folder / "r.txt", before);
    std::string why;
    EXPECT_FALSE(WriteReport(c.path, report, &why, c.steps)) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
    EXPECT_EQ(ReadBytes(folder / "r.html"), before) << c.name;
    EXPECT_EQ(ReadBytes(folder / "r.txt"), before) << c.name;
    EXPECT_TRUE(fs::is_directory(folder / "sub")) << c.name;
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) entries += entry.exists();
    EXPECT_EQ(entries, 3u) << c.name;
  }
  fs::remove_all(folder);
}
