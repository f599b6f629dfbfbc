/*
 * Compares the sizes first, then whole eight-byte words, then the leftover bytes, stopping at the
 * first difference.
 */
#include "screen/same_bytes.h"

#include <cstring>

bool SameBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

bool SameBytes(const uint8_t* p, const uint8_t* q, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    // (a fixed-size copy is a plain load)
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    if (x != y) return false;
  }
  // The last n % 8 bytes: for n = 19, indexes 16 to 18.
  for (; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}
