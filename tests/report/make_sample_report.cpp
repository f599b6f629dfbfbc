// Writes the sample device report that tests/report/report_in_browser_test.sh
// opens in a browser: a model that needs escaping, the eight fields, some
// facts, and a 1080 × 2400 screen of four coloured quarters (red, green / blue,
// yellow). Usage: make_sample_report FILE (.html, or .txt for the text).
#include <cstdio>
#include <string>

#include "report/device_report.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_report FILE\n");
    return 2;
  }
  BgrImage screen{1080, 2400, {}};
  screen.pixels.reserve(size_t(screen.width) * screen.height * 3);
  // blue, green, red: top left red, top right green, bottom left blue, bottom right yellow
  const uint8_t quarters[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}};
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x) {
      const uint8_t* bgr = quarters[(y >= screen.height / 2) * 2 + (x >= screen.width / 2)];
      screen.pixels.insert(screen.pixels.end(), bgr, bgr + 3);
    }
  DeviceReport report;
  report.fields = {{L"手机型号:", L"演示手机 <Q7> & \"Pro\""},
                   {L"bootloader:", L"unknown"},
                   {L"厂商:", L"Qelvo"},
                   {L"是否ROOT:", L"否"},
                   {L"Android版本:", L"14"},
                   {L"内部版本:", L"UQ1A.240105.004"},
                   {L"CID:", L"未知"},
                   {L"RADIO:", L"g5300-231221-B-11236795"}};
  report.facts = {{L"序列号", L"QV7-0042"},
                  {L"屏幕分辨率", L"1080x2400"},
                  {L"内核版本", L"Linux version 6.1.25-android14\n#1 SMP PREEMPT"},
                  {L"电池电量", L"87%"}};
  report.screen = &screen;
  report.readTime = L"2026-12-13 16:52:07";
  report.program = L"Qelvo 手机信息查询工具 V1.0";
  std::string why;
  if (!WriteReport(argv[1], report, &why)) {
    std::fprintf(stderr, "make_sample_report: %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  return 0;
}
