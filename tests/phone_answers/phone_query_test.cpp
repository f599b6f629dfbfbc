/*
 * Checks how the text a phone query prints becomes what is shown. TrimOutput is compared with a
 * regular expression, JudgeCommandOutput is run over sample outputs for each step code, and
 * SerialFromAnswer must tell a serial from the bridge's refusals and notes. The last test fixes
 * the order of the command table, whose step codes are the ones JudgeCommandOutput takes. No
 * command is run here: every output is written out in the cases.
 */
#include "phone/phone_query.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(TrimOutput, SameAsTheFirstMatchOfTheRegularExpression) {
  // The greedy first branch runs from the first non-blank to the last one; the second is for a
  // text with a single non-blank character. [\s\S] stands in for '.', which does not match line
  // ends.
  const std::wregex firstToLast(L"\\S[\\s\\S]*\\S|\\S");
  for (const std::wstring text :
       {L"", L" ", L"\r\n", L"x", L" x ", L"  SM-G9910 \r\n", L"a\r\nb\r\n", L"\t\v\fv1.2\f", L"  \u6D4B\u8BD5 X1\r\n",
        L"ab", L"a b"}) {
    std::wsmatch match;
    // A text of blanks only has no match, and trimming it must give an empty text.
    const std::wstring expected = std::regex_search(text, match, firstToLast) ? match.str() : L"";
    EXPECT_EQ(TrimOutput(text), expected) << "[" << std::string(text.begin(), text.end()) << "]";
  }
}

TEST(TrimOutput, LongOutputIsNoProblem) {
  // Three characters must go, the blank in front and "\r\n" behind. The expected size is written
  // out because std::regex matchers commonly recurse and can exhaust the stack on a text this
  // long.
  std::wstring text = L" " + std::wstring(2 * 1024 * 1024, L'x') + L"\r\n";
  EXPECT_EQ(TrimOutput(text).size(), 2u * 1024 * 1024);
}

struct JudgeCase {
  int step;
  std::wstring output;
  std::wstring model;  // the model field before the step
  bool unknown;
  std::wstring text;
  // Not the same as unknown: a rooted phone (L"是") is a known answer and still red.
  bool red;
};

// The rule depends on the step. A bare line end is a valid blank for step 2 but unknown for steps
// 7 and 9. The word "error" counts only in small letters, so "Error 42 ERROR" stays a value, while
// step 4 finds uid=0(root) in either letter case.
TEST(JudgeCommandOutput, TheFourRules) {
  const std::wstring noDevice = L"error: no devices/emulators found\r\n";
  const std::vector<JudgeCase> cases = {
      // plain
      {1, L"  SM-G9910 \r\n", L"", false, L"SM-G9910", false},
      {1, noDevice, L"", true, L"未知", true},
      {1, L"", L"", true, L"未知", true},
      {2, L"\r\n", L"", false, L"", false},  // valid but blank
      {3, L"Error 42 ERROR\r\n", L"", false, L"Error 42 ERROR", false},
      {6, L"x-error-y", L"", true, L"未知", true},
      // the bridge's notes about its server are no part of a value
      {1, L"* daemon not running; starting now at tcp:5037\r\n* daemon started successfully\r\nSM-G9910\r\n", L"",
       false, L"SM-G9910", false},
      {2, L"adb server version (41) doesn't match this client (40); killing...\r\n"
          L"* daemon started successfully\r\n",
       L"", true, L"未知", true},
      {5, L"* daemon not running; starting now at tcp:5037\r\n* daemon started successfully\r\n"
          L"error: no devices/emulators found\r\n",
       L"", true, L"未知", true},
      // trimmed
      {7, L"\r\n", L"", true, L"未知", true},
      {8, L" 21C20B686S000C000 \r\n", L"", false, L"21C20B686S000C000", false},
      // serial: appended to whatever the model step left
      {9, L"emulator-5554\r\n", L"SM-G9910", false, L"SM-G9910(emulator-5554)", false},
      {9, L"emulator-5554\r\n", L"未知", false, L"未知(emulator-5554)", false},
      {9, L" \r\n", L"SM-G9910", true, L"未知", true},
      // root
      {4, L"uid=0(root) gid=0(root)\r\n", L"", false, L"是", true},
      {4, L"UID=0(ROOT)\r\n", L"", false, L"是", true},
      {4, L"uid=2000(shell) gid=2000(shell)\r\n", L"", false, L"否", false},
      {4, L"/system/bin/sh: su: inaccessible or not found\r\n", L"", false, L"否", false},
      {4, noDevice, L"", true, L"未知", true},
  };
  for (const JudgeCase& c : cases) {
    const FieldUpdate u = JudgeCommandOutput(c.step, c.output, c.model);
    const std::string label = "step " + std::to_string(c.step) + " [" + std::string(c.output.begin(), c.output.end()) + "]";
    EXPECT_EQ(u.unknown, c.unknown) << label;
    EXPECT_EQ(u.text, c.text) << label;
    EXPECT_EQ(u.makeRed, c.red) << label;
  }
}

TEST(JudgeCommandOutput, CodesOutsideTheTableDoNothing) {
  // 99 does stand in the table, as the row that restarts the server, but its output fills no
  // field. The output given is "error", so a code wrongly treated as a step would not stay
  // unnoticed as a blank.
  for (int code : {99, 0, 10, 11, -1}) {
    EXPECT_EQ(JudgeCommandOutput(code, L"error", L"").field, PhoneField::None) << code;
  }
}

// A refusal is told by its blanks, but "unknown" is a single word and has to be turned down by
// itself. Tabs, inner line ends and the DEL character (0x7f) rule an answer out too.
TEST(SerialFromAnswer, OnlyASerialNamesThePhone) {
  struct Case {
    const wchar_t* answer;
    const wchar_t* serial;
  } cases[] = {
      {L"emulator-5554\r\n", L"emulator-5554"},
      {L"127.0.0.1:5555\n", L"127.0.0.1:5555"},
      {L"* daemon not running; starting now at tcp:5037\r\n* daemon started successfully\r\nR58M12ABC\r\n",
       L"R58M12ABC"},
      {L"error: no devices/emulators found\r\n", L""},
      {L"error: more than one device/emulator\r\n", L""},
      {L"unknown\r\n", L""},
      {L"", L""},
      {L"two words\r\n", L""},
      {L"line1\r\nline2\r\n", L""},
      {L"a\tb", L""},
      {L"x\x7f", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(SerialFromAnswer(c.answer), c.serial) << c.answer;
}

TEST(PhoneQueryTable, RowsInOrder) {
  // The server restart comes first, and 9 follows 1 because the serial is appended to the model
  // that step 1 left.
  const std::vector<int> codes = {99, 1, 9, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(PhoneQueryTable().size(), codes.size());
  for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(PhoneQueryTable()[i].stepCode, codes[i]);
  EXPECT_STREQ(PhoneQueryTable()[0].commandLine, L"adb kill-server&&adb start-server");
  // The index is the row, not the step code: row 5 holds step 4, the root check.
  EXPECT_STREQ(PhoneQueryTable()[5].commandLine, L"adb shell su -c id");
}

}  // namespace
