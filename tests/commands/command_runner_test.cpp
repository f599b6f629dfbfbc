// The runner with real cmd.exe children: what reaches the output box, when the
// completion arrives, and that runs never overlap.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/form_controls_win.h"
#include "commands/command_job_win.h"
#include "commands/command_runner_win.h"
#include "commands/message_pump_win.h"
#include "commands/process_control_win.h"
#include "commands/quitting_win.h"
#include "commands/runner_gate_win.h"
#include "commands/timeline_win.h"

namespace {

struct Completion {
  int stepCode;
  std::wstring box;  // the output box at the moment the completion arrived
  DWORD thread;
};

HWND outputBox = nullptr;
HWND label = nullptr;
std::vector<Completion> completions;

int RecordCompletion(int stepCode, int) {
  completions.push_back({stepCode, GetControlText(outputBox), GetCurrentThreadId()});
  return 0;
}

std::wstring Emit(const std::wstring& args) { return L"\"" EMIT_EXE L"\" " + args; }

int CountProcesses(const wchar_t* name, DWORD parent = 0) {
  int n = 0;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W e = {sizeof(e)};
  for (BOOL more = Process32FirstW(snap, &e); more; more = Process32NextW(snap, &e))
    if (!lstrcmpiW(e.szExeFile, name) && (parent == 0 || e.th32ParentProcessID == parent)) ++n;
  CloseHandle(snap);
  return n;
}

// How many processes run the program file at `path`.
int CountRunning(const std::wstring& path) {
  int n = 0;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W e = {sizeof(e)};
  for (BOOL more = Process32FirstW(snap, &e); more; more = Process32NextW(snap, &e)) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, e.th32ProcessID);
    if (!process) continue;
    wchar_t image[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (QueryFullProcessImageNameW(process, 0, image, &size) && !lstrcmpiW(image, path.c_str())) ++n;
    CloseHandle(process);
  }
  CloseHandle(snap);
  return n;
}

// The id of a process `name` that `parent` started; 0 when there is none.
DWORD ProcessId(const wchar_t* name, DWORD parent) {
  DWORD id = 0;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W e = {sizeof(e)};
  for (BOOL more = Process32FirstW(snap, &e); more; more = Process32NextW(snap, &e))
    if (!lstrcmpiW(e.szExeFile, name) && e.th32ParentProcessID == parent) id = e.th32ProcessID;
  CloseHandle(snap);
  return id;
}

PROCESS_INFORMATION Start(std::wstring line) {
  STARTUPINFOW si = {sizeof(si)};
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION pi = {};
  CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  return pi;
}

// Waits for a handle while the window's messages keep flowing.
void WaitPumpingFor(HANDLE h) {
  while (MsgWaitForMultipleObjects(1, &h, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
    ProcessPendingEvents();
}

// Ends a copy of the test program with the case's result. The copy reports
// nothing itself, so its failures are written where the starter shows them.
void ExitWithFailuresShown() {
  const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < result->total_part_count(); ++i) {
    const testing::TestPartResult& part = result->GetTestPartResult(i);
    if (part.failed())
      std::fprintf(stderr, "%s:%d: Failure\n%s\n", part.file_name() ? part.file_name() : "?", part.line_number(),
                   part.message());
  }
  std::fflush(stderr);
  std::exit(result->Failed() ? 1 : 0);
}

// Runs `body` in a fresh copy of this test program, for what a process does
// once and for good (it joins its console, it quits): the cases before and
// after it in one run of the program then find the process as it was.
void InOwnProcess(const std::function<void()>& body) {
  EXPECT_EXIT(
      {
        body();
        ExitWithFailuresShown();
      },
      testing::ExitedWithCode(0), "");
}

class CommandRunnerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterFormControlClasses(instance);
    host_ = CreateWindowExW(0, L"STATIC", L"runner host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                            instance, nullptr);
    outputBox = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 0, 0, 100, 50, host_, nullptr,
                                instance, nullptr);
    SendMessageW(outputBox, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    label = CreateWindowExW(0, kLabelClass, L"", WS_CHILD, 0, 0, 10, 10, host_, nullptr, instance, nullptr);
    SetLabelFeedbackHandler(label, RecordCompletion);
  }
  static void TearDownTestSuite() { DestroyWindow(host_); }
  void SetUp() override {
    completions.clear();
    commandTimeLimitMs = 60000;
  }
  static bool Run(const std::wstring& command, int step) { return CommandRunner(command, L"", outputBox, label, step); }
  static HWND host_;
};
HWND CommandRunnerTest::host_ = nullptr;

