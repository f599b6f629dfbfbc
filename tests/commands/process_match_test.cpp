#include "commands/process_match.h"

#include <gtest/gtest.h>

namespace {

const ProcessEntry kUs = {999, 100, L"QelvoPhoneInfo.exe", 5000};
const std::vector<ProcessEntry> kProcesses = {
    {4, 0, L"System", 10},       {100, 4, L"explorer.exe", 20},  {200, 100, L"cmd.exe", 30},  // the user's prompt
    {150, 999, L"cmd.exe", 4000},                                 // its parent id is ours, but it is older: a stranger
    {300, 999, L"ADB.EXE", 6000}, {400, 999, L"cmd.exe", 7000},  // ours
    {401, 400, L"adb.exe", 7100}, {402, 401, L"adb.exe", 7200},
    {403, 400, L"cmd.exe", 0},                                    // its times could not be read: not trusted
};

TEST(PickProcessByName, FirstMatchInAnyCaseAndOnlyOurChildrenWhenAsked) {
  EXPECT_EQ(PickProcessByName(kProcesses, L"adb.exe"), 300u);
  EXPECT_EQ(PickProcessByName(kProcesses, L"Adb.Exe"), 300u);
  EXPECT_EQ(PickProcessByName(kProcesses, L"cmd.exe"), 200u);
  EXPECT_EQ(PickProcessByName(kProcesses, L"cmd.exe", &kUs), 400u) << "not 150, which started before us";
  EXPECT_EQ(PickProcessByName(kProcesses, L"", nullptr), 0u);
  EXPECT_EQ(PickProcessByName(kProcesses, L"cmd", nullptr), 0u);
}

TEST(Descendants, FollowsTheWholeTreeButNotItsRootNorStrangers) {
  const ProcessEntry ourCmd = kProcesses[5];
  EXPECT_EQ(Descendants(kProcesses, ourCmd), (std::vector<uint32_t>{401, 402}));
  EXPECT_TRUE(Descendants(kProcesses, kProcesses[7]).empty());
  // a recorded id whose process has ended: what now carries its id as parent
  // started before the record (the root's time) and is not followed
  EXPECT_TRUE(Descendants(kProcesses, ProcessEntry{400, 999, L"cmd.exe", 9000}).empty());
  // the idle process is its own parent
  EXPECT_TRUE(Descendants({{0, 0, L"Idle", 1}}, ProcessEntry{0, 0, L"Idle", 1}).empty());
}

// A command ended at its limit: its interpreter, the clients it started and
// what they run go; the server that one of its clients started stays, and so
// does the server of an earlier command whose client has ended.
TEST(CommandOwnProcesses, EndsTheCommandButNotTheBridgesServers) {
  const ProcessEntry cmd = {500, 999, L"cmd.exe", 8000};
  const std::vector<ProcessEntry> members = {
      {300, 12, L"adb.exe", 6000},   // an earlier command's server: its client has ended
      cmd,
      {501, 500, L"adb.exe", 8100},  // the client, hung on the phone
      {502, 501, L"ADB.exe", 8200},  // the server it started
      {503, 500, L"cmd.exe", 8300},  // whatever else the interpreter started goes too
      {504, 503, L"adb.exe", 8400},  //   with what that started
      {505, 500, L"adb.exe", 7000},  // names our interpreter as parent but is older: a server, kept
  };
  EXPECT_EQ(CommandOwnProcesses(members, cmd), (std::vector<uint32_t>{500, 501, 503, 504}));
  // the interpreter alone, when nothing else could be listed
  EXPECT_EQ(CommandOwnProcesses({}, cmd), (std::vector<uint32_t>{500}));
}

}  // namespace
