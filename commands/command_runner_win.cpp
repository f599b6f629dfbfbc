#include "commands/command_runner_win.h"

#include <algorithm>

#include "commands/child_environment.h"
#include "commands/command_job_win.h"
#include "commands/command_line.h"
#include "commands/message_pump_win.h"
#include "commands/output_decoder.h"
#include "commands/output_pipe_win.h"
#include "commands/process_control_win.h"
#include "commands/quitting_win.h"
#include "commands/runner_gate_win.h"
#include "commands/shared_console_win.h"
#include "commands/timeline_win.h"
#include "common/scoped_win.h"

DWORD commandTimeLimitMs = 60000;

namespace {

// What one run holds, closed on every path when the run ends.
struct RunRecords {
  SECURITY_ATTRIBUTES securityAttributes = {};  // of the pipe's write end, which the child inherits
  STARTUPINFOW startupInfo = {};
  PROCESS_INFORMATION processInfo = {};
  ScopedHandle process;  // processInfo's handles, owned
  ScopedHandle thread;
  OutputPipe output;     // the read end here, the write end for the child
  bool inJob = false;    // the interpreter is in the commands' job
  size_t bytesKept = 0;  // of this run's output
};

// A flood of output is shown in pieces of about this size.
constexpr size_t kShownPieceBytes = 64 * 1024;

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

// The output box during a run: emptied at the start, then only appended to.
// The box is hidden and nobody else writes to it while a run lasts, so the
// runner knows where its caret is without asking (from the automatic refresh's
// worker every message to the box is a round trip across threads): after an
// append the caret stands at the end of the text, where the next append goes,
// and the replacement scrolls it into view by itself.
struct OutputBox {
  HWND window;
  bool caretAtEnd = false;

  void Clear() {
    SendMessageW(window, WM_SETTEXT, 0, LPARAM(L""));
    caretAtEnd = true;  // (the caret of an empty box)
  }

  void Show(const OutputDecoder::Update& update) {
    const wchar_t* text = reinterpret_cast<const wchar_t*>(update.text.c_str());
    if (update.replaceAll) {
      SendMessageW(window, WM_SETTEXT, 0, LPARAM(text));
      caretAtEnd = false;  // new text puts the caret at its start
      return;
    }
    if (update.text.empty()) return;
    if (!caretAtEnd) {
      const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
      SendMessageW(window, EM_SETSEL, WPARAM(length), LPARAM(length));
      caretAtEnd = true;
    }
    SendMessageW(window, EM_REPLACESEL, FALSE, LPARAM(text));
  }

