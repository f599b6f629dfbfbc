// Reading the pulled screen file: compared with the bytes of the picture shown
// a piece at a time (the file of a still screen is never held in memory), or
// read whole into memory that is used again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whether the file holds exactly `bytes`. The pieces are read into `piece`,
// whose memory is kept for the next call.
bool FileHoldsBytes(const std::wstring& path, const std::vector<uint8_t>& bytes, std::vector<uint8_t>& piece);

// Reads the whole file into `bytes` in one call. False when it cannot be read,
// is empty or is larger than `maxBytes`.
bool ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& bytes, long long maxBytes);
