// Text that arrives in the system's ANSI code page (for example a file name in
// a config.ini written by an ANSI program), turned into UTF-16.
#pragma once

#include <string>

// MultiByteToWideChar with CP_ACP; empty for text that cannot be converted.
std::wstring ToWide(const std::string& ansi);
