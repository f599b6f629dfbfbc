/*
 * Holds the table of phone commands and turns each command's answer into a change to one field. A
 * step code leads through FindQueryRow to a row, and the row's rule tells JudgeCommandOutput how
 * to test and word the answer once the bridge's notes are removed. The text helpers are also used
 * on their own by other code that reads the bridge's output.
 */
#include "phone/phone_query.h"

#include "phone/bridge_notes.h"

const wchar_t kUnknownText[] = L"未知";
const wchar_t kRootedText[] = L"是";
const wchar_t kNotRootedText[] = L"否";
const wchar_t kReadButtonText[] = L"读取信息";
const wchar_t kReadingText[] = L"读取中...";

const std::vector<QueryRow>& PhoneQueryTable() {
  // Built on the first call and never changed, so row pointers from FindQueryRow stay valid. The
  // order of rows matters, not their codes: 9 comes after 1 because its rule appends the serial to
  // the model text already shown.
  static const std::vector<QueryRow> rows = {
      {99, L"adb kill-server&&adb start-server", PhoneField::None, JudgeRule::None},
      {1, L"adb shell getprop ro.product.model", PhoneField::Model, JudgeRule::Plain},
      {9, L"adb get-serialno", PhoneField::Model, JudgeRule::Serial},
      {2, L"adb shell getprop ro.bootloader", PhoneField::Bootloader, JudgeRule::Plain},
      {3, L"adb shell getprop ro.product.manufacturer", PhoneField::Maker, JudgeRule::Plain},
      {4, L"adb shell su -c id", PhoneField::Root, JudgeRule::Root},
      {5, L"adb shell getprop ro.build.version.release", PhoneField::Android, JudgeRule::Plain},
      {6, L"adb shell uname -r", PhoneField::Kernel, JudgeRule::Plain},
      {7, L"adb shell getprop ro.cid", PhoneField::Cid, JudgeRule::Trimmed},
      {8, L"adb shell getprop ro.baseband", PhoneField::Radio, JudgeRule::Trimmed},
  };
  return rows;
}

const QueryRow* FindQueryRow(int stepCode) {
  for (const QueryRow& row : PhoneQueryTable())
    if (row.stepCode == stepCode) return &row;
  return nullptr;
}

namespace {

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f'; }

bool ContainsNoCase(const std::wstring& text, const std::wstring& word) {
  // Folds ASCII letters only, so the result does not depend on the locale.
  auto lower = [](wchar_t c) { return (c >= L'A' && c <= L'Z') ? wchar_t(c + 32) : c; };
  if (word.size() > text.size()) return false;
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && lower(text[i + k]) == lower(word[k])) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

}  // namespace

bool SaysRooted(const std::wstring& output) { return ContainsNoCase(output, L"uid=0"); }

std::wstring TrimOutput(const std::wstring& text) {
  size_t first = 0;
  while (first < text.size() && IsSpace(text[first])) ++first;
  // This early return lets the backward loop below run without a bound: a character that is not
  // blank is sure to stop it.
  if (first == text.size()) return L"";
  size_t last = text.size() - 1;
  while (IsSpace(text[last])) --last;
  return text.substr(first, last - first + 1);
}

bool HasErrorWord(const std::wstring& text) { return text.find(L"error") != std::wstring::npos; }

std::wstring SerialFromAnswer(const std::wstring& output) {
  const std::wstring clean = WithoutBridgeNotes(output);
  const std::wstring serial = TrimOutput(clean);
  if (serial.empty() || serial == L"unknown" || HasErrorWord(clean)) return L"";
  // The ends are already trimmed, so a blank found here means several words.
  for (wchar_t c : serial)
    if (c <= L' ' || c == 0x7f) return L"";
  return serial;
}

FieldUpdate JudgeCommandOutput(int stepCode, const std::wstring& commandOutput, const std::wstring& modelText) {
  FieldUpdate update;
  const QueryRow* row = FindQueryRow(stepCode);
  // The untouched default names PhoneField::None, so an unknown code or an ignored output changes
  // no field.
  if (!row || row->rule == JudgeRule::None) return update;
  update.field = row->field;
  // a command that had to start the server first tells so before its answer
  const std::wstring output = WithoutBridgeNotes(commandOutput);
  const std::wstring trimmed = TrimOutput(output);
  const bool noError = !HasErrorWord(output);
  switch (row->rule) {
    case JudgeRule::Plain:
      // Tests the untrimmed text: an output of just "\r\n" is valid here and gives an empty text,
      // while Trimmed makes it unknown.
      update.unknown = !(noError && !output.empty());
      update.text = trimmed;
      break;
    case JudgeRule::Trimmed:
      update.unknown = !(noError && !trimmed.empty());
      update.text = trimmed;
      break;
    case JudgeRule::Serial:
      update.unknown = !(noError && !trimmed.empty());
      // "Pixel 7" and "0123ABCD" give "Pixel 7(0123ABCD)".
      update.text = modelText + L"(" + trimmed + L")";
      break;
    case JudgeRule::Root:
      update.unknown = !(noError && !output.empty());
      update.makeRed = SaysRooted(output);
      update.text = update.makeRed ? kRootedText : kNotRootedText;
      break;
    case JudgeRule::None:
      break;
  }
  // Runs after the rules so that it overrides the text and colour they set; for Root, an error
  // shows as unknown and not as "否".
  if (update.unknown) {
    update.text = kUnknownText;
    update.makeRed = true;
  }
  return update;
}
