// The phone's more facts, as last asked, and their window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "phone/more_facts.h"

// Asks the phone for its more facts (one command through the runner) and
// keeps them; false when the runner refused or the program is closing. A
// phone that does not answer (gone, not allowed) leaves the facts kept before
// as they are, and the window says why.
bool AskMoreFacts(const std::wstring& phone);
// A read begins: the facts of the read before it are no longer this phone's.
void ForgetMoreFacts();
// Facts that a read found otherwise (a phone in its bootloader), kept as the
// asked ones are.
void KeepMoreFacts(std::vector<MoreFact> facts);

// The facts as last asked (empty before the first), and when the last read ended.
const std::vector<MoreFact>& KeptMoreFacts();
const std::wstring& KeptReadTime();
// Notes the end of a read ("2026-12-13 16:52:07", local time).
void NoteReadTime();

// The window of more facts while it is open, else null.
HWND MoreFactsWindow();

extern const wchar_t kMoreFactsTitle[];  // "更多信息"
