// Benchmark (not a test) of the command runner under Wine:
//  1. the program's processor time while the runner waits 5 s on a command
//     (a busy poll would use a whole core);
//  2. the runner's wall time against running the same command line directly
//     (cmd.exe started and waited for, its output read to the end), runs
//     interleaved, medians.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/form_controls_win.h"
#include "commands/command_runner_win.h"

namespace {

HWND box = nullptr;
HWND label = nullptr;

double CpuSeconds() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

double Now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

// cmd.exe run the plain way: started with a pipe, read to the end, waited for.
void RunDirectly(const std::wstring& command) {
  SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
  HANDLE readEnd, writeEnd;
  CreatePipe(&readEnd, &writeEnd, &sa, 0);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si = {sizeof(si)};
  si.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  si.wShowWindow = SW_HIDE;
  si.hStdOutput = si.hStdError = writeEnd;
  std::wstring line = L"cmd.exe /c " + command;
  PROCESS_INFORMATION pi;
  CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(writeEnd);
  char buffer[4096];
  DWORD n;
  while (ReadFile(readEnd, buffer, sizeof(buffer), &n, nullptr) && n) {
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  CloseHandle(readEnd);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterFormControlClasses(instance);
  HWND host = CreateWindowExW(0, L"STATIC", L"bench", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              instance, nullptr);
  box = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL, 0, 0, 50, 50, host, nullptr,
                        instance, nullptr);
  label = CreateWindowExW(0, kLabelClass, L"", WS_CHILD, 0, 0, 1, 1, host, nullptr, instance, nullptr);
  const std::wstring emit = L"\"" EMIT_EXE L"\" ";

  const double cpu0 = CpuSeconds(), wall0 = Now();
  CommandRunner(emit + L"sleep 5000", L"", box, label, 1);
  const double cpu = CpuSeconds() - cpu0, wall = Now() - wall0;
  printf("runner waiting on a 5 s command: %.2f s wall, %.3f s processor time = %.2f%% (goal under 2%%)\n", wall,
         cpu, 100.0 * cpu / wall);

  const std::wstring command = emit + L"bytes 68656C6C6F0D0A pause 300 bytes 776F726C640D0A";
  std::vector<double> runner, direct;
  for (int i = 0; i < 15; ++i) {
    for (int side = 0; side < 2; ++side) {
      const bool runnerFirst = i % 2 == 0;
      const double t0 = Now();
      if ((side == 0) == runnerFirst) {
        CommandRunner(command, L"", box, label, 1);
        runner.push_back(Now() - t0);
      } else {
        RunDirectly(command);
        direct.push_back(Now() - t0);
      }
    }
  }
  const double a = Median(runner), b = Median(direct);
  printf("a 300 ms command, 15 runs each, interleaved: runner median %.1f ms, direct median %.1f ms, ratio %.3f "
         "(goal under 1.05)\n",
         a * 1000, b * 1000, a / b);
  DestroyWindow(host);
  return 0;
}
