// The stand-in answers as the real bridge did: for each record of
// tests/bridge_records, the stand-in, put in the record's state (its mode, its
// server's state, ANDROID_SERIAL), prints the same bytes on stdout and on
// stderr and ends with the same exit code; only the figures of a transfer's
// sum may differ. One test a folder of records, each in a work folder of its own;
// and one for what the commands of adb connect leave in the server's state.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "bridge_records.h"

namespace {

// Every stand-in that a test starts runs in this job, so that nothing of it
// outlives the tests. (Under Wine the server that one of them starts is not
// found in the job: EndStandinServer ends it by its server file.)
HANDLE StandinJob() {
  static HANDLE job = [] {
    HANDLE made = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (made) SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return made;
  }();
  return job;
}

// Ends the stand-in's server that a server file names ("running pid=ID:TIME
// ...", as the stand-in writes it; TIME the process's creation time, against
// an id used again): the parity tests run at once in the same prefix, each
// with a server file and servers of its own, so each ends only its own. The
// number ended (0 or 1).
int EndStandinServer(const std::string& serverFile) {
  std::ifstream in(serverFile);
  std::string word;
  unsigned long pid = 0;
  unsigned long long created = 0;
  while (in >> word && std::sscanf(word.c_str(), "pid=%lu:%llu", &pid, &created) != 2) pid = 0;
  if (pid == 0) return 0;
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return 0;
  FILETIME made, exited, kernel, user;
  const bool same = GetProcessTimes(process, &made, &exited, &kernel, &user) &&
                    ((unsigned long long)made.dwHighDateTime << 32 | made.dwLowDateTime) == created;
  int ended = 0;
  if (same && WaitForSingleObject(process, 0) == WAIT_TIMEOUT && TerminateProcess(process, 1)) ++ended;
  WaitForSingleObject(process, 5000);
  CloseHandle(process);
  return ended;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Answer {
  bool ended = false;
  DWORD exitCode = 0;
  std::string out, err;
};

// Runs the stand-in with these arguments in the folder (its current folder),
// its output into the files NAME.stdout and NAME.stderr there. (Under Wine a
// process counts as ended a moment before its handles are closed: each run
// writes files of its own.)
Answer RunStandin(const std::string& folder, const std::string& name, const std::vector<std::string>& args) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const std::string outPath = folder + name + ".stdout", errPath = folder + name + ".stderr";
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, share, &inherit, CREATE_ALWAYS, 0, nullptr);
  HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, share, &inherit, CREATE_ALWAYS, 0, nullptr);
  HANDLE in = CreateFileA("NUL", GENERIC_READ, share, &inherit, OPEN_EXISTING, 0, nullptr);
  Answer answer;
  if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE || in == INVALID_HANDLE_VALUE) return answer;
  std::string line = "\"" STANDIN_EXE "\"";
  for (const std::string& arg : args)
    line += arg.empty() || arg.find_first_of(" \t") != std::string::npos ? " \"" + arg + "\"" : " " + arg;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                                      nullptr, folder.c_str(), &startup, &process);
  CloseHandle(out);
  CloseHandle(err);
  CloseHandle(in);
  if (!started) return answer;
  AssignProcessToJobObject(StandinJob(), process.hProcess);
  ResumeThread(process.hThread);
  answer.ended = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
  if (!answer.ended) TerminateProcess(process.hProcess, 1);
  GetExitCodeProcess(process.hProcess, &answer.exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  answer.out = ReadAll(outPath);
  answer.err = ReadAll(errPath);
  return answer;
}

std::vector<std::string> Folders() { return RecordFolderNames(RECORDS_DIR); }

// A server of the stand-in that this test's server file does not name
// (another test's) is left running; the one it names is ended.
TEST(StandinProcesses, OnlyThisTestsOwnServerIsEnded) {
  std::string line = "\"" STANDIN_EXE "\" fork-server";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION other{};
  ASSERT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                             &startup, &other));
  char temp[MAX_PATH + 1] = "";
  GetTempPathA(sizeof temp, temp);
  const std::string serverFile = std::string(temp) + "qelvo-standin-own-server";
  std::ofstream(serverFile, std::ios::binary | std::ios::trunc) << "none";
  EXPECT_EQ(EndStandinServer(serverFile), 0);
  EXPECT_EQ(WaitForSingleObject(other.hProcess, 0), DWORD(WAIT_TIMEOUT)) << "another test's server was ended";
  FILETIME made, exited, kernel, user;
  ASSERT_TRUE(GetProcessTimes(other.hProcess, &made, &exited, &kernel, &user));
  std::ofstream(serverFile, std::ios::binary | std::ios::trunc)
      << "running pid=" << other.dwProcessId << ":"
      << ((unsigned long long)made.dwHighDateTime << 32 | made.dwLowDateTime);
  EXPECT_EQ(EndStandinServer(serverFile), 1);
  EXPECT_EQ(WaitForSingleObject(other.hProcess, 5000), DWORD(WAIT_OBJECT_0));
  TerminateProcess(other.hProcess, 1);
  CloseHandle(other.hProcess);
  CloseHandle(other.hThread);
  DeleteFileA(serverFile.c_str());
}

class StandinParity : public ::testing::TestWithParam<std::string> {};