// Each command's phone reaches that command's child alone: the program's own
// environment is never changed for it (a value of the program's, even one the
// user started it with, never names a command's phone).
TEST_F(CommandRunnerTest, EachCommandsPhoneIsInItsOwnEnvironment) {
  ASSERT_TRUE(SetEnvironmentVariableW(L"ANDROID_SERIAL", L"from-the-user"));
  ASSERT_TRUE(CommandRunner(L"echo [%ANDROID_SERIAL%]", L"emulator-5556", outputBox, label, 1));
  ASSERT_TRUE(Run(L"echo [%ANDROID_SERIAL%]", 2));
  ASSERT_TRUE(CommandRunner(L"echo [%ANDROID_SERIAL%]", L"127.0.0.1:5555", outputBox, label, 3));
  wchar_t own[64] = {};
  EXPECT_EQ(GetEnvironmentVariableW(L"ANDROID_SERIAL", own, 64), 13u);
  EXPECT_STREQ(own, L"from-the-user");
  SetEnvironmentVariableW(L"ANDROID_SERIAL", nullptr);
  ASSERT_EQ(completions.size(), 3u);
  EXPECT_EQ(completions[0].box, L"[emulator-5556]\r\n");
  EXPECT_EQ(completions[1].box, L"[%ANDROID_SERIAL%]\r\n");
  EXPECT_EQ(completions[2].box, L"[127.0.0.1:5555]\r\n");
}

// A program without a console (the real one is a windowed program) joins one
// without a window at its first command, and every command's interpreter and
// what it starts share it: no console is made for each of them.
TEST_F(CommandRunnerTest, CommandsShareTheProgramsConsoleWithoutAWindow) {
  InOwnProcess([] {
    FreeConsole();  // this test program's own: now it is started as the program is
    ASSERT_TRUE(Run(Emit(L"console"), 1));
    ASSERT_TRUE(Run(L"cmd /c " + Emit(L"console"), 2));
    ASSERT_EQ(completions.size(), 2u);
    DWORD ids[16];
    EXPECT_GE(GetConsoleProcessList(ids, 16), 1u);  // this program is on it
    EXPECT_EQ(GetConsoleWindow(), nullptr);
    // on the command's console: this program, the interpreter(s) and emit
    EXPECT_EQ(completions[0].box, L"console 3");
    EXPECT_EQ(completions[1].box, L"console 4");
  });
}

TEST_F(CommandRunnerTest, ACommandThatEndsInTimeIsNotReportedAtTheLimit) {
  bool endedAtLimit = true;
  ASSERT_TRUE(CommandRunner(L"echo quick", L"", outputBox, label, 1, {}, &endedAtLimit));
  EXPECT_FALSE(endedAtLimit);
}

TEST_F(CommandRunnerTest, BoxHoldsTheOutputWhenTheCompletionArrives) {
  struct Case {
    std::wstring command;
    std::wstring box;
  };
  const std::vector<Case> cases = {
      {L"rem", L""},
      {L"echo model X1", L"model X1\r\n"},
      {Emit(L"bytes 6869"), L"hi"},                                         // written right before exit
      {Emit(L"bytes 61620063 pause 300 bytes 6465"), L"abde"},             // a zero byte ends its chunk
      {Emit(L"bytes 61E4B8 pause 300 bytes AD62"), L"a\u4E2Db"},           // UTF-8 split across chunks
  };
  int step = 1;
  for (const Case& c : cases) {
    completions.clear();
    ASSERT_TRUE(Run(c.command, step));
    ASSERT_EQ(completions.size(), 1u) << c.command;
    EXPECT_EQ(completions[0].stepCode, step) << c.command;
    EXPECT_EQ(completions[0].box, c.box) << c.command;
    ++step;
  }
}

