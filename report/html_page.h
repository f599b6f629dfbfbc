// The pieces of a report's HTML page: its head and style, escaped text, a
// table of captions and values, and the screenshot inside the page.
#pragma once

#include <string>
#include <vector>

#include "picture/bmp_image.h"
#include "picture/jpeg_converter.h"
#include "report/report_text.h"

// Text for HTML: UTF-8, with & < > " ' as references.
std::string Html(const std::wstring& text);

// From "<!DOCTYPE html>" to the opened <body>: UTF-8 declared, `title`
// (escaped here), the reports' style and `moreStyle` (CSS rules) after it.
std::string HtmlPageHead(const std::wstring& title, const char* moreStyle = "");

// One <table> of caption (<th>) and value (<td>) rows.
std::string HtmlTable(const std::vector<ReportLine>& lines);

// The screenshot as a PNG data: URI at full resolution, with its size; or,
// when it cannot be encoded, the figure that says so.
std::string ScreenFigure(const BgrImage& screen);
// The same for a PNG file's checked bytes, put in the page as they are.
std::string ScreenFigure(const CheckedPng& png);

// In place of the screenshot: why there is none.
std::string NoScreenFigure(const std::wstring& why);
