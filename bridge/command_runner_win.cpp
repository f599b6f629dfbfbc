#include "bridge/command_runner_win.h"

#include <algorithm>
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
size_t bytesKept = 0;  // of this run's output

// Sleeps between two polls of a running command: the child's exit and window
// messages wake the runner at once; only pipe data wait for the next poll. The
// sleep grows while nothing arrives and is short again once output flows.
constexpr DWORD kFirstPollMs = 10;
constexpr DWORD kLongestPollMs = 50;
// Output past this is read (so the command is never held up) and dropped.
constexpr size_t kKeptOutputBytes = 2 * 1024 * 1024;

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

// A line of the runner's own in the output box: why the command did not run.
// It holds "error", so the field it is judged for shows "未知".
void ShowFailure(HWND box, const wchar_t* what, DWORD errorCode) {
  const std::wstring line = std::wstring(L"error: ") + what + L" (" + std::to_wstring(errorCode) + L")\r\n";
  OutputDecoder::Update update;
  update.text.assign(line.begin(), line.end());
  ShowUpdate(box, update);
}

// Reads one chunk of at most 1023 bytes into the pending update; what is past
// the kept size is read and dropped.
void ReadChunk(OutputDecoder& decoder, OutputDecoder::Update& pending) {
  std::vector<char> chunkBuffer(1024, 0);
  DWORD read = 0;
  if (!ReadFile(pipeRead, chunkBuffer.data(), 1023, &read, nullptr)) read = 0;
  bytesAvailable = read;
  if (read == 0 || bytesKept >= kKeptOutputBytes) return;
  const DWORD kept = DWORD(std::min<size_t>(read, kKeptOutputBytes - bytesKept));
  bytesKept += kept;
  OutputDecoder::Update update = decoder.Feed(chunkBuffer.data(), kept);
  if (update.replaceAll) pending = update;
  else pending.text += update.text;
}

