// The program's settings file, config.ini beside the program.
#pragma once

#include <string>

std::wstring ConfigPath();

// Writes one value. A config.ini that the program creates is UTF-16 with a
// byte-order mark, so sections and keys read back the same on every system
// locale; a file that exists (perhaps ANSI, of an older version) is used as it
// is, and its other keys stay as they are. A folder that cannot be written
// only means the value holds for this run.
void WriteConfigValue(const wchar_t* section, const wchar_t* key, const std::wstring& value);
// Removes one key.
void RemoveConfigValue(const wchar_t* section, const wchar_t* key);
std::wstring ReadConfigValue(const wchar_t* section, const wchar_t* key, const wchar_t* fallback);
