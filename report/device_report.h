// The device report: what a read found, the screen picture with it, in one
// file a person can keep or send: a self-contained HTML page or plain text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "picture/bmp_image.h"
#include "picture/picture_files.h"
#include "report/report_text.h"

struct DeviceReport {
  // the eight fields as shown: 手机型号, bootloader, 厂商, 是否ROOT, Android版本,
  // 内部版本, CID, RADIO
  std::vector<ReportLine> fields;
  // more facts, caption and value; may be empty
  std::vector<ReportLine> facts;
  // the read's screenshot at full resolution; null when there is none
  const BgrImage* screen = nullptr;
  // when there is none: why, said where the picture would be (nothing said
  // when empty)
  std::wstring noScreen;
  std::wstring readTime;  // "2026-12-13 16:52:07"
  std::wstring program;   // name and version
};

// One UTF-8 HTML5 page that needs nothing else: the model as its title, a
// table of the fields, a table of the facts under "更多信息" (none when there
// are none), the screenshot as a PNG data: URI at full resolution (or why
// there is none, also when it cannot be encoded), the read time and the
// program. Every text is escaped.
std::string ReportHtml(const DeviceReport& report);

// The same facts as UTF-8 text with a byte-order mark and CRLF line ends:
// "caption: value" lines (a value's further lines indented by two blanks),
// sections apart by a blank line, then the read time and the program. The
// picture is not in it.
std::string ReportText(const DeviceReport& report);

// "<model>_<serial>_<date>.html", a name that every Windows folder takes and
// the save dialog shows whole (120 characters at most: a model of more than 58
// and a serial of more than 40 are cut, never inside a character): in
// each part the characters \ / : * ? " < > | and control characters become
// "_", blanks and dots at either end go, an empty part is "未知", and a part
// whose name before its first dot is one Windows reserves (CON, PRN, AUX, NUL,
// COM1-9, LPT1-9, in any case) gets a "_" after that name. `date` is
// yyyymmdd-HHMMSS.
std::wstring ReportFileName(const std::wstring& model, const std::wstring& serial, const std::wstring& date);

// Writes the report into `path`: as text when the extension is ".txt" in any
// letter case, as HTML otherwise. An existing file is replaced only by a whole
// new one (ReplaceFileWith with `steps`). False when it failed, with the
// reason, in Chinese and in UTF-8, in `*why` when given; the existing file is
// then as it was.
bool WriteReport(const std::filesystem::path& path, const DeviceReport& report, std::string* why,
                 const FileCommitSteps& steps = SystemFileCommitSteps());
