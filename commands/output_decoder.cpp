#include "commands/output_decoder.h"

#include <cstring>
#include <utility>

namespace {

// Length of the UTF-8 sequence a lead byte starts, 0 when it cannot start one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether the second byte is allowed after the lead (no overlong forms, no
// surrogates, nothing past U+10FFFF).
bool SecondByteOk(unsigned char lead, unsigned char b) {
  if ((b & 0xC0) != 0x80) return false;
  switch (lead) {
    case 0xE0: return b >= 0xA0;
    case 0xED: return b <= 0x9F;
    case 0xF0: return b >= 0x90;
    case 0xF4: return b <= 0x8F;
    default: return true;
  }
}

}  // namespace

bool DecodeUtf8(const std::string& bytes, std::u16string& out, size_t& incomplete) {
  incomplete = 0;
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    const size_t len = SequenceLength(lead);
    if (len == 0) return false;
    if (len == 1) {
      out.push_back(char16_t(lead));
      ++i;
      continue;
    }
    // check what is there of the sequence, even when it is cut off
    for (size_t k = 1; k < len && i + k < n; ++k) {
      const unsigned char b = static_cast<unsigned char>(bytes[i + k]);
      if (k == 1 ? !SecondByteOk(lead, b) : (b & 0xC0) != 0x80) return false;
    }
    if (i + len > n) {
      incomplete = n - i;
      return true;
    }
    char32_t cp = lead & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
    i += len;
  }
  return true;
}

OutputDecoder::OutputDecoder(AnsiDecode decode, AnsiLeadByte isLeadByte)
    : decode_(std::move(decode)), isLeadByte_(std::move(isLeadByte)) {}

OutputDecoder::Update OutputDecoder::Feed(const char* bytes, size_t count) {
  // a chunk ends at its first zero byte
  const void* zero = std::memchr(bytes, 0, count);
  if (zero) count = static_cast<const char*>(zero) - bytes;
  std::string chunk(bytes, count);
  all_ += chunk;
  return utf8_ ? FeedUtf8(pending_ + chunk) : FeedAnsi(pending_ + chunk);
}

OutputDecoder::Update OutputDecoder::FeedUtf8(const std::string& bytes) {
  Update update;
  size_t incomplete = 0;
  if (DecodeUtf8(bytes, update.text, incomplete)) {
    pending_ = bytes.substr(bytes.size() - incomplete);
    return update;
  }
  // not UTF-8 after all: everything so far is ANSI text
  utf8_ = false;
  pending_.clear();
  Update whole = FeedAnsi(all_);
  whole.replaceAll = true;
  return whole;
}

OutputDecoder::Update OutputDecoder::FeedAnsi(const std::string& bytes) {
  // hold back a lead byte whose trail byte has not arrived yet
  size_t end = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    if (isLeadByte_(static_cast<unsigned char>(bytes[i]))) {
      if (i + 1 >= bytes.size()) break;
      i += 2;
    } else {
      i += 1;
    }
    end = i;
  }
  pending_ = bytes.substr(end);
  Update update;
  update.text = decode_(bytes.substr(0, end));
  return update;
}

OutputDecoder::Update OutputDecoder::Finish() {
  Update update;
  if (pending_.empty()) return update;
  std::string rest;
  rest.swap(pending_);
  if (utf8_) {
    // a cut-off UTF-8 sequence at the very end is not UTF-8: show it as ANSI
    utf8_ = false;
    update = FeedAnsi(all_);
    update.replaceAll = true;
    update.text += decode_(pending_);
    pending_.clear();
    return update;
  }
  update.text = decode_(rest);
  return update;
}