TEST_F(CommandRunnerTest, CommandsRunInTheBridgesFolder) {
  // so "adb" is the installed bridge, never a file where the program was started
  std::wstring folder = BridgeFolder();
  folder.pop_back();  // cd prints it without the last backslash
  ASSERT_TRUE(Run(L"cd", 5));
  ASSERT_EQ(completions.size(), 1u);
  auto upper = [](std::wstring s) {
    CharUpperBuffW(&s[0], DWORD(s.size()));
    return s;
  };
  EXPECT_EQ(upper(completions[0].box), upper(folder + L"\r\n"));
}

// The bridge is a 32-bit program: its folder is where a 32-bit program's
// "system32" leads, also for the 64-bit build (SysWOW64 on 64-bit Windows).
TEST(BridgeFolder, IsTheSystemFolderOfThirtyTwoBitPrograms) {
  auto upper = [](std::wstring s) {
    CharUpperBuffW(&s[0], DWORD(s.size()));
    return s;
  };
  wchar_t windows[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  const std::wstring bridge = upper(BridgeFolder()), system = upper(SystemFolder()), home = upper(windows);
  ASSERT_EQ(bridge.back(), L'\\');
  EXPECT_EQ(system, home + L"\\SYSTEM32\\");
  BOOL wow64 = FALSE;
  IsWow64Process(GetCurrentProcess(), &wow64);
  // the 64-bit build, or the 32-bit one on 64-bit Windows: SysWOW64; the
  // 32-bit build on 32-bit Windows: System32, where there is no other
  if (sizeof(void*) == 8 || wow64) EXPECT_EQ(bridge, home + L"\\SYSWOW64\\");
  else EXPECT_EQ(bridge, home + L"\\SYSTEM32\\");
  EXPECT_NE(GetFileAttributesW(bridge.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Output that turns out not to be UTF-8 is shown again in the ANSI code page,
// and what arrives after that is appended at the end.
TEST_F(CommandRunnerTest, OutputThatIsNotUtf8IsShownInTheAnsiCodePage) {
  struct Case {
    const wchar_t* args;
    const char* ansi;
  };
  const Case cases[] = {
      {L"bytes 6F6B20C4E3BAC3", "ok \xC4\xE3\xBA\xC3"},
      {L"bytes 6F6B pause 300 bytes C4E3 pause 300 bytes 2121", "ok\xC4\xE3!!"},
  };
  for (const Case& c : cases) {
    completions.clear();
    ASSERT_TRUE(Run(Emit(c.args), 3));
    wchar_t expected[16] = {};
    MultiByteToWideChar(CP_ACP, 0, c.ansi, -1, expected, 16);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].box, expected) << c.args;
  }
}

TEST_F(CommandRunnerTest, AMebibyteArrivesWhole) {
  ASSERT_TRUE(Run(Emit(L"repeat 1048576"), 7));
  ASSERT_EQ(completions.size(), 1u);
  const std::wstring& box = completions[0].box;
  ASSERT_EQ(box.size(), 1048576u);
  for (size_t i = 0; i < box.size(); i += 4099) ASSERT_EQ(box[i], wchar_t(L'a' + i % 26)) << i;
}

TEST_F(CommandRunnerTest, CompletesWhenABackgroundProcessStillHoldsThePipe) {
  const DWORD start = GetTickCount();
  ASSERT_TRUE(Run(Emit(L"hold 8000"), 4));
  EXPECT_LT(GetTickCount() - start, 5000u);
  ASSERT_EQ(completions.size(), 1u);
}

TEST_F(CommandRunnerTest, KeptOutputEndsAtTwoMebibytes) {
  ASSERT_TRUE(Run(Emit(L"repeat 3145728"), 7));  // 3 MiB
  ASSERT_EQ(completions.size(), 1u);
  const std::wstring& box = completions[0].box;
  ASSERT_EQ(box.size(), 2u * 1024 * 1024);
  EXPECT_EQ(box.back(), wchar_t(L'a' + (2 * 1024 * 1024 - 1) % 26));
}

TEST_F(CommandRunnerTest, ExitCode259IsAnEndLikeAnyOther) {
  // STILL_ACTIVE as a real exit code: the process has ended all the same
  const DWORD start = GetTickCount();
  ASSERT_TRUE(Run(Emit(L"exit 259"), 6));
  EXPECT_LT(GetTickCount() - start, 10000u);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].box, L"done");
}

