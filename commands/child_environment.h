// The environment of one command's child: the program's own, with the phone
// that this command is for as ANDROID_SERIAL. Each command gets its phone this
// way; the program's own environment is never changed for it, so a command
// for one phone cannot change the phone of another that runs or comes later.
#pragma once

#include <string>

// `block` is an environment block as Windows gives it (strings "NAME=VALUE",
// each ending in a zero, the block in one more; nullptr: an empty one). The
// result is such a block, ready for CreateProcessW with
// CREATE_UNICODE_ENVIRONMENT: every variable of `block` but ANDROID_SERIAL
// (its name in any case), then ANDROID_SERIAL=serial in its sorted place when
// `serial` is not empty. A serial holding a zero is cut there (the block
// could not carry it). Entries with no name (the "=C:=C:\..." of each drive)
// stay first, as Windows keeps them.
std::wstring EnvironmentForPhone(const wchar_t* block, const std::wstring& serial);
