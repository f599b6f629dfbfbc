// How the bootloader's bytes are shown to the user: its values as text of the
// window, and bytes that make no sense quoted in a reason.
#pragma once

#include <cstddef>
#include <string>

// The bytes as UTF-8 (which ASCII is): each byte that is no part of a valid
// sequence, and each control character, shows as U+FFFD; a tab as a blank.
std::wstring ShownText(const std::string& bytes);

// At most `limit` bytes for a reason: printable ASCII as it is, every other
// byte as \xNN, and "…" when bytes were left out.
std::wstring QuotedBytes(const std::string& bytes, size_t limit);

// Without leading and trailing blanks, tabs, CR and LF.
std::string TrimmedBytes(const std::string& bytes);
