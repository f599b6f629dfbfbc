/*
 * Checks name lookup and tree walking on a fixed process table, so the results do not depend on
 * what is running. Each row gives process id, parent id and name.
 */
#include "bridge/process_match.h"

#include <gtest/gtest.h>

namespace {

const std::vector<ProcessEntry> kProcesses = {
    {4, 0, L"System"},   {100, 4, L"explorer.exe"}, {200, 100, L"cmd.exe"},  // the user's prompt
    {300, 999, L"ADB.EXE"}, {400, 999, L"cmd.exe"},                          // ours (999 is us)
    {401, 400, L"adb.exe"}, {402, 401, L"adb.exe"},
};

TEST(PickProcessByName, FirstMatchInAnyCaseAndOnlyOurChildrenWhenAsked) {
  EXPECT_EQ(PickProcessByName(kProcesses, L"adb.exe", 0), 300u);
  EXPECT_EQ(PickProcessByName(kProcesses, L"Adb.Exe", 0), 300u);
  EXPECT_EQ(PickProcessByName(kProcesses, L"cmd.exe", 0), 200u);
  // With a parent given, 200 is passed over because its parent is 100; a parent of 0 means no such
  // filter.
  EXPECT_EQ(PickProcessByName(kProcesses, L"cmd.exe", 999), 400u);
  EXPECT_EQ(PickProcessByName(kProcesses, L"", 0), 0u);
  EXPECT_EQ(PickProcessByName(kProcesses, L"cmd", 0), 0u);
}

TEST(Descendants, FollowsTheWholeTreeButNotItsRoot) {
  // 402 is found through 401, its parent.
  EXPECT_EQ(Descendants(kProcesses, 400), (std::vector<uint32_t>{401, 402}));
  EXPECT_TRUE(Descendants(kProcesses, 402).empty());
  // the idle process is its own parent
  EXPECT_TRUE(Descendants({{0, 0, L"Idle"}}, 0).empty());
}

}  // namespace