// A command past the limit is ended with what it started: one that waits, and
// one that never stops printing (the limit is looked at on every pass).
TEST_F(CommandRunnerTest, ACommandPastTheTimeLimitIsEndedWithWhatItStarted) {
  struct Case {
    std::wstring command;
    std::wstring boxStart;
  };
  for (const Case& c : {Case{Emit(L"sleep 30000 partial"), L"partial"}, Case{Emit(L"flood"), L"ffff"}}) {
    completions.clear();
    commandTimeLimitMs = 1500;
    const DWORD start = GetTickCount();
    bool endedAtLimit = false;
    ASSERT_TRUE(CommandRunner(c.command, L"", outputBox, label, 4, {}, &endedAtLimit));
    EXPECT_LT(GetTickCount() - start, 15000u) << c.command;
    EXPECT_TRUE(endedAtLimit) << c.command;
    ASSERT_EQ(completions.size(), 1u) << c.command;
    EXPECT_EQ(completions[0].box.substr(0, c.boxStart.size()), c.boxStart) << c.command;
    // (termination completes asynchronously)
    for (int i = 0; i < 100 && CountProcesses(L"emit.exe") != 0; ++i) Sleep(20);
    EXPECT_EQ(CountProcesses(L"emit.exe"), 0) << c.command;
  }
}

// A client of the bridge that hangs past the limit is ended; the server that
// it started serves the commands after it and ends only with the program.
TEST_F(CommandRunnerTest, TheLimitEndsAHungClientButNotTheServerItStarted) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"runner-bridge-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring bridge = folder + L"\\adb.exe";
  ASSERT_TRUE(CopyFileW(EMIT_EXE, bridge.c_str(), FALSE));
  commandTimeLimitMs = 1500;
  bool endedAtLimit = false;
  ASSERT_TRUE(CommandRunner(L"\"" + bridge + L"\" serve 60000", L"", outputBox, label, 4, {}, &endedAtLimit));
  EXPECT_TRUE(endedAtLimit);
  // the client (started by the interpreter) goes, its server stays: the one
  // left is the server that the client named, not the client
  DWORD server = 0;
  ASSERT_EQ(swscanf(GetControlText(outputBox).c_str(), L"server %lu", &server), 1) << GetControlText(outputBox);
  for (int i = 0; i < 100 && CountRunning(bridge) != 1; ++i) Sleep(20);
  EXPECT_EQ(CountRunning(bridge), 1);
  HANDLE serverProcess = OpenProcess(SYNCHRONIZE, FALSE, server);
  ASSERT_NE(serverProcess, nullptr) << "the server " << server << " was ended";
  EXPECT_EQ(WaitForSingleObject(serverProcess, 0), DWORD(WAIT_TIMEOUT)) << "the server was ended";
  EXPECT_EQ(CountProcesses(L"cmd.exe", GetCurrentProcessId()), 0);
  EndEveryCommand();
  EXPECT_EQ(WaitForSingleObject(serverProcess, 5000), DWORD(WAIT_OBJECT_0)) << "the server outlived the program's end";
  CloseHandle(serverProcess);
  for (int i = 0; i < 100 && CountRunning(bridge) != 0; ++i) Sleep(20);
  EXPECT_EQ(CountRunning(bridge), 0);
  DeleteFileW(bridge.c_str());
  RemoveDirectoryW(folder.c_str());
}

