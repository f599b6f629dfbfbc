#include "bootloader/bootloader_text.h"

#include <gtest/gtest.h>

namespace {

TEST(BootloaderText, Utf8ShownAndEverythingElseReplaced) {
  struct Case {
    std::string bytes;
    std::wstring shown;
  };
  for (const Case& c : std::vector<Case>{
           {"sprocket-1.2", L"sprocket-1.2"},
           {"测试手机", L"测试手机"},
           {"a\tb", L"a b"},
           {"a\nb\x7f", L"a\uFFFDb\uFFFD"},
           {"\xff\xfe", L"\uFFFD\uFFFD"},
           {"\xe6\xb5", L"\uFFFD\uFFFD"},            // cut short
           {"\xc0\xaf", L"\uFFFD\uFFFD"},            // overlong "/"
           {"\xed\xa0\x80", L"\uFFFD\uFFFD\uFFFD"},  // a surrogate
           {"\xf4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
           {"\xc2\x85", L"\uFFFD"},  // a control character of Latin-1
           {std::string("a\0b", 3), L"a\uFFFDb"},
       })
    EXPECT_EQ(ShownText(c.bytes), c.shown);
  const std::wstring emoji = ShownText("\xf0\x9f\x93\xb1");
  EXPECT_EQ(emoji, sizeof(wchar_t) == 2 ? std::wstring(L"\xD83D\xDCF1") : std::wstring(1, wchar_t(0x1F4F1)));
}

TEST(BootloaderText, QuotedBytesAndTrimming) {
  EXPECT_EQ(QuotedBytes("WHAT", 16), L"WHAT");
  EXPECT_EQ(QuotedBytes(std::string("\0\x1f~\x80", 4), 16), L"\\x00\\x1F~\\x80");
  EXPECT_EQ(QuotedBytes("0123456789", 4), L"0123…");
  EXPECT_EQ(TrimmedBytes(" \t value \r\n"), "value");
  EXPECT_EQ(TrimmedBytes(" \r\n"), "");
}

}  // namespace
