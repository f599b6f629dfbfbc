// A console program that prints what the runner tests need:
//   emit bytes HEX [pause MS] [bytes HEX] ...   chunks of bytes, flushed one by one
//   emit repeat N                               N bytes of a repeating pattern
//   emit sleep MS [text]                        prints text (if any), then sleeps
//   emit hold MS                                starts a copy that keeps stdout open
//                                               for MS milliseconds, then exits at once
//   emit serve MS                               starts a copy that sleeps MS milliseconds
//                                               without waiting for it (as a client of the
//                                               bridge starts its server), prints "server
//                                               PID" (the copy's id), then never ends
//   emit spawn-cmd MS                           starts "cmd.exe /c emit sleep MS" and waits
//   emit flood                                  prints without end
//   emit exit N                                 prints "done" and exits with code N
//   emit console                                prints "console N": how many processes
//                                               share its console (0: it has none)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static void Put(const std::string& bytes) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

static std::string FromHex(const char* hex) {
  std::string out;
  for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
    char pair[3] = {hex[i], hex[i + 1], 0};
    out.push_back(char(strtol(pair, nullptr, 16)));
  }
  return out;
}

// Starts a copy of this program with these arguments; its process id, or 0.
static DWORD StartSelf(const std::wstring& args, bool wait) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = L"\"" + std::wstring(self) + L"\" " + args;
  STARTUPINFOW si = {sizeof(si)};
  PROCESS_INFORMATION pi;
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return 0;
  if (wait) WaitForSingleObject(pi.hProcess, INFINITE);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return pi.dwProcessId;
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string verb = argv[1];
  if (verb == "bytes") {
    for (int i = 1; i + 1 < argc; i += 2) {
      if (!strcmp(argv[i], "bytes")) Put(FromHex(argv[i + 1]));
      if (!strcmp(argv[i], "pause")) Sleep(atoi(argv[i + 1]));
    }
    return 0;
  }
  if (verb == "repeat" && argc > 2) {
    const long n = atol(argv[2]);
    std::string block;
    for (long i = 0; i < n; ++i) block.push_back(char('a' + i % 26));
    Put(block);
    return 0;
  }
  if (verb == "sleep" && argc > 2) {
    if (argc > 3) Put(argv[3]);
    Sleep(atoi(argv[2]));
    return 0;
  }
  if (verb == "hold" && argc > 2) {
    std::wstring ms(argv[2], argv[2] + strlen(argv[2]));
    return StartSelf(L"sleep " + ms, false) ? 0 : 1;
  }
  if (verb == "serve" && argc > 2) {
    std::wstring ms(argv[2], argv[2] + strlen(argv[2]));
    Put("server " + std::to_string(StartSelf(L"sleep " + ms, false)) + "\r\n");
    for (;;) Sleep(INFINITE);
  }
  if (verb == "flood") {
    const std::string line(1000, 'f');
    for (;;) Put(line + "\r\n");
  }
  if (verb == "console") {
    DWORD ids[16];
    Put("console " + std::to_string(GetConsoleProcessList(ids, 16)));
    return 0;
  }
  if (verb == "exit" && argc > 2) {
    Put("done");
    return atoi(argv[2]);
  }
  if (verb == "spawn-cmd" && argc > 2) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring ms(argv[2], argv[2] + strlen(argv[2]));
    std::wstring line = L"cmd.exe /c \"" + std::wstring(self) + L"\" sleep " + ms;
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi;
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 1;
    WaitForSingleObject(pi.hProcess, INFINITE);
    return 0;
  }
  return 2;
}