TEST_P(StandinParity, AnswersAsTheBridge) {
  const RecordFolder folder = ReadRecordFolder(RECORDS_DIR, GetParam());
  ASSERT_FALSE(folder.records.empty()) << folder.name << " holds no record";
  char temp[MAX_PATH + 1] = "";
  GetTempPathA(sizeof temp, temp);
  const std::string work = std::string(temp) + "qelvo-standin-parity-" + folder.name + "\\";
  CreateDirectoryA(work.c_str(), nullptr);
  // the file that the records push, from their current folder
  ASSERT_TRUE(CopyFileA(FB2PNG, (work + "fb2png").c_str(), FALSE));
  const std::string serverFile = work + "server";
  SetEnvironmentVariableA("QELVO_STANDIN", folder.mode.c_str());
  SetEnvironmentVariableA("QELVO_STANDIN_SERVER", serverFile.c_str());
  SetEnvironmentVariableA("QELVO_STANDIN_LOG", nullptr);
  SetEnvironmentVariableA("QELVO_STANDIN_SCREEN", nullptr);
  for (const BridgeRecord& record : folder.records) {
    const std::string where = folder.name + "/" + record.name;
    std::ofstream(serverFile, std::ios::binary | std::ios::trunc) << folder.server;
    SetEnvironmentVariableA("ANDROID_SERIAL", record.serial.empty() ? nullptr : record.serial.c_str());
    const Answer got = RunStandin(work, record.name, record.args);
    if (!got.ended) {
      ADD_FAILURE() << where << ": the stand-in did not start, or did not end within 30 s";
      continue;
    }
    EXPECT_EQ(DWORD(record.exitCode), got.exitCode) << where << ": the exit code";
    const std::string wantOut = WithoutTransferFigures(record.out), gotOut = WithoutTransferFigures(got.out);
    if (wantOut != gotOut) ADD_FAILURE() << where << ".stdout (- record, + stand-in):\n" << LineDifference(wantOut, gotOut);
    const std::string wantErr = WithoutTransferFigures(record.err), gotErr = WithoutTransferFigures(got.err);
    if (wantErr != gotErr) ADD_FAILURE() << where << ".stderr (- record, + stand-in):\n" << LineDifference(wantErr, gotErr);
    EndStandinServer(serverFile);  // a server that the record's command started
  }
}

INSTANTIATE_TEST_SUITE_P(Records, StandinParity, ::testing::ValuesIn(Folders()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// What connect, disconnect and kill-server leave behind in the server's state:
// the next "devices -l" lists what the bridge listed in the state that the
// command led to (the records of the folders "wifi", with nothing connected,
// and "wifi-connected", with 127.0.0.1:5601). A connection lives as long as
// the server's process: ended by kill-server or by whoever ends the process,
// the next command's new server has none (as the bridge's has none: its round
// trip holds it to the same sequences).
const char kEndServer[] = "(the server's process is ended)";

TEST(StandinConnections, OutliveTheCommand) {
  const RecordFolder none = ReadRecordFolder(RECORDS_DIR, "wifi"),
                     connected = ReadRecordFolder(RECORDS_DIR, "wifi-connected");
  auto listing = [](const RecordFolder& folder) {
    for (const BridgeRecord& record : folder.records)
      if (record.name == "devices") return record.out;
    return std::string();
  };
  const struct {
    const char* what;
    std::string server;  // before the commands
    std::vector<std::vector<std::string>> commands;
    const RecordFolder& after;
  } cases[] = {
      {"connect", none.server, {{"connect", "127.0.0.1:5601"}}, connected},
      {"a refused connect", none.server, {{"connect", "127.0.0.1:5603"}}, none},
      {"disconnect", connected.server, {{"disconnect", "127.0.0.1:5601"}}, none},
      {"disconnect of every address", connected.server, {{"disconnect"}}, none},
      {"kill-server", connected.server, {{"kill-server"}, {"start-server"}}, none},
      {"a connect to the server that it starts", "none", {{"connect", "127.0.0.1:5601"}}, connected},
      {"connect, then kill-server", "none", {{"connect", "127.0.0.1:5601"}, {"kill-server"}}, none},
      {"connect, then the server's process ended", "none", {{"connect", "127.0.0.1:5601"}, {kEndServer}}, none},
  };
  char temp[MAX_PATH + 1] = "";
  GetTempPathA(sizeof temp, temp);
  const std::string work = std::string(temp) + "qelvo-standin-connections\\";
  CreateDirectoryA(work.c_str(), nullptr);
  const std::string serverFile = work + "server";
  SetEnvironmentVariableA("QELVO_STANDIN", connected.mode.c_str());
  SetEnvironmentVariableA("QELVO_STANDIN_SERVER", serverFile.c_str());
  SetEnvironmentVariableA("ANDROID_SERIAL", nullptr);
  for (const auto& c : cases) {
    const std::string want = listing(c.after);
    ASSERT_FALSE(want.empty()) << c.after.name << " holds no record of devices -l";
    std::ofstream(serverFile, std::ios::binary | std::ios::trunc) << c.server;
    for (const std::vector<std::string>& command : c.commands) {
      if (command[0] == kEndServer) EXPECT_EQ(1, EndStandinServer(serverFile)) << c.what << ": the server's process";
      else EXPECT_TRUE(RunStandin(work, "step", command).ended) << c.what;
    }
    const Answer got = RunStandin(work, "devices", {"devices", "-l"});
    ASSERT_TRUE(got.ended) << c.what;
    if (got.out != want) ADD_FAILURE() << c.what << " (- record, + stand-in):\n" << LineDifference(want, got.out);
    EndStandinServer(serverFile);
  }
}

// (an empty folder list would leave nothing above to fail)
TEST(StandinParityRecords, AreFound) {
  EXPECT_FALSE(Folders().empty()) << "no folder of records in " << RECORDS_DIR;
}

}  // namespace
