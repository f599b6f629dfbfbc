#include "bridge/command_runner_win.h"

#include <algorithm>
#include <vector>

#include "bridge/command_line.h"
#include "bridge/output_decoder.h"
#include "bridge/message_pump_win.h"
#include "bridge/process_control_win.h"
#include "bridge/quitting_win.h"
#include "bridge/runner_gate_win.h"
#include "common/scoped_win.h"

DWORD commandTimeLimitMs = 60000;

namespace {

// What one run holds, closed on every path when the run ends.
struct RunRecords {
  SECURITY_ATTRIBUTES securityAttributes = {};
  STARTUPINFOW startupInfo = {};
  PROCESS_INFORMATION processInfo = {};
  ScopedHandle process;  // processInfo's handles, owned
  ScopedHandle thread;
  ScopedHandle pipeRead;
  ScopedHandle pipeWrite;
  ScopedHandle job;
  DWORD bytesAvailable = 0;  // of the last read or peek
  size_t bytesKept = 0;      // of this run's output
};

// Sleeps between two polls of a running command: the child's exit and window
// messages wake the runner at once; only pipe data wait for the next poll (the
// output box is hidden: nobody watches it fill). The sleep grows while nothing
// arrives and is short again once output flows; every wake-up is a round of
// calls that Wine serves through its server.
constexpr DWORD kFirstPollMs = 20;
constexpr DWORD kLongestPollMs = 500;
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
void ReadChunk(RunRecords& r, OutputDecoder& decoder, OutputDecoder::Update& pending) {
  std::vector<char> chunkBuffer(1024, 0);
  DWORD read = 0;
  if (!ReadFile(r.pipeRead.get(), chunkBuffer.data(), 1023, &read, nullptr)) read = 0;
  r.bytesAvailable = read;
  if (read == 0 || r.bytesKept >= kKeptOutputBytes) return;
  const DWORD kept = DWORD(std::min<size_t>(read, kKeptOutputBytes - r.bytesKept));
  r.bytesKept += kept;
  OutputDecoder::Update update = decoder.Feed(chunkBuffer.data(), kept);
  if (update.replaceAll) pending = update;
  else pending.text += update.text;
}

DWORD Peek(RunRecords& r) {
  DWORD available = 0;
  if (!PeekNamedPipe(r.pipeRead.get(), nullptr, 0, nullptr, &available, nullptr)) available = 0;
  r.bytesAvailable = available;
  return available;
}

// Reads the chunks that are waiting (up to 64 KiB) and shows them in one go:
// a flood of output is appended in large pieces instead of 1023 bytes at a time.
void ReadAvailable(RunRecords& r, HWND box, OutputDecoder& decoder) {
  OutputDecoder::Update pending;
  DWORD total = 0;
  do {
    ReadChunk(r, decoder, pending);
    total += r.bytesAvailable;
  } while (r.bytesAvailable != 0 && total < 65536 && Peek(r) != 0);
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

// Waits for the child, for the program's end, for the next poll, or (on a
// thread with windows) for a window message.
void WaitForActivity(HANDLE process, DWORD milliseconds, bool messages) {
  HANDLE events[2] = {process, QuittingEvent()};
  if (messages) MsgWaitForMultipleObjects(2, events, FALSE, milliseconds, QS_ALLINPUT);
  else WaitForMultipleObjects(2, events, FALSE, milliseconds);
}

// Starts the command line hidden, its output into the pipe's write end, in a
// job of its own: everything it starts can be ended with it.
bool StartChild(RunRecords& r, const std::wstring& commandLine) {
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
  r.process.reset(r.processInfo.hProcess);
  r.thread.reset(r.processInfo.hThread);
  if (r.job) AssignProcessToJobObject(r.job.get(), r.process.get());
  ResumeThread(r.thread.get());
  return true;
}

// Ends the child with everything it started.
void EndChild(const RunRecords& r) {
  if (!r.job || !TerminateJobObject(r.job.get(), 1)) EndProcessTree(r.processInfo.dwProcessId, r.process.get());
}

bool Run(const std::wstring& commandLine, HWND outputBox, HWND feedbackLabel, int stepCode,
         const std::function<void()>& beforeCompletion, bool& endedAtLimit) {
  RunRecords r;
  // a thread without windows (the automatic refresh's worker) has no messages
  // to keep flowing: it only waits
  const bool pump = ThreadHasWindows();
  auto pumpMessages = [pump] {
    if (pump) ProcessPendingEvents();
  };
  SendMessageW(outputBox, WM_SETTEXT, 0, LPARAM(L""));

  r.securityAttributes.nLength = sizeof(SECURITY_ATTRIBUTES);
  r.securityAttributes.lpSecurityDescriptor = nullptr;
  r.securityAttributes.bInheritHandle = TRUE;
  HANDLE pipeRead = nullptr, pipeWrite = nullptr;
  const bool piped = CreatePipe(&pipeRead, &pipeWrite, &r.securityAttributes, 0);
  const DWORD pipeError = piped ? 0 : GetLastError();
  r.pipeRead.reset(pipeRead);
  r.pipeWrite.reset(pipeWrite);
  if (piped) SetHandleInformation(pipeRead, HANDLE_FLAG_INHERIT, 0);  // only the write end goes to the child

  r.startupInfo.cb = sizeof(STARTUPINFOW);
  r.startupInfo.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  r.startupInfo.wShowWindow = SW_HIDE;
  r.startupInfo.hStdOutput = pipeWrite;
  r.startupInfo.hStdError = pipeWrite;
  pumpMessages();

  if (piped) r.job.reset(CreateJobObjectW(nullptr, nullptr));
  bool started = false;
  if (!piped) {
    ShowFailure(outputBox, L"the output pipe could not be made", pipeError);
  } else if (!(started = StartChild(r, commandLine))) {
    ShowFailure(outputBox, L"cmd.exe could not be started", GetLastError());
  }
  pumpMessages();
  // the child holds its own copy: the pipe ends when the child's writers end
  r.pipeWrite.reset();

  OutputDecoder decoder = NewDecoder();
  bool quit = false;
  if (started) {
    // the limit holds for a command that never stops printing too: it is
    // looked at on every pass
    const DWORD startTick = GetTickCount();
    auto pastLimit = [&] { return GetTickCount() - startTick >= commandTimeLimitMs; };
    DWORD pollMs = kFirstPollMs;
    for (;;) {
      const bool flowing = Peek(r) != 0;
      if (flowing) ReadAvailable(r, outputBox, decoder);
      else if (HasEnded(r.process.get())) break;
      if (Quitting()) {
        quit = true;
        EndChild(r);
        break;
      }
      if (pastLimit()) {
        endedAtLimit = true;
        EndChild(r);
        break;
      }
      if (flowing) {
        pollMs = kFirstPollMs;
      } else {
        WaitForActivity(r.process.get(), pollMs, pump);
        pollMs = pollMs * 2 < kLongestPollMs ? pollMs * 2 : kLongestPollMs;
      }
      pumpMessages();
    }
    // whatever the child wrote before it ended (a process it started may write
    // on: the limit ends that too)
    while (!quit && !pastLimit() && Peek(r) != 0) ReadAvailable(r, outputBox, decoder);
  }
  // the window is going: no completion is handled any more
  if (quit || Quitting()) return false;
  ShowUpdate(outputBox, decoder.Finish());
  if (beforeCompletion) beforeCompletion();
  if (Quitting()) return false;
  SendMessageW(feedbackLabel, kFeedbackMessage, WPARAM(stepCode), 0);
  return true;
}

}  // namespace

bool CommandRunner(const std::wstring& commandLine, HWND outputBox, HWND feedbackLabel, int stepCode,
                   const std::function<void()>& beforeCompletion, bool* endedAtLimit) {
  bool atLimit = false;
  if (endedAtLimit) *endedAtLimit = false;
  RunnerSession session;
  if (!session.acquired()) return false;
  const bool completed = Run(commandLine, outputBox, feedbackLabel, stepCode, beforeCompletion, atLimit);
  if (endedAtLimit) *endedAtLimit = atLimit;
  return completed;
}

std::wstring SystemFolder() {
  wchar_t buffer[MAX_PATH + 2] = {};
  UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
  std::wstring folder(buffer, n <= MAX_PATH ? n : 0);
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  return folder;
}
