// The phone that the bridge's commands ask when several are attached: its
// serial goes to every command as ANDROID_SERIAL in the environment that the
// commands inherit (their command lines stay as they are).
#pragma once

#include <string>

// Chooses the phone by its serial; an empty serial chooses none again.
void ChoosePhone(const std::wstring& serial);

// The chosen serial, empty when none is chosen.
std::wstring ChosenPhone();
