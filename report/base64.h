// Base64 (the standard alphabet, padded with "="), as data: URIs carry bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The base64 text of `size` bytes at `data`, without line breaks.
std::string Base64Encode(const uint8_t* data, size_t size);
