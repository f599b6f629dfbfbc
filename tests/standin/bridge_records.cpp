/*
 * Loads recorded command runs from disk and compares texts line by line. ReadRecordFolder takes
 * the state file first, then each .args file with its .stdout, .stderr and .exit siblings; a file
 * that cannot be opened or a malformed one throws, so no half-read folder is returned. The two
 * text functions touch no files: blanking both sides with WithoutTransferFigures first keeps
 * varying figures out of what LineDifference reports.
 */
#include "bridge_records.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text's lines, each with its "\n" when ends is set.
std::vector<std::string> Lines(const std::string& text, bool ends = false) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    // The comparison counts as 1 when the line's "\n" is to be dropped: "a\nb" gives "a" (2 - 0 -
    // 1 = 1 byte), then "b". A "\r" stays, and empty text gives no lines.
    lines.push_back(text.substr(start, end - start - (!ends && text[end - 1] == '\n')));
    start = end;
  }
  return lines;
}

std::string Visible(const std::string& line) {
  std::string shown;
  // Unsigned, so that a byte such as 0xE6 prints as \xE6 and not as a sign-extended number.
  for (unsigned char c : line) {
    if (c == '\r') shown += "\\r";
    else if (c == '\n') shown += "\\n";
    else if (c == '\t') shown += "\\t";
    else if (c == '\\') shown += "\\\\";
    else if (c >= 0x20 && c < 0x7f) shown += char(c);
    else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  return shown;
}

}  // namespace

std::vector<std::string> RecordFolderNames(const std::string& root) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a root that cannot be opened gives an empty range instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(root, error))
    if (fs::exists(entry.path() / "state")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

RecordFolder ReadRecordFolder(const std::string& root, const std::string& name) {
  const fs::path dir = fs::path(root) / name;
  RecordFolder folder;
  folder.name = name;
  for (const std::string& line : Lines(ReadFile(dir / "state"))) {
    const size_t blank = line.find(' ');
    // A line without a blank is all key with an empty value, which the check after the loop
    // refuses for either key.
    const std::string key = line.substr(0, blank), value = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (key == "standin") folder.mode = value;
    else if (key == "server") folder.server = value;
  }
  if (folder.mode.empty() || folder.server.empty())
    throw std::runtime_error((dir / "state").string() + " names no stand-in mode or no server state");
  std::vector<fs::path> argFiles;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".args") argFiles.push_back(entry.path());
  std::sort(argFiles.begin(), argFiles.end());
  for (const fs::path& args : argFiles) {
    BridgeRecord record;
    record.name = args.stem().string();
    for (const std::string& line : Lines(ReadFile(args))) {
      // Only ahead of the first argument is this the serial; later the same text is an argument.
      // 15 is the prefix's length.
      if (line.rfind("ANDROID_SERIAL=", 0) == 0 && record.args.empty()) record.serial = line.substr(15);
      else record.args.push_back(line);
    }
    fs::path base = args;
    // Each replace_extension changes base itself, so it ends as the .exit path that the error
    // below names.
    record.out = ReadFile(base.replace_extension(".stdout"));
    record.err = ReadFile(base.replace_extension(".stderr"));
    const std::string exit = ReadFile(base.replace_extension(".exit"));
    size_t used = 0;
    try {
      record.exitCode = std::stoi(exit, &used);
    } catch (const std::logic_error&) {
      // Marks both a text without a number and one out of int's range.
      used = 0;
    }
    // Only newlines may follow the number: "1\n" passes, "1 x" does not.
    if (record.args.empty() || used == 0 || exit.find_first_not_of("\n", used) != std::string::npos)
      throw std::runtime_error(args.string() + ": no arguments, or " + base.string() + " holds no exit code");
    folder.records.push_back(record);
  }
  return folder;
}

std::string WithoutTransferFigures(const std::string& text) {
  // The rate is any run of non-blanks, since it can be "inf".
  static const std::regex figures(R"((\S+) MB/s \((\d+) bytes in ([0-9.]+)s\))");
  return std::regex_replace(text, figures, "_ MB/s (_ bytes in _s)");
}

std::string LineDifference(const std::string& want, const std::string& got) {
  const std::vector<std::string> a = Lines(want, true), b = Lines(got, true);
  // the longest common run of lines, by dynamic programming (records are short)
  std::vector<std::vector<size_t>> common(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
  // Filled from the ends backwards, as each cell needs those after it; the extra row and column
  // stay 0.
  for (size_t i = a.size(); i-- > 0;)
    for (size_t j = b.size(); j-- > 0;)
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  std::string out;
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      out += "  " + Visible(a[i++]) + "\n";
      ++j;
    } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
      // A tie lands here, so a replaced line shows its "- " before its "+ ".
      out += "- " + Visible(a[i++]) + "\n";
    } else {
      out += "+ " + Visible(b[j++]) + "\n";
    }
  }
  return out;
}