// Abandoned work (its phone was unplugged) ends the command running for it as
// the limit ends one: the hung client with the interpreter, never the server it
// started. The run returns at once without its completion, every run that
// the holder asks for after it is refused, and the runner's next holder runs
// as before. Abandoned from a handler dispatched inside the run's own pump (a
// read on the window's thread), and from the window's thread while a worker
// runs the command (the automatic refresh).
void CALLBACK AbandonOnceTheServerRuns(HWND w, UINT, UINT_PTR id, DWORD) {
  if (GetControlText(outputBox).rfind(L"server ", 0) != 0) return;
  KillTimer(w, id);
  AbandonHeldWork();
}

struct HeldWork {
  std::wstring command;
  bool ran = true, atLimit = true, abandoned = false, askedMore = true;
  DWORD ms = 0;
};

DWORD WINAPI DoHeldWork(LPVOID work) {
  HeldWork& w = *static_cast<HeldWork*>(work);
  RunnerSession session;
  if (!session.acquired()) return 1;
  const DWORD start = GetTickCount();
  w.ran = CommandRunner(w.command, L"", outputBox, label, 4, {}, &w.atLimit);
  w.ms = GetTickCount() - start;
  w.abandoned = HeldWorkAbandoned();
  w.askedMore = CommandRunner(Emit(L"bytes 6D6F7265"), L"", outputBox, label, 5);
  return 0;
}

TEST_F(CommandRunnerTest, AbandonedWorkEndsItsCommandAsTheLimitDoesAndAsksNothingMore) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"runner-abandon-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring bridge = folder + L"\\adb.exe";
  ASSERT_TRUE(CopyFileW(EMIT_EXE, bridge.c_str(), FALSE));
  for (const bool onWorker : {false, true}) {
    SCOPED_TRACE(onWorker ? "a worker's command, abandoned from the window's thread"
                          : "abandoned inside the command's own pump");
    completions.clear();
    HeldWork work;
    work.command = L"\"" + bridge + L"\" serve 60000";
    if (onWorker) {
      HANDLE worker = CreateThread(nullptr, 0, DoHeldWork, &work, 0, nullptr);
      ASSERT_NE(worker, nullptr);
      // (the worker's output reaches the box through this thread's messages)
      const DWORD start = GetTickCount();
      while (GetControlText(outputBox).rfind(L"server ", 0) != 0 && GetTickCount() - start < 20000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        ProcessPendingEvents();
      }
      AbandonHeldWork();
      WaitPumpingFor(worker);
      CloseHandle(worker);
    } else {
      SetTimer(host_, 1, 50, AbandonOnceTheServerRuns);
      DoHeldWork(&work);
      KillTimer(host_, 1);
    }
    EXPECT_FALSE(work.ran);
    EXPECT_LT(work.ms, 10000u) << "the command ran on towards its limit";
    EXPECT_FALSE(work.atLimit);
    EXPECT_TRUE(work.abandoned);
    EXPECT_FALSE(work.askedMore);
    EXPECT_TRUE(completions.empty()) << "a completion came: " << completions[0].stepCode;
    EXPECT_FALSE(HeldWorkAbandoned()) << "the runner is free again, its next work is its own";
    // the client and its interpreter go, the server that it started stays
    DWORD server = 0;
    ASSERT_EQ(swscanf(GetControlText(outputBox).c_str(), L"server %lu", &server), 1) << GetControlText(outputBox);
    for (int i = 0; i < 100 && CountRunning(bridge) != 1; ++i) Sleep(20);
    EXPECT_EQ(CountRunning(bridge), 1);
    HANDLE serverProcess = OpenProcess(SYNCHRONIZE, FALSE, server);
    ASSERT_NE(serverProcess, nullptr) << "the server " << server << " was ended";
    EXPECT_EQ(WaitForSingleObject(serverProcess, 0), DWORD(WAIT_TIMEOUT)) << "the server was ended";
    EXPECT_EQ(CountProcesses(L"cmd.exe", GetCurrentProcessId()), 0);
    ASSERT_TRUE(Run(Emit(L"bytes 6E657874"), 6));
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].box, L"next");
    EndEveryCommand();
    EXPECT_EQ(WaitForSingleObject(serverProcess, 5000), DWORD(WAIT_OBJECT_0));
    CloseHandle(serverProcess);
    for (int i = 0; i < 100 && CountRunning(bridge) != 0; ++i) Sleep(20);
  }
  // with the runner free there is no work to abandon
  AbandonHeldWork();
  EXPECT_FALSE(HeldWorkAbandoned());
  ASSERT_TRUE(Run(Emit(L"bytes 6C617374"), 7));
  DeleteFileW(bridge.c_str());
  RemoveDirectoryW(folder.c_str());
}

