// The full console line that the runner starts for one command.
#pragma once

#include <string>

// Platform families as GetVersionEx reports them in dwPlatformId.
enum PlatformFamily : unsigned long {
  kPlatformWin32s = 0,
  kPlatformWindows9x = 1,
  kPlatformNt = 2,
};

// "cmd.exe /c " + command on the NT family, "command.com /c " + command on any other.
std::wstring FullCommandLine(unsigned long platformId, const std::wstring& commandLine);

// The interpreter's file name for the family ("cmd.exe" or "command.com").
std::wstring InterpreterName(unsigned long platformId);
