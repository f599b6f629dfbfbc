#include "commands/shared_console_win.h"

#include <windows.h>

#include <mutex>

#include "commands/command_runner_win.h"
#include "common/scoped_win.h"

namespace {

// The console is for the commands alone: the events it would send (Ctrl+C,
// Ctrl+Break, its close, the session's end) are not the program's business;
// the window's own messages tell it when to end.
BOOL WINAPI IgnoreConsoleEvents(DWORD) { return TRUE; }

// The console's maker: an interpreter with no window of its own that waits for
// its input, a pipe that this program holds. Once the program has joined its
// console, the pipe's end lets it go; the console stays for the program.
bool MakeAndJoin() {
  // the console it has already (a console program, as the tests are) is
  // shared: asked to join a console once more, a program that has one is
  // refused as such
  if (!AttachConsole(GetCurrentProcessId()) && GetLastError() == ERROR_ACCESS_DENIED) return true;
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  ScopedHandle input, feed;
  if (!CreatePipe(input.out(), feed.out(), &inherit, 0)) return false;
  SetHandleInformation(feed.get(), HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = input.get();
  const std::wstring interpreter = SystemFolder() + L"cmd.exe";
  std::wstring line = L"cmd.exe /d /q /c pause";
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(interpreter.c_str(), &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      SystemFolder().c_str(), &startup, &info))
    return false;
  ScopedHandle process(info.hProcess), thread(info.hThread);
  input.reset();
  // its console is made while it starts: joined as soon as it is there, for
  // as long as the maker waits (it ends only when its input does)
  bool joined = false;
  const DWORD start = GetTickCount();
  while (!(joined = AttachConsole(info.dwProcessId) != FALSE) && GetTickCount() - start < 5000 &&
         WaitForSingleObject(process.get(), 2) == WAIT_TIMEOUT) {
  }
  if (joined) SetConsoleCtrlHandler(IgnoreConsoleEvents, TRUE);
  feed.reset();
  if (WaitForSingleObject(process.get(), 1000) == WAIT_TIMEOUT) TerminateProcess(process.get(), 0);
  return joined;
}

}  // namespace

bool JoinSharedConsole() {
  static std::once_flag once;
  static bool joined = false;
  std::call_once(once, [] { joined = MakeAndJoin(); });
  return joined;
}