// A request that arrives from a message dispatched inside a run is refused.
int nestedResult = 0;  // 1 ran, 2 refused
LRESULT CALLBACK NestedRequestProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_APP) nestedResult = CommandRunner(L"echo nested", L"", outputBox, label, 2) ? 1 : 2;
  return DefWindowProcW(w, msg, wp, lp);
}

TEST_F(CommandRunnerTest, ARequestNestedInARunIsRefused) {
  HWND other = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(other, GWLP_WNDPROC, LONG_PTR(NestedRequestProc));
  nestedResult = 0;
  PostMessageW(other, WM_APP, 0, 0);  // dispatched while the first command runs
  ASSERT_TRUE(Run(Emit(L"sleep 800 first"), 1));
  EXPECT_EQ(nestedResult, 2);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].stepCode, 1);
  EXPECT_EQ(completions[0].box, L"first");
  DestroyWindow(other);
}

DWORD WINAPI SecondRequest(LPVOID) {
  while (!RunnerBusy()) Sleep(5);
  return CommandRunner(Emit(L"bytes 7365636F6E64"), L"", outputBox, label, 2) ? 0 : 1;
}

TEST_F(CommandRunnerTest, ARequestFromAnotherThreadWaitsForTheRunningCommand) {
  HANDLE worker = CreateThread(nullptr, 0, SecondRequest, nullptr, 0, nullptr);
  ASSERT_TRUE(Run(Emit(L"sleep 800 first"), 1));
  WaitPumpingFor(worker);
  DWORD code = 9;
  GetExitCodeThread(worker, &code);
  CloseHandle(worker);
  EXPECT_EQ(code, 0u);
  ASSERT_EQ(completions.size(), 2u);
  EXPECT_EQ(completions[0].stepCode, 1);
  EXPECT_EQ(completions[0].box, L"first");
  EXPECT_EQ(completions[1].stepCode, 2);
  EXPECT_EQ(completions[1].box, L"second");
  // the completion of the worker's run is handled on the window's thread
  EXPECT_EQ(completions[1].thread, GetCurrentThreadId());
}

// The calling thread's processor time, in milliseconds.
double ThreadMilliseconds() {
  FILETIME created, ended, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
  auto ms = [](const FILETIME& t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e4; };
  return ms(kernel) + ms(user);
}

DWORD WINAPI QuietRunOnAWorker(LPVOID spent) {
  const double before = ThreadMilliseconds();
  const bool ran = CommandRunner(Emit(L"sleep 1500 quiet"), L"", outputBox, label, 5);
  *static_cast<double*>(spent) = ThreadMilliseconds() - before;
  return ran ? 0 : 1;
}

// A command that says nothing for a while costs the runner next to no
// processor time, on the window's thread and on a worker: it sleeps until
// something happens (a loop that polled would use the whole 1.5 s).
TEST_F(CommandRunnerTest, TheRunnerSleepsWhileACommandIsQuiet) {
  const double before = ThreadMilliseconds();
  ASSERT_TRUE(Run(Emit(L"sleep 1500 quiet"), 4));
  EXPECT_LT(ThreadMilliseconds() - before, 150.0) << "on the window's thread";

  double spent = -1;
  HANDLE worker = CreateThread(nullptr, 0, QuietRunOnAWorker, &spent, 0, nullptr);
  WaitPumpingFor(worker);
  CloseHandle(worker);
  EXPECT_GE(spent, 0.0);
  EXPECT_LT(spent, 150.0) << "on a worker";
  ASSERT_EQ(completions.size(), 2u);
  EXPECT_EQ(completions[1].box, L"quiet");
}

