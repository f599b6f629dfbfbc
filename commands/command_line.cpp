/*
 * Builds a command's console line, with the interpreter chosen by platform family and "/c"
 * between.
 */
#include "commands/command_line.h"

std::wstring InterpreterName(unsigned long platformId) {
  return platformId == kPlatformNt ? L"cmd.exe" : L"command.com";
}

std::wstring FullCommandLine(unsigned long platformId, const std::wstring& commandLine) {
  return InterpreterName(platformId) + L" /c " + commandLine;
}
