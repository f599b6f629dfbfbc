// Folders of the user and of the program.
#pragma once

#include <string>

// The user's desktop folder, ending in a backslash.
std::wstring DesktopFolder();

// The folder of the executable, ending in a backslash.
std::wstring ProgramFolder();
