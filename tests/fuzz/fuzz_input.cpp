/*
 * Turns a fuzzer's raw bytes into the text and values that the targets test. The bytes go chunk by
 * chunk through one OutputDecoder, whose updates extend or replace a box of text; Fields can then
 * cut that text into values and ValidText can clean them. Check aborts the process at a broken
 * property.
 */
#include "tests/fuzz/fuzz_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "commands/output_decoder.h"

namespace {

// Bytes 0x81-0xFE lead a pair, shown as U+4E00 + (lead - 0x81) * 256 + trail;
// single bytes map to themselves.
std::u16string TwoByteCodePage(const std::string& bytes) {
  std::u16string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    // 0x81 0x40 gives U+4E40, and the highest pair, 0xFE 0xFF, gives U+CBFF, still below the
    // surrogates. A lead byte that ends the input stands for itself.
    if (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size())
      out.push_back(char16_t(0x4E00 + (b - 0x81) * 256 + static_cast<unsigned char>(bytes[++i])));
    else
      out.push_back(char16_t(b));
  }
  return out;
}
bool IsLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

std::wstring CommandTextInChunks(const uint8_t* data, size_t size, const std::vector<size_t>& cuts) {
  OutputDecoder decoder(TwoByteCodePage, IsLeadByte);
  std::u16string box;
  auto apply = [&](const OutputDecoder::Update& u) {
    if (u.replaceAll) box = u.text;
    else box += u.text;
  };
  size_t at = 0;
  for (size_t cut : cuts) {
    // A cut longer than what is left is shortened, so the cuts may add up to more than size.
    const size_t n = std::min(cut, size - at);
    apply(decoder.Feed(reinterpret_cast<const char*>(data) + at, n));
    at += n;
  }
  if (at < size) apply(decoder.Feed(reinterpret_cast<const char*>(data) + at, size - at));
  apply(decoder.Finish());
  return Wide(box);
}

std::wstring CommandText(const uint8_t* data, size_t size) { return CommandTextInChunks(data, size, {}); }

std::vector<std::wstring> Fields(const std::wstring& text) {
  // Empty text still gives one empty field, so callers may use the first without a check.
  std::vector<std::wstring> fields(1);
  for (wchar_t c : text) {
    if (c == 0x1F) fields.emplace_back();
    else fields.back() += c;
  }
  return fields;
}

std::wstring ValidText(std::wstring text) {
  for (wchar_t& c : text)
    if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || static_cast<unsigned long>(c) > 0x10FFFF) c = 0xFFFD;
  return text;
}

void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}
