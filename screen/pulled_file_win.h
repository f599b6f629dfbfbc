// Reading the pulled screen file: compared with the bytes of the picture shown
// a piece at a time (the file of a still screen is never held in memory), or
// read whole into memory that is used again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Whether the file holds exactly `bytes`. The pieces are read into `piece`,
// whose memory is kept for the next call.
bool FileHoldsBytes(const std::wstring& path, const std::vector<uint8_t>& bytes, std::vector<uint8_t>& piece);

enum class WholeFile {
  Read,
  TooLarge,    // refused by its size before it was read, or its memory could not be had
  Unreadable,  // missing, empty or not read whole
};

// Reads the whole file into `bytes` in one call, unless `tooLarge` refuses its
// size: then nothing is read or allocated.
WholeFile ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& bytes,
                        const std::function<bool(uint64_t bytes)>& tooLarge);
