// What a fuzz target makes of its bytes: text as the program gets it from a
// command, a few values cut out of one input, and the check that fails the
// run (a finding) when a property does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes as the output box shows them: through the program's own decoder
// (UTF-8 while they are valid UTF-8, else a two-byte code page of the fuzz
// targets' own, as GBK is), in one chunk.
std::wstring CommandText(const uint8_t* data, size_t size);

// The same bytes fed in the chunks that `cuts` gives (each cut a length,
// taken in turn, the rest in one chunk), as the runner's reads may split them.
std::wstring CommandTextInChunks(const uint8_t* data, size_t size, const std::vector<size_t>& cuts);

// The text split at every U+001F (unit separator): several values of one
// input, each any text.
std::vector<std::wstring> Fields(const std::wstring& text);

// Valid Unicode: every lone surrogate and U+0000 made U+FFFD (a value that a
// report writes as UTF-8 and a reader reads back).
std::wstring ValidText(std::wstring text);

// Ends the run as a finding (libFuzzer keeps the input) when `holds` is false.
void Check(bool holds, const char* property);
