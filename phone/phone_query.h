// The phone information read: its command table and how each command's text
// is judged.
#pragma once

#include <string>
#include <vector>

// Which value field a command writes.
enum class PhoneField { None, Model, Bootloader, Maker, Root, Android, Kernel, Cid, Radio };

// How a command's text is judged.
enum class JudgeRule {
  None,     // output ignored
  Plain,    // valid: no "error" and not empty; the field shows the trimmed text
  Trimmed,  // valid: no "error" and not blank after trimming
  Serial,   // as Trimmed; appended to the model field in parentheses
  Root,     // as Plain; "是" in red when the text has "uid=0" (any case), else "否"
};

struct QueryRow {
  int stepCode;
  const wchar_t* commandLine;
  PhoneField field;
  JudgeRule rule;
};

// Rows 1 to 10, in the order they run (the screen capture follows them).
const std::vector<QueryRow>& PhoneQueryTable();

// The step code of the screen capture.
constexpr int kCaptureStepCode = 10;

// The row of a step code, or nullptr (codes outside the table do nothing).
const QueryRow* FindQueryRow(int stepCode);

// What a finished command does to its field.
struct FieldUpdate {
  PhoneField field = PhoneField::None;
  bool unknown = false;     // show "未知" in red
  std::wstring text;        // the field's new text (when not unknown)
  bool makeRed = false;     // also turn the field's text red
};

// Judges the text of the command with this step code, without the bridge's
// notes about its server. `modelText` is what the model field shows now (the
// serial step appends to it).
FieldUpdate JudgeCommandOutput(int stepCode, const std::wstring& output, const std::wstring& modelText);

// The text without leading and trailing white space (space, tab, CR, LF, VT,
// FF); line breaks inside are kept. Same result as the first match of
// "\S[\s\S]*\S|\S", without the regular expression's recursion on long texts.
std::wstring TrimOutput(const std::wstring& text);

// The root test of su's answer: it has "uid=0" (any letter case).
bool SaysRooted(const std::wstring& output);

// The phone that answered the serial step (`adb get-serialno`), as a read
// then names it to each later command: one word of the bridge's answer
// (its notes about the server left out), or empty where the answer is no
// serial (an error, "unknown", several words, a control character).
std::wstring SerialFromAnswer(const std::wstring& output);

// The error test: the text contains "error" (exactly, case-sensitive).
bool HasErrorWord(const std::wstring& text);

extern const wchar_t kUnknownText[];     // "未知"
extern const wchar_t kRootedText[];      // "是"
extern const wchar_t kNotRootedText[];   // "否"
extern const wchar_t kReadButtonText[];  // "读取信息"
extern const wchar_t kReadingText[];     // "读取中..."
