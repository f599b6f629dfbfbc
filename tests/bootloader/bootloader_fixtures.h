// The recorded answers and descriptors of tests/bootloader: the INFO lines of
// a phone's "getvar:all" (answers/NAME.txt, "#" lines and blank lines left
// out) and the bytes of a configuration descriptor (descriptors/NAME.hex, hex
// pairs, "#" to the end of a line a comment). A test fails when one is
// missing or empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::vector<std::string> AnswerLines(const std::string& name);
std::vector<uint8_t> DescriptorBytes(const std::string& name);

// A sentence of the program as UTF-8, for a failure's message.
std::string Utf8(const std::wstring& text);
