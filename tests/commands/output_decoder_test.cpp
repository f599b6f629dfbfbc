/*
 * Plays chunks of bytes through an OutputDecoder and applies its updates to a string, as an output
 * box would, then compares the final text. Output counts as UTF-8 until its bytes rule that out;
 * from then on all of it, earlier chunks included, is shown through the ANSI conversion handed to
 * the constructor. The fakes here fix that conversion, so results don't depend on the machine's
 * code page.
 */
#include "commands/output_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A two-byte code page for the tests: bytes 0x81-0xFE lead a pair, shown as
// U+4E00 + (lead - 0x81) * 256 + trail; single bytes map to themselves.
std::u16string FakeAnsi(const std::string& bytes) {
  std::u16string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size()) {
      // C4 E3 gives 0x4E00 + 0x43 * 256 + 0xE3 = U+91E3; the ++i also steps over the trail byte.
      out.push_back(char16_t(0x4E00 + (b - 0x81) * 256 + static_cast<unsigned char>(bytes[++i])));
    } else {
      // A lead byte that ends the input has no trail byte and is kept as itself.
      out.push_back(char16_t(b));
    }
  }
  return out;
}
bool FakeLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// What the output box shows after the chunks (appends and replacements applied).
std::u16string Shown(const std::vector<std::string>& chunks) {
  OutputDecoder decoder(FakeAnsi, FakeLead);
  std::u16string box;
  auto apply = [&](const OutputDecoder::Update& u) {
    if (u.replaceAll) box = u.text; else box += u.text;
  };
  for (const std::string& c : chunks) apply(decoder.Feed(c.data(), c.size()));
  // Must follow the last Feed: only now is a character still lacking bytes known to be cut off.
  apply(decoder.Finish());
  return box;
}

struct Case {
  const char* name;
  std::vector<std::string> chunks;
  std::u16string shown;
};

TEST(OutputDecoder, ShowsWhatTheCommandPrinted) {
  const std::vector<Case> cases = {
      {"nothing", {}, u""},
      {"plain ascii over chunks", {"model ", "X1\r\n"}, u"model X1\r\n"},
      {"utf-8 in one chunk", {"\xE6\xB5\x8B\xE8\xAF\x95"}, u"测试"},
      {"utf-8 character split across chunks", {"a\xE6", "\xB5\x8B", "b"}, u"a测b"},
      {"four-byte character split", {"\xF0\x9F", "\x98\x80"}, u"\U0001F600"},
      {"bytes after a zero byte are dropped", {std::string("ab\0cd", 5), "ef"}, u"abef"},
      {"not utf-8: the whole output is shown as ansi", {"ok\r\n", "\xC4\xE3"}, u"ok\r\n\u91E3"},
      {"ansi lead byte split across chunks", {"\xC4\xE3\xC4", "\xE3"}, u"\u91E3\u91E3"},
      {"cut-off utf-8 at the very end falls back to ansi", {"x\xE6\xB5"}, u"x\uB3B5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.chunks), c.shown) << c.name;
}

TEST(OutputDecoder, KeepsTheErrorWordAsPrinted) {
  const std::u16string shown = Shown({"error: no devices/emulators found\r\n"});
  EXPECT_NE(shown.find(u"error"), std::u16string::npos);
}

// In order: two overlong forms of "/", the surrogate U+D800, U+110000 past the last code point,
// and a lone continuation byte.
TEST(DecodeUtf8, RejectsOverlongAndSurrogateForms) {
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
    std::u16string out;
    size_t incomplete = 0;
    EXPECT_FALSE(DecodeUtf8(bad, out, incomplete)) << bad;
  }
}

}  // namespace