DWORD Peek() {
  DWORD available = 0;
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

bool HasEnded(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

// Waits for the child, for a window message, for the program's end, or for
// the next poll.
void WaitForActivity(HANDLE process, DWORD milliseconds) {
  HANDLE events[2] = {process, QuittingEvent()};
  MsgWaitForMultipleObjects(2, events, FALSE, milliseconds, QS_ALLINPUT);
}

// Starts the command line hidden, its output into the pipe's write end, in a
// job of its own: everything it starts can be ended with it.
bool StartChild(CommandRunnerRecords& r, const std::wstring& commandLine, HANDLE job) {
  const unsigned long platform = PlatformId();
  std::wstring fullLine = FullCommandLine(platform, commandLine);
  const std::wstring interpreter = InterpreterPath(platform);
  // The system folder as the current folder: "adb" can only be the installed
  // bridge, never a file beside the program or in the folder it was started from.
  const std::wstring folder = SystemFolder();
  r.processInfo = {};
  if (!CreateProcessW(interpreter.c_str(), &fullLine[0], nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                      folder.c_str(), &r.startupInfo, &r.processInfo))
    return false;
  if (job) AssignProcessToJobObject(job, r.processInfo.hProcess);
  ResumeThread(r.processInfo.hThread);
  return true;
}

// Ends the child with everything it started.
void EndChild(const PROCESS_INFORMATION& child, HANDLE job) {
  if (!job || !TerminateJobObject(job, 1)) EndProcessTree(child.dwProcessId, child.hProcess);
}

bool Run(const std::wstring& commandLine, HWND outputBox, HWND feedbackLabel, int stepCode,
         const std::function<void()>& beforeCompletion) {
  CommandRunnerRecords& r = *runnerRecords;
  SendMessageW(outputBox, WM_SETTEXT, 0, LPARAM(L""));
  bytesKept = 0;

  r.securityAttributes = {};
  r.securityAttributes.nLength = sizeof(SECURITY_ATTRIBUTES);
  r.securityAttributes.lpSecurityDescriptor = nullptr;
  r.securityAttributes.bInheritHandle = TRUE;
  pipeRead = pipeWrite = nullptr;
  const bool piped = CreatePipe(&pipeRead, &pipeWrite, &r.securityAttributes, 0);
  const DWORD pipeError = piped ? 0 : GetLastError();
  if (piped) SetHandleInformation(pipeRead, HANDLE_FLAG_INHERIT, 0);  // only the write end goes to the child

  r.startupInfo = {};
  r.startupInfo.cb = sizeof(STARTUPINFOW);
  r.startupInfo.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  r.startupInfo.wShowWindow = SW_HIDE;
  r.startupInfo.hStdOutput = pipeWrite;
  r.startupInfo.hStdError = pipeWrite;
  ProcessPendingEvents();

  HANDLE job = piped ? CreateJobObjectW(nullptr, nullptr) : nullptr;
  bool started = false;
  if (!piped) {
    ShowFailure(outputBox, L"the output pipe could not be made", pipeError);
  } else if (!(started = StartChild(r, commandLine, job))) {
    ShowFailure(outputBox, L"cmd.exe could not be started", GetLastError());
  }
  ProcessPendingEvents();
  if (pipeWrite) CloseHandle(pipeWrite);
  pipeWrite = nullptr;

  OutputDecoder decoder = NewDecoder();
  bool quit = false;
  if (started) {
    // the limit holds for a command that never stops printing too: it is
    // looked at on every pass
    const DWORD startTick = GetTickCount();
    auto pastLimit = [&] { return GetTickCount() - startTick >= commandTimeLimitMs; };
    DWORD pollMs = kFirstPollMs;
    for (;;) {
      const bool flowing = Peek() != 0;
      if (flowing) ReadAvailable(outputBox, decoder);
      else if (HasEnded(r.processInfo.hProcess)) break;
      if (Quitting()) {
        quit = true;
        EndChild(r.processInfo, job);
        break;
      }
      if (pastLimit()) {
        EndChild(r.processInfo, job);
        break;
      }
      if (flowing) {
        pollMs = kFirstPollMs;
      } else {
        WaitForActivity(r.processInfo.hProcess, pollMs);
        pollMs = pollMs * 2 < kLongestPollMs ? pollMs * 2 : kLongestPollMs;
      }
      ProcessPendingEvents();
    }
    // whatever the child wrote before it ended (a process it started may write
    // on: the limit ends that too)
    while (!quit && !pastLimit() && Peek() != 0) ReadAvailable(outputBox, decoder);
    CloseHandle(r.processInfo.hProcess);
    CloseHandle(r.processInfo.hThread);
  }
  if (job) CloseHandle(job);
  if (pipeRead) CloseHandle(pipeRead);
  pipeRead = nullptr;
  // the window is going: no completion is handled any more
  if (quit || Quitting()) return false;
  ShowUpdate(outputBox, decoder.Finish());
  if (beforeCompletion) beforeCompletion();
  if (Quitting()) return false;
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

bool CommandRunner(const std::wstring& commandLine, HWND outputBox, HWND feedbackLabel, int stepCode,
                   const std::function<void()>& beforeCompletion) {
  RunnerSession session;
  if (!session.acquired()) return false;
  CreateCommandRunnerRecords();
  return Run(commandLine, outputBox, feedbackLabel, stepCode, beforeCompletion);
}

void ProcessPendingEvents() {
  DispatchScope scope;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // the program ends: whatever runs stops, and the message loop gets it
      BeginQuitting();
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
  HANDLE quitting = QuittingEvent();
  for (;;) {
    ProcessPendingEvents();
    const DWORD elapsed = GetTickCount() - start;
    // a program that quits waits no more
    if (elapsed > DWORD(milliseconds) || Quitting()) break;
    MsgWaitForMultipleObjects(1, &quitting, FALSE, DWORD(milliseconds) - elapsed + 1, QS_ALLINPUT);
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
