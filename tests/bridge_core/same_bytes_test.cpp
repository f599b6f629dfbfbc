// The comparison that tells a still screen from a changed one.
#include <gtest/gtest.h>

#include "bridge/same_bytes.h"

namespace {

TEST(SameBytes, ADifferenceAnywhereCounts) {
  const std::vector<uint8_t> base(1003, 7);  // not a multiple of eight: a tail
  EXPECT_TRUE(SameBytes(base, base));
  EXPECT_TRUE(SameBytes({}, {}));
  for (size_t at : {size_t(0), size_t(7), size_t(8), size_t(500), size_t(999), size_t(1000), size_t(1002)}) {
    std::vector<uint8_t> other = base;
    other[at] = 8;
    EXPECT_FALSE(SameBytes(base, other)) << at;
  }
  EXPECT_FALSE(SameBytes(base, std::vector<uint8_t>(1002, 7))) << "a shorter file";
}

}  // namespace