// The program is closing while a command hangs: the run ends at once, its
// processes are ended, no completion is handled, and no run starts after it.
// (Quitting is for good: the case runs in a process of its own.)
LRESULT CALLBACK ClosingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_APP) BeginQuitting();
  return DefWindowProcW(w, msg, wp, lp);
}

DWORD WINAPI WaitingRequest(LPVOID) {
  return CommandRunner(L"echo late", L"", outputBox, label, 3) ? 1 : 0;
}

TEST_F(CommandRunnerTest, QuittingEndsTheRunningCommandAndRefusesTheNext) {
  InOwnProcess([] {
    HWND closer = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(closer, GWLP_WNDPROC, LONG_PTR(ClosingProc));
    static HANDLE waiter;
    waiter = nullptr;
    struct Timer {
      static void CALLBACK Fire(HWND w, UINT, UINT_PTR id, DWORD) {
        KillTimer(w, id);
        // a request from another thread, once the command runs, waits for it
        if (id == 1) waiter = CreateThread(nullptr, 0, WaitingRequest, nullptr, 0, nullptr);
        else PostMessageW(w, WM_APP, 0, 0);
      }
    };
    SetTimer(closer, 1, 300, Timer::Fire);
    SetTimer(closer, 2, 800, Timer::Fire);  // the close arrives while the command hangs
    const DWORD start = GetTickCount();
    EXPECT_FALSE(Run(Emit(L"sleep 60000 partial"), 4));
    ASSERT_NE(waiter, nullptr) << "the request was not made while the command ran";
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_TRUE(completions.empty());
    for (int i = 0; i < 100 && CountProcesses(L"emit.exe") != 0; ++i) Sleep(20);
    EXPECT_EQ(CountProcesses(L"emit.exe"), 0);
    ASSERT_EQ(WaitForSingleObject(waiter, 5000), WAIT_OBJECT_0) << "the waiting request gave up";
    DWORD code = 9;
    GetExitCodeThread(waiter, &code);
    EXPECT_EQ(code, 0u) << "it did not run";
    CloseHandle(waiter);
    EXPECT_FALSE(Run(L"echo after", 5));
    EXPECT_TRUE(completions.empty());
    DestroyWindow(closer);
  });
}

// A worker's run sends its completion to this thread and waits inside the
// send. A click dispatched in the completion handler asks for the runner: it
// must be refused at once, or the two threads wait for each other for good.
int clickResult = 0;  // 1 ran, 2 refused
HWND clickWindow = nullptr;
LRESULT CALLBACK ClickProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_APP) clickResult = CommandRunner(L"echo click", L"", outputBox, label, 2) ? 1 : 2;
  return DefWindowProcW(w, msg, wp, lp);
}

int CompletionThatDispatchesAClick(int stepCode, int unused) {
  RecordCompletion(stepCode, unused);
  PostMessageW(clickWindow, WM_APP, 0, 0);
  ProcessPendingEvents();
  return 0;
}

DWORD WINAPI WorkerRun(LPVOID) {
  return CommandRunner(Emit(L"bytes 776F726B6572"), L"", outputBox, label, 10) ? 0 : 1;
}

DWORD WINAPI Watchdog(LPVOID) {
  Sleep(20000);
  fprintf(stderr, "deadlock: the worker and this thread wait for each other\n");
  ExitProcess(3);
}

TEST_F(CommandRunnerTest, AClickInsideAWorkersCompletionIsRefusedNotWaitedFor) {
  // the old behaviour hangs here: end the process rather than the whole test run
  HANDLE watchdog = CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);
  clickWindow = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(clickWindow, GWLP_WNDPROC, LONG_PTR(ClickProc));
  clickResult = 0;
  SetLabelFeedbackHandler(label, CompletionThatDispatchesAClick);
  HANDLE worker = CreateThread(nullptr, 0, WorkerRun, nullptr, 0, nullptr);
  WaitPumpingFor(worker);
  SetLabelFeedbackHandler(label, RecordCompletion);
  TerminateThread(watchdog, 0);
  CloseHandle(watchdog);
  DWORD code = 9;
  GetExitCodeThread(worker, &code);
  CloseHandle(worker);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(clickResult, 2);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].box, L"worker");
  DestroyWindow(clickWindow);
}