  // A line of the runner's own: why the command did not run. It holds
  // "error", so the field it is judged for shows "未知".
  void ShowFailure(const wchar_t* what, DWORD errorCode) {
    const std::wstring line = std::wstring(L"error: ") + what + L" (" + std::to_wstring(errorCode) + L")\r\n";
    OutputDecoder::Update update;
    update.text.assign(line.begin(), line.end());
    Show(update);
  }
};

// Takes the output that has arrived, fed to the decoder chunk by chunk as it
// was read, and shows it in one go; `inTime` stops a flood at the time limit.
// Returns the number of chunks taken.
int TakeOutput(RunRecords& r, OutputBox& box, OutputDecoder& decoder, const std::function<bool()>& inTime) {
  OutputDecoder::Update pending;
  size_t total = 0;
  int chunks = 0;
  r.output.TakeCompleted(
      [&](const char* bytes, DWORD count) {
        ++chunks;
        total += count;
        if (r.bytesKept >= kKeptOutputBytes) return;
        const DWORD kept = DWORD(std::min<size_t>(count, kKeptOutputBytes - r.bytesKept));
        r.bytesKept += kept;
        OutputDecoder::Update update = decoder.Feed(bytes, kept);
        if (update.replaceAll) pending = update;
        else pending.text += update.text;
      },
      [&] { return total < kShownPieceBytes && inTime(); });
  box.Show(pending);
  return chunks;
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

enum class Wake { kQuitting, kAbandoned, kChildEnded, kMessage, kOther };

// Sleeps until something needs the runner: the program's end, the work's
// abandonment, new output (or the pipe's end), the child's end, the time
// limit, or (on a thread with windows) a window message. Nothing is polled.
Wake WaitForActivity(const RunRecords& r, DWORD milliseconds, bool messages) {
  HANDLE events[4];
  DWORD count = 0;
  events[count++] = QuittingEvent();
  events[count++] = HeldWorkAbandonedEvent();
  if (!r.output.ended()) events[count++] = r.output.readEvent();
  events[count++] = r.process.get();
  // (messages that arrived since the last dispatch wake it: those before are
  // gone, and a paint that stays pending must not keep it awake)
  const DWORD woke = messages ? MsgWaitForMultipleObjects(count, events, FALSE, milliseconds, QS_ALLINPUT)
                              : WaitForMultipleObjects(count, events, FALSE, milliseconds);
  if (woke == WAIT_OBJECT_0) return Wake::kQuitting;
  if (woke == WAIT_OBJECT_0 + 1) return Wake::kAbandoned;
  // (a wait that fails would fail again at once: the run ends as if the child had)
  if (woke == WAIT_OBJECT_0 + count - 1 || woke == WAIT_FAILED) return Wake::kChildEnded;
  if (messages && woke == WAIT_OBJECT_0 + count) return Wake::kMessage;
  return Wake::kOther;
}

// Starts the command line hidden, its output into the pipe's write end, in the
// commands' job: everything it starts can be found and ended with it. The
// phone it is for goes to this child alone, in its own environment.
bool StartChild(RunRecords& r, const std::wstring& commandLine, const std::wstring& phone) {
  const unsigned long platform = PlatformId();
  std::wstring fullLine = FullCommandLine(platform, commandLine);
  const std::wstring interpreter = InterpreterPath(platform);
  // The bridge's folder as the current folder: "adb" can only be the installed
  // bridge, never a file beside the program or in the folder it was started from.
  const std::wstring folder = BridgeFolder();
  r.processInfo = {};
  // The interpreter and the bridge it runs use the program's console, which
  // has no window; where the program could not have one, CREATE_NO_WINDOW
  // makes them one that is never made visible, instead of a new console
  // window each. Their output goes to the pipe either way.
  const DWORD console = JoinSharedConsole() ? 0 : CREATE_NO_WINDOW;
  std::wstring environment;
  {
    EnvironmentStrings own;
    environment = EnvironmentForPhone(own.get(), phone);
  }
  if (!CreateProcessW(interpreter.c_str(), &fullLine[0], nullptr, nullptr, TRUE,
                      CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | console, &environment[0], folder.c_str(),
                      &r.startupInfo, &r.processInfo))
    return false;
  r.process.reset(r.processInfo.hProcess);
  r.thread.reset(r.processInfo.hThread);
  r.inJob = PutInCommandsJob(r.process.get());
  ResumeThread(r.thread.get());
  return true;
}

// Why a command is ended before its own end.
enum class Cut { kNone, kAtLimit, kAbandoned, kQuitting };

// Ends the child with everything it started, but the bridge's server.
void EndChild(const RunRecords& r) { EndCommand(r.processInfo.dwProcessId, r.process.get(), r.inJob); }

bool Run(const std::wstring& commandLine, const std::wstring& phone, HWND outputBox, HWND feedbackLabel, int stepCode,
         const std::function<void()>& beforeCompletion, bool& endedAtLimit) {
  NoteTimeline("begin", stepCode);
  RunRecords r;
  // a thread without windows (the automatic refresh's worker) has no messages
  // to keep flowing: it only waits
  const bool pump = ThreadHasWindows();
  auto pumpMessages = [pump] {
    if (pump) ProcessPendingEvents();
  };
  OutputBox box{outputBox};
  box.Clear();

  r.securityAttributes.nLength = sizeof(SECURITY_ATTRIBUTES);
  r.securityAttributes.lpSecurityDescriptor = nullptr;
  r.securityAttributes.bInheritHandle = TRUE;
  DWORD pipeError = 0;
  // only the write end goes to the child
  const bool piped = r.output.Open(r.securityAttributes, pipeError);

  r.startupInfo.cb = sizeof(STARTUPINFOW);
  r.startupInfo.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  r.startupInfo.wShowWindow = SW_HIDE;
  r.startupInfo.hStdOutput = r.output.writeEnd();
  r.startupInfo.hStdError = r.output.writeEnd();
  pumpMessages();

  bool started = false;
  if (HeldWorkAbandoned()) {
    // (abandoned while the pipe was made: nothing is started for it)
  } else if (!piped) {
    box.ShowFailure(L"the output pipe could not be made", pipeError);
  } else if (!(started = StartChild(r, commandLine, phone))) {
    box.ShowFailure(L"cmd.exe could not be started", GetLastError());
  } else {
    NoteTimeline("started", stepCode);
  }
  pumpMessages();
  // the child holds its own copy: the pipe ends when the child's writers end
  r.output.CloseWriteEnd();

  OutputDecoder decoder = NewDecoder();
  bool quit = false;
  if (started) {
    // the limit holds for a command that never stops printing too: it is
    // looked at on every pass
    const DWORD startTick = GetTickCount();
    bool sawOutput = false;
    auto timeLeft = [&]() -> DWORD {
      const DWORD elapsed = GetTickCount() - startTick;
      return elapsed >= commandTimeLimitMs ? 0 : commandTimeLimitMs - elapsed;
    };
    auto inTime = [&] { return timeLeft() != 0; };
    for (;;) {
      // output first: what the child wrote before its end is read before the
      // end is seen
      if (TakeOutput(r, box, decoder, inTime) != 0 && !sawOutput) {
        sawOutput = true;
        NoteTimeline("output", stepCode);
      }
      // Why the command is ended before its own end: the time limit, the
      // work's abandonment (its phone was unplugged) or the program's end.
      // Each ends it the same way, with what it started.
      Cut cut = inTime() ? Cut::kNone : Cut::kAtLimit;
      if (cut == Cut::kNone) {
        const Wake wake = WaitForActivity(r, timeLeft(), pump);
        if (wake == Wake::kQuitting) cut = Cut::kQuitting;
        if (wake == Wake::kAbandoned) cut = Cut::kAbandoned;
        if (wake == Wake::kChildEnded) {
          NoteTimeline("ended", stepCode);
          // whatever the child wrote before it ended (a process it started may
          // write on: the limit ends that too)
          auto take = [&] { return TakeOutput(r, box, decoder, inTime) != 0; };
          while (inTime() && (take() || (r.output.ReadHasCompleted() && take()))) {
          }
          break;
        }
      }
      if (cut != Cut::kNone) {
        endedAtLimit = cut == Cut::kAtLimit;
        quit = cut == Cut::kQuitting;
        EndChild(r);
        break;
      }
      pumpMessages();
    }
  }
  // the window is going, or the work was abandoned: no completion is handled
  if (quit || Quitting() || HeldWorkAbandoned()) return false;
  NoteTimeline("drained", stepCode);
  box.Show(decoder.Finish());
  if (beforeCompletion) beforeCompletion();
  if (Quitting() || HeldWorkAbandoned()) return false;
  SendMessageW(feedbackLabel, kFeedbackMessage, WPARAM(stepCode), 0);
  NoteTimeline("feedback", stepCode);
  return true;
}

}  // namespace

bool CommandRunner(const std::wstring& commandLine, const std::wstring& phone, HWND outputBox, HWND feedbackLabel,
                   int stepCode, const std::function<void()>& beforeCompletion, bool* endedAtLimit) {
  bool atLimit = false;
  if (endedAtLimit) *endedAtLimit = false;
  RunnerSession session;
  // (the holder's work was abandoned: it asks nothing more)
  if (!session.acquired() || HeldWorkAbandoned()) return false;
  const bool completed = Run(commandLine, phone, outputBox, feedbackLabel, stepCode, beforeCompletion, atLimit);
  if (endedAtLimit) *endedAtLimit = atLimit;
  NoteTimeline("end", stepCode);
  return completed;
}

namespace {

std::wstring WithBackslash(const wchar_t* buffer, UINT n) {
  std::wstring folder(buffer, n <= MAX_PATH ? n : 0);
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  return folder;
}

}  // namespace

std::wstring SystemFolder() {
  wchar_t buffer[MAX_PATH + 2] = {};
  return WithBackslash(buffer, GetSystemDirectoryW(buffer, MAX_PATH));
}

std::wstring BridgeFolder() {
  // (on 32-bit Windows there is no such folder, and the call fails)
  wchar_t buffer[MAX_PATH + 2] = {};
  const UINT n = GetSystemWow64DirectoryW(buffer, MAX_PATH);
  return n > 0 && n <= MAX_PATH ? WithBackslash(buffer, n) : SystemFolder();
}
