// Writes the sample report of all phones that tests/report/phones_report_test.sh
// reads back: three phones whose values need the CSV's quoting and formula
// guard and the page's escaping (tests/report/phones_report_test.sh says each
// cell that must come back), the first with a screen of blue and orange bands.
// Usage: make_sample_phones_report FILE.csv FILE.html
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "picture/picture_files.h"
#include "report/phones_report.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_sample_phones_report FILE.csv FILE.html\n");
    return 2;
  }
  // bands 150 rows high, blue and orange (blue, green, red)
  BgrImage screen{540, 1200, {}};
  const uint8_t bands[2][3] = {{200, 80, 20}, {0, 140, 255}};
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      screen.pixels.insert(screen.pixels.end(), bands[y / 150 % 2], bands[y / 150 % 2] + 3);
  // as a phone's PNG file arrives
  CheckedPng png;
  std::vector<uint8_t> bytes;
  if (!EncodePngBytes(screen, bytes) || !CheckPngBytes(std::move(bytes), png)) {
    std::fprintf(stderr, "make_sample_phones_report: cannot make the screen\n");
    return 1;
  }
  PhonesReport report;
  report.phones = {
      {L"演示手机 \"Pro\" (QV7-0042)",
       {{L"型号", L"演示手机 \"Pro\""},
        {L"序列号", L"QV7-0042"},
        {L"状态", L"就绪"},
        {L"连接", L"USB"},
        {L"Android", L"14"},
        {L"电量", L"87%"},
        {L"ROOT", L"否"}},
       {{L"电池温度", L"-5.0 °C"}, {L"内核版本", L"Linux version 6.1.25, android14\n#1 SMP PREEMPT"}},
       &png,
       L""},
      {L"=HYPERLINK(\"http://x\") (192.168.1.5:5555)",
       {{L"型号", L"=HYPERLINK(\"http://x\")"},
        {L"序列号", L"192.168.1.5:5555"},
        {L"状态", L"就绪"},
        {L"连接", L"192.168.1.5:5555"},
        {L"Android", L"11"},
        {L"电量", L"@SUM(A1)"},
        {L"ROOT", L"是"}},
       {{L"电池温度", L"+1"}, {L"SDK 级别", L"30"}},
       nullptr,
       L"本次读取没有截到屏幕"},
      {L"<script>alert(1)</script> (0123ABCD)",
       {{L"型号", L"<script>alert(1)</script>"},
        {L"序列号", L"0123ABCD"},
        {L"状态", L"未授权：请在手机上允许 USB 调试"},
        {L"连接", L"USB"}},
       {},
       nullptr,
       L"未授权，没有截屏"},
  };
  report.readTime = L"2026-12-14 10:00:00";
  report.program = L"Qelvo 手机信息查询工具 V1.0";
  std::string why;
  for (int i = 1; i <= 2; ++i)
    if (!WritePhonesReport(argv[i], report, &why)) {
      std::fprintf(stderr, "make_sample_phones_report: %s: %s\n", argv[i], why.c_str());
      return 1;
    }
  return 0;
}
