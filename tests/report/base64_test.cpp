/*
 * Checks Base64Encode against known pairs of bytes and text, first for short inputs of different
 * lengths and then for one input that yields the whole alphabet.
 */
#include "report/base64.h"

#include <gtest/gtest.h>

#include <string>

// The test vectors of RFC 4648, section 10.
TEST(Base64Encode, TheRfc4648Vectors) {
  // Lengths 0 to 6 cover each remainder by three: one byte left over ends in two pad signs, two in
  // one.
  const struct {
    std::string bytes, base64;
  } cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Base64Encode(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.base64)
        << '"' << c.bytes << '"';
}

// Every sextet value, and bytes with the high bit, map to the right letters.
TEST(Base64Encode, TheWholeAlphabet) {
  // The first three bytes split into 0, 1, 2, 3, giving ABCD; 48 bytes make 64 letters without
  // padding.
  const uint8_t bytes[] = {0x00, 0x10, 0x83, 0x10, 0x51, 0x87, 0x20, 0x92, 0x8b, 0x30, 0xd3, 0x8f,
                           0x41, 0x14, 0x93, 0x51, 0x55, 0x97, 0x61, 0x96, 0x9b, 0x71, 0xd7, 0x9f,
                           0x82, 0x18, 0xa3, 0x92, 0x59, 0xa7, 0xa2, 0x9a, 0xab, 0xb2, 0xdb, 0xaf,
                           0xc3, 0x1c, 0xb3, 0xd3, 0x5d, 0xb7, 0xe3, 0x9e, 0xbb, 0xf3, 0xdf, 0xbf};
  EXPECT_EQ(Base64Encode(bytes, sizeof bytes),
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}
