// One report for many phones (the window of all phones): a self-contained
// HTML page, or a CSV table for a spreadsheet.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "picture/jpeg_converter.h"
#include "picture/picture_files.h"
#include "report/report_text.h"

struct PhoneSection {
  std::wstring title;                // the phone's heading: "Pixel 7 (0123ABCD)"
  std::vector<ReportLine> fields;    // the list's columns for this phone: 型号, 序列号, 状态, ...
  std::vector<ReportLine> facts;     // its more facts; may be empty
  const CheckedPng* screen = nullptr;  // its screenshot as the phone gave it; null when there is none
  std::wstring noScreen;             // when there is none: why (nothing said when empty)
};

struct PhonesReport {
  std::vector<PhoneSection> phones;  // in the list's order
  std::wstring readTime;             // "2026-12-13 16:52:07"
  std::wstring program;              // name and version
};

// One UTF-8 HTML5 page that needs nothing else, titled "所有手机报告": the
// read time, a summary table (a row per phone: its title, then a column per
// field caption, the union of all phones' in first-seen order), then a
// section per phone with its fields, its facts under "更多信息" (none when
// there are none) and its screenshot as a PNG data: URI of the file's own
// bytes (or why there is none), and the program at the end. Every text is escaped.
std::string PhonesReportHtml(const PhonesReport& report);

// A table for a spreadsheet: UTF-8 with a byte-order mark, CRLF line ends, a
// header row of the captions (those of the fields, then those of the facts:
// each the union of all phones' in first-seen order, a caption in both counted
// once) and a row per phone, an empty cell where a phone has no such caption
// (the first value counts where a phone has one twice). A cell that starts
// with = + - @, a tab or a CR gets an apostrophe before it, so that a
// spreadsheet shows it as text and never runs it as a formula; a cell with a
// comma, a double quote, a CR or an LF is in double quotes, a quote inside
// doubled. Values are written as they are, line breaks included.
std::string PhonesReportCsv(const PhonesReport& report);

// Writes the report into `path`: as CSV when the extension is ".csv" in any
// letter case, as HTML otherwise; whole or not at all, as WriteReport does.
// False when it failed, with the reason (Chinese, UTF-8) in `*why` when
// given; the existing file is then as it was.
bool WritePhonesReport(const std::filesystem::path& path, const PhonesReport& report, std::string* why,
                       const FileCommitSteps& steps = SystemFileCommitSteps());
