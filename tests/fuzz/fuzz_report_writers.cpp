// The report writers. HTML: no markup of any value survives (the page of the
// values with every "<" made another character has as many "<" as this one).
// CSV: read back, every cell is its value (after the apostrophe that guards a
// formula), and no cell begins a formula.
#include <algorithm>

#include "report/device_report.h"
#include "report/phones_report.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// (U+E000 stands for "<" in the page without markup; the input has none)
constexpr wchar_t kNoMarkup = 0xE000;

// Deals the values out in order, with empty text once they run out. The shape depends on the
// number of values alone, never on their content, so two lists of equal length give reports that
// can be compared. Seven values make 1 + 7 % 3 = 2 phones: the first gets a title and two field
// pairs, the second is all empty.
PhonesReport MakeReport(const std::vector<std::wstring>& values) {
  PhonesReport report;
  size_t next = 0;
  auto take = [&]() -> std::wstring { return next < values.size() ? values[next++] : L""; };
  report.readTime = take();
  report.program = take();
  const size_t phones = 1 + values.size() % 3;
  for (size_t p = 0; p < phones; ++p) {
    PhoneSection phone;
    phone.title = take();
    // Braces evaluate left to right, so the caption is taken before its value; an odd last value
    // becomes a caption with an empty value.
    for (size_t i = 0; i < 3 && next < values.size(); ++i) phone.fields.push_back({take(), take()});
    for (size_t i = 0; i < 2 && next < values.size(); ++i) phone.facts.push_back({take(), take()});
    phone.noScreen = take();
    report.phones.push_back(phone);
  }
  return report;
}

size_t Count(const std::string& text, char c) { return size_t(std::count(text.begin(), text.end(), c)); }

// Decodes UTF-8 that is taken to be well formed: the lead byte gives the length, and each later
// byte adds six bits. E6 9C AA gives 6, then 0x19C, then U+672A.
std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = utf8[i];
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    unsigned long c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    out += wchar_t(c);
    i += 1 + extra;
  }
  return out;
}

// The CSV's rows and cells as a spreadsheet reads them.
std::vector<std::vector<std::wstring>> ReadCsv(const std::wstring& text) {
  std::vector<std::vector<std::wstring>> rows;
  std::vector<std::wstring> row;
  std::wstring cell;
  // wasQuoted lasts until the cell ends, so a quote after the closing one is plain text and cannot
  // open the cell again.
  bool quoted = false, wasQuoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (quoted) {
      // A doubled quote inside quotes is one quote: the first is added and the second skipped.
      if (c == L'"' && i + 1 < text.size() && text[i + 1] == L'"') cell += text[i++];
      else if (c == L'"') quoted = false;
      else cell += c;
    } else if (c == L'"' && cell.empty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (c == L',') {
      row.push_back(cell);
      cell.clear();
      wasQuoted = false;
    } else if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
      row.push_back(cell);
      rows.push_back(row);
      row.clear();
      cell.clear();
      wasQuoted = false;
      ++i;
    } else {
      cell += c;
    }
  }
  // A row is stored only at its CR LF, so text left over after the last one fails here.
  Check(!quoted && cell.empty() && row.empty(), "the table ends with a whole row");
  return rows;
}

// The cell text expected for a value: "=1+1" becomes "'=1+1", while "a=1" stays, since only the
// first character counts.
std::wstring Guarded(const std::wstring& value) {
  if (!value.empty() && std::wstring(L"=+-@\t\r").find(value[0]) != std::wstring::npos) return L"'" + value;
  return value;
}

// Works out the expected table from the report itself. Columns are the distinct captions in order
// of first appearance, the fields of all phones before any facts: fields A, B in one phone and B,
// C in the next, with a fact D, give A, B, C, D.
void CheckCsv(const PhonesReport& report) {
  const std::string csv = PhonesReportCsv(report);
  Check(csv.compare(0, 3, "\xEF\xBB\xBF") == 0, "a byte-order mark");
  const auto rows = ReadCsv(Wide(csv.substr(3)));
  std::vector<std::wstring> captions;
  for (const PhoneSection& phone : report.phones)
    for (const ReportLine& line : phone.fields)
      if (std::find(captions.begin(), captions.end(), CaptionText(line.caption)) == captions.end())
        captions.push_back(CaptionText(line.caption));
  for (const PhoneSection& phone : report.phones)
    for (const ReportLine& line : phone.facts)
      if (std::find(captions.begin(), captions.end(), CaptionText(line.caption)) == captions.end())
        captions.push_back(CaptionText(line.caption));
  Check(rows.size() == report.phones.size() + 1, "a header and a row per phone");
  for (size_t r = 0; r < rows.size(); ++r) {
    // (no caption at all: each row is one empty cell)
    if (captions.empty()) {
      Check(rows[r] == std::vector<std::wstring>{L""}, "an empty row without captions");
      continue;
    }
    Check(rows[r].size() == captions.size(), "a cell per caption");
    for (size_t c = 0; c < rows[r].size() && c < captions.size(); ++c) {
      std::wstring value;
      if (r == 0) {
        value = captions[c];
      } else {
        const PhoneSection& phone = report.phones[r - 1];
        // The first line with the caption wins, fields before facts; a phone without that caption
        // must have an empty cell.
        bool found = false;
        for (const std::vector<ReportLine>* lines : {&phone.fields, &phone.facts})
          for (const ReportLine& line : *lines)
            if (!found && CaptionText(line.caption) == captions[c]) {
              value = line.value;
              found = true;
            }
      }
      Check(rows[r][c] == Guarded(value), "every cell reads back as its value");
      Check(rows[r][c].empty() || std::wstring(L"=+-@\t\r").find(rows[r][c][0]) == std::wstring::npos,
            "no cell begins a formula");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::wstring> values = Fields(CommandText(data, size));
  for (std::wstring& value : values) {
    value = ValidText(value);
    // Must come before the copy below, so that in the plain values this character stands only for
    // a replaced "<".
    std::replace(value.begin(), value.end(), kNoMarkup, wchar_t(0xFFFD));
  }
  std::vector<std::wstring> plain = values;
  // One character for one keeps the number and length of the values, so both reports get the same
  // shape and differ only where a "<" was.
  for (std::wstring& value : plain) std::replace(value.begin(), value.end(), L'<', kNoMarkup);

  const PhonesReport report = MakeReport(values), plainReport = MakeReport(plain);
  Check(Count(PhonesReportHtml(report), '<') == Count(PhonesReportHtml(plainReport), '<'),
        "no markup of a value survives in the page of all phones");
  CheckCsv(report);

  DeviceReport device, plainDevice;
  // Pairs alternate: those at 0, 4, 8 go to the fields, those at 2, 6, 10 to the facts. An odd
  // last value is left out.
  for (size_t i = 0; i + 1 < values.size(); i += 2) {
    (i % 4 ? device.facts : device.fields).push_back({values[i], values[i + 1]});
    (i % 4 ? plainDevice.facts : plainDevice.fields).push_back({plain[i], plain[i + 1]});
  }
  device.noScreen = values[0];
  plainDevice.noScreen = plain[0];
  Check(Count(ReportHtml(device), '<') == Count(ReportHtml(plainDevice), '<'),
        "no markup of a value survives in a phone's page");
  (void)ReportText(device);
  return 0;
}
