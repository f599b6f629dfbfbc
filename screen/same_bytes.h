// Comparing two byte strings of a few megabytes (a pulled screen against the
// one shown) eight bytes at a time, in the program's own code: the C
// library's memcmp compares byte by byte on some systems.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

bool SameBytes(const uint8_t* a, const uint8_t* b, size_t n);
bool SameBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
