// Commands for the chosen phone, outside a read.
#pragma once

#include <string>

// Runs a command for the chosen phone (its output in the hidden output box);
// when the bridge says that phone is gone, it is forgotten and the command
// runs again for the phone that is there, as a read does. False when the
// runner refused it or the program is closing.
bool RunForChosenPhone(const std::wstring& commandLine, int stepCode);
