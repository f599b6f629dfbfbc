/*
 * Packs every 3 bytes into 24 bits, read as four 6-bit indexes into the alphabet; a shorter tail
 * still yields four characters.
 */
#include "report/base64.h"

std::string Base64Encode(const uint8_t* data, size_t size) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const uint32_t group = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
    out += kAlphabet[group >> 18];
    out += kAlphabet[group >> 12 & 63];
    out += kAlphabet[group >> 6 & 63];
    out += kAlphabet[group & 63];
  }
  // one or two bytes left: two or three characters and the padding
  if (i < size) {
    const bool two = i + 1 < size;
    // The absent bytes count as zero bits: a lone 77 splits into 19 and 16, giving "TQ==".
    const uint32_t group = uint32_t(data[i]) << 16 | (two ? uint32_t(data[i + 1]) << 8 : 0);
    out += kAlphabet[group >> 18];
    out += kAlphabet[group >> 12 & 63];
    out += two ? kAlphabet[group >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}
