#include "bootloader/bootloader_text.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

void Append(std::wstring& out, char32_t c) {
  if (c == U'\t') c = U' ';
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) c = kReplacement;
  if (sizeof(wchar_t) == 2 && c > 0xFFFF) {
    c -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (c >> 10));
    out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<wchar_t>(c);
  }
}

// The length of the sequence that begins with `lead`, and its first bits; 0 for
// a byte that begins none.
int SequenceLength(unsigned char lead, char32_t& bits) {
  struct Form {
    unsigned char low, high, mask;
    int length;
  };
  static const Form kForms[] = {
      {0x00, 0x7F, 0x7F, 1}, {0xC2, 0xDF, 0x1F, 2}, {0xE0, 0xEF, 0x0F, 3}, {0xF0, 0xF4, 0x07, 4}};
  for (const Form& form : kForms)
    if (lead >= form.low && lead <= form.high) {
      bits = lead & form.mask;
      return form.length;
    }
  return 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::wstring ShownText(const std::string& bytes) {
  std::wstring out;
  size_t i = 0;
  while (i < bytes.size()) {
    char32_t c = 0;
    const int length = SequenceLength(static_cast<unsigned char>(bytes[i]), c);
    bool valid = length > 0 && i + length <= bytes.size();
    for (int k = 1; valid && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // (overlong forms, surrogates and values past U+10FFFF are no text)
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (c < lowest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) valid = false;
    if (!valid) {
      out += kReplacement;
      ++i;
      continue;
    }
    Append(out, c);
    i += length;
  }
  return out;
}

std::wstring QuotedBytes(const std::string& bytes, size_t limit) {
  static const char kHex[] = "0123456789ABCDEF";
  std::wstring out;
  for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x20 && b < 0x7F) {
      out += static_cast<wchar_t>(b);
    } else {
      out += L"\\x";
      out += static_cast<wchar_t>(kHex[b >> 4]);
      out += static_cast<wchar_t>(kHex[b & 15]);
    }
  }
  if (bytes.size() > limit) out += L"…";
  return out;
}

std::string TrimmedBytes(const std::string& bytes) {
  size_t first = 0, last = bytes.size();
  while (first < last && IsBlank(bytes[first])) ++first;
  while (last > first && IsBlank(bytes[last - 1])) --last;
  return bytes.substr(first, last - first);
}
