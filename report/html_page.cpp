#include "report/html_page.h"

#include <cstdint>
#include <new>

#include "picture/picture_files.h"
#include "report/base64.h"

namespace {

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
)";

const wchar_t kScreenNotEncoded[] = L"截图无法写入报告（内存不足）";

}  // namespace

std::string Html(const std::wstring& text) {
  std::string out;
  for (char c : Utf8(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string HtmlPageHead(const std::wstring& title, const char* moreStyle) {
  return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         Html(title) + "</title>\n" + kStyle + moreStyle + "</style>\n</head>\n<body>\n";
}

std::string HtmlTable(const std::vector<ReportLine>& lines) {
  std::string out = "<table>\n";
  for (const ReportLine& line : lines)
    out += "<tr><th>" + Html(CaptionText(line.caption)) + "</th><td>" + Html(Joined(ValueLines(line.value), L"\n")) +
           "</td></tr>\n";
  return out + "</table>\n";
}

std::string NoScreenFigure(const std::wstring& why) {
  return "<figure class=\"none\">\n<figcaption>屏幕截图：" + Html(why) + "</figcaption>\n</figure>\n";
}

std::string ScreenFigure(const BgrImage& screen) {
  CheckedPng png;
  try {
    if (!EncodePngBytes(screen, png.bytes)) return NoScreenFigure(kScreenNotEncoded);
  } catch (const std::bad_alloc&) {
    return NoScreenFigure(kScreenNotEncoded);
  }
  png.width = screen.width;
  png.height = screen.height;
  return ScreenFigure(png);
}

std::string ScreenFigure(const CheckedPng& png) {
  const std::string size = std::to_string(png.width) + " × " + std::to_string(png.height);
  return "<figure>\n<img src=\"data:image/png;base64," + Base64Encode(png.bytes.data(), png.bytes.size()) +
         "\" width=\"" + std::to_string(png.width) + "\" height=\"" + std::to_string(png.height) +
         "\" alt=\"屏幕截图\">\n<figcaption>屏幕截图，" + size + " 像素</figcaption>\n</figure>\n";
}
