#include "bridge/command_runner_win.h"

#include <vector>

#include "bridge/command_line.h"
#include "bridge/output_decoder.h"
#include "bridge/process_control_win.h"
#include "bridge/runner_gate_win.h"

CommandRunnerRecords* runnerRecords = nullptr;
DWORD commandTimeLimitMs = 60000;

namespace {

// The runner's state for the run in progress (one run at a time).
HANDLE pipeRead = nullptr;
HANDLE pipeWrite = nullptr;
DWORD bytesAvailable = 0;
DWORD exitCode = 0;

// Sleeps between two polls of a running command: the child's exit and window
// messages wake the runner at once; only pipe data wait for the next poll. The
// sleep grows while nothing arrives and is short again once output flows.
constexpr DWORD kFirstPollMs = 10;
constexpr DWORD kLongestPollMs = 50;

std::u16string AnsiToUtf16(const std::string& bytes) {
  if (bytes.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0);
  std::u16string out(size_t(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), reinterpret_cast<wchar_t*>(&out[0]), n);
  return out;
}

OutputDecoder NewDecoder() {
  return OutputDecoder(AnsiToUtf16, [](unsigned char b) { return IsDBCSLeadByte(b) != 0; });
}

void ShowUpdate(HWND box, const OutputDecoder::Update& update) {
  const wchar_t* text = reinterpret_cast<const wchar_t*>(update.text.c_str());
  if (update.replaceAll) {
    SendMessageW(box, WM_SETTEXT, 0, LPARAM(text));
    return;
  }
  if (update.text.empty()) return;
  const LRESULT length = SendMessageW(box, WM_GETTEXTLENGTH, 0, 0);
  SendMessageW(box, EM_SETSEL, WPARAM(length), LPARAM(length));
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
  SendMessageW(box, EM_REPLACESEL, FALSE, LPARAM(text));
}

// Reads one chunk of at most 1023 bytes into the pending update.
void ReadChunk(OutputDecoder& decoder, OutputDecoder::Update& pending) {
  std::vector<char> chunkBuffer(1024, 0);
  DWORD read = 0;
  if (!ReadFile(pipeRead, chunkBuffer.data(), 1023, &read, nullptr)) read = 0;
  bytesAvailable = read;
  if (read == 0) return;
  OutputDecoder::Update update = decoder.Feed(chunkBuffer.data(), read);
  if (update.replaceAll) pending = update;
  else pending.text += update.text;
}

DWORD Peek() {
  DWORD available = bytesAvailable;
  if (!PeekNamedPipe(pipeRead, nullptr, 0, nullptr, &available, nullptr)) available = 0;
  bytesAvailable = available;
  return available;
}

// Reads the chunks that are waiting (up to 64 KiB) and shows them in one go:
// a flood of output is appended in large pieces instead of 1023 bytes at a time.
void ReadAvailable(HWND box, OutputDecoder& decoder) {
  OutputDecoder::Update pending;
  DWORD total = 0;
  do {
    ReadChunk(decoder, pending);
    total += bytesAvailable;
  } while (bytesAvailable != 0 && total < 65536 && Peek() != 0);
  ShowUpdate(box, pending);
}

std::wstring InterpreterPath(unsigned long platformId) {
  return SystemFolder() + InterpreterName(platformId);
}

unsigned long PlatformId() {
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExW(&info);
#pragma GCC diagnostic pop
  return info.dwPlatformId;
}

// Waits for the child, for a window message, or for the next poll.
void WaitForActivity(HANDLE process, DWORD milliseconds) {
  MsgWaitForMultipleObjects(1, &process, FALSE, milliseconds, QS_ALLINPUT);
}

bool Run(const std::wstring& commandLine, HWND outputBox, HWND feedbackLabel, int stepCode) {
  CommandRunnerRecords& r = *runnerRecords;
  SendMessageW(outputBox, WM_SETTEXT, 0, LPARAM(L""));

  r.securityAttributes = {};
  r.securityAttributes.nLength = sizeof(SECURITY_ATTRIBUTES);
  r.securityAttributes.lpSecurityDescriptor = nullptr;
  r.securityAttributes.bInheritHandle = TRUE;
  pipeRead = pipeWrite = nullptr;
  CreatePipe(&pipeRead, &pipeWrite, &r.securityAttributes, 0);
  // only the write end goes to the child
  SetHandleInformation(pipeRead, HANDLE_FLAG_INHERIT, 0);

  r.startupInfo = {};
  r.startupInfo.cb = sizeof(STARTUPINFOW);
  r.startupInfo.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  r.startupInfo.wShowWindow = SW_HIDE;
  r.startupInfo.hStdOutput = pipeWrite;
  r.startupInfo.hStdError = pipeWrite;
  ProcessPendingEvents();

  const unsigned long platform = PlatformId();
  std::wstring fullLine = FullCommandLine(platform, commandLine);
  const std::wstring interpreter = InterpreterPath(platform);
  // The system folder as the current folder: "adb" can only be the installed
  // bridge, never a file beside the program or in the folder it was started from.
  const std::wstring folder = SystemFolder();
  r.processInfo = {};
  const BOOL started = CreateProcessW(interpreter.c_str(), &fullLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                      folder.c_str(), &r.startupInfo, &r.processInfo);
  ProcessPendingEvents();
  CloseHandle(pipeWrite);
  pipeWrite = nullptr;

  OutputDecoder decoder = NewDecoder();
  if (started) {
    const DWORD startTick = GetTickCount();
    DWORD pollMs = kFirstPollMs;
    for (;;) {
      if (Peek() != 0) {
        ReadAvailable(outputBox, decoder);
        pollMs = kFirstPollMs;
      } else {
        GetExitCodeProcess(r.processInfo.hProcess, &exitCode);
        if (exitCode != STILL_ACTIVE) break;
        if (GetTickCount() - startTick >= commandTimeLimitMs) {
          EndProcessTree(r.processInfo.dwProcessId, r.processInfo.hProcess);
          break;
        }
        WaitForActivity(r.processInfo.hProcess, pollMs);
        pollMs = pollMs * 2 < kLongestPollMs ? pollMs * 2 : kLongestPollMs;
      }
      ProcessPendingEvents();
    }
    // whatever the child wrote before it ended
    while (Peek() != 0) ReadAvailable(outputBox, decoder);
    CloseHandle(r.processInfo.hProcess);
    CloseHandle(r.processInfo.hThread);
  }
  ShowUpdate(outputBox, decoder.Finish());
  CloseHandle(pipeRead);
  pipeRead = nullptr;
  SendMessageW(feedbackLabel, kCommandDoneMessage, WPARAM(stepCode), 0);
  return true;
}

}  // namespace

void CreateCommandRunnerRecords() {
  if (!runnerRecords) runnerRecords = new CommandRunnerRecords{};
}

void FreeCommandRunnerRecords() {
  // a worker may still be inside a run while the program ends
  if (RunnerBusy()) return;
  delete runnerRecords;
  runnerRecords = nullptr;
}

bool CommandRunner(const std::wstring& commandLine, HWND outputBox, HWND feedbackLabel, int stepCode) {
  RunnerSession session;
  if (!session.acquired()) return false;
  CreateCommandRunnerRecords();
  return Run(commandLine, outputBox, feedbackLabel, stepCode);
}

void ProcessPendingEvents() {
  DispatchScope scope;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // leave it for the message loop
      PostQuitMessage(int(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void WaitPumping(int milliseconds) {
  if (milliseconds <= 0) return;
  const DWORD start = GetTickCount();
  for (;;) {
    ProcessPendingEvents();
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed > DWORD(milliseconds)) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(milliseconds) - elapsed + 1, QS_ALLINPUT);
  }
  ProcessPendingEvents();
}

std::wstring SystemFolder() {
  wchar_t buffer[MAX_PATH + 2] = {};
  UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
  std::wstring folder(buffer, n <= MAX_PATH ? n : 0);
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  return folder;
}