// The timeline's file stays the program's own: the commands' children are
// started with inheritable handles, and one that outlives the program (the
// bridge's server) would otherwise hold the file open. Opened again, it appends.
TEST(Timeline, ItsFileIsNotInheritedAndAppends) {
  wchar_t folder[MAX_PATH], path[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
  ASSERT_NE(GetTempFileNameW(folder, L"tl", 0, path), 0u);
  for (const char* line : {"first\n", "second\n"}) {
    std::FILE* file = OpenTimelineFile(path);
    ASSERT_NE(file, nullptr);
    DWORD flags = 0;
    ASSERT_TRUE(GetHandleInformation(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))), &flags));
    EXPECT_EQ(flags & HANDLE_FLAG_INHERIT, 0u);
    std::fputs(line, file);
    std::fclose(file);
  }
  char text[64] = {};
  std::FILE* back = _wfopen(path, L"rb");
  ASSERT_NE(back, nullptr);
  size_t n = std::fread(text, 1, sizeof text - 1, back);
  std::fclose(back);
  DeleteFileW(path);
  EXPECT_EQ(std::string(text, n), "first\nsecond\n");
}

TEST(ProcessRoutines, TerminateProcessByNameInCapitals) {
  PROCESS_INFORMATION pi = Start(Emit(L"sleep 20000"));
  ASSERT_NE(pi.hProcess, nullptr);
  EXPECT_EQ(TerminateProcessByName(L"EMIT.EXE"), 1);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(TerminateProcessByName(L"EMIT.EXE"), 0);
  EXPECT_EQ(TerminateProcessByName(L""), 0);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

TEST(ProcessRoutines, StopBridgeProcessesSparesCommandPromptsItDidNotStart) {
  PROCESS_INFORMATION ours = Start(L"cmd.exe /c " + Emit(L"sleep 20000"));
  PROCESS_INFORMATION spawner = Start(Emit(L"spawn-cmd 20000"));  // its cmd.exe is not ours
  for (int i = 0; i < 100 && CountProcesses(L"cmd.exe", spawner.dwProcessId) == 0; ++i) Sleep(50);
  ASSERT_EQ(CountProcesses(L"cmd.exe", spawner.dwProcessId), 1);
  const DWORD theirs = ProcessId(L"cmd.exe", spawner.dwProcessId);
  // both command prompts have started their child: a prompt ended while it is
  // still making one can leave under Wine a half-made process that never ends
  // (and that holds the test's output open)
  for (int i = 0; i < 100 && (CountProcesses(L"emit.exe", ours.dwProcessId) == 0 ||
                              CountProcesses(L"emit.exe", theirs) == 0);
       ++i)
    Sleep(50);
  ASSERT_EQ(CountProcesses(L"emit.exe", ours.dwProcessId), 1);
  ASSERT_EQ(CountProcesses(L"emit.exe", theirs), 1);
  StopBridgeProcesses();
  EXPECT_EQ(WaitForSingleObject(ours.hProcess, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(CountProcesses(L"cmd.exe", spawner.dwProcessId), 1);
  EndProcessTree(spawner.dwProcessId, spawner.hProcess);
  EndProcessTree(ours.dwProcessId, ours.hProcess);
  for (HANDLE h : {ours.hProcess, ours.hThread, spawner.hProcess, spawner.hThread}) CloseHandle(h);
}

TEST(ProcessRoutines, WaitPumping) {
  DWORD start = GetTickCount();
  WaitPumping(0);
  WaitPumping(-5);
  EXPECT_LT(GetTickCount() - start, 50u);
  start = GetTickCount();
  WaitPumping(100);
  EXPECT_GE(GetTickCount() - start, 100u);
}

}  // namespace
