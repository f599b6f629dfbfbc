// Which running process a by-name termination picks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ProcessEntry {
  uint32_t id;
  uint32_t parentId;
  std::wstring exeName;
  uint64_t created = 0;  // creation time (100 ns units); 0 when it could not be read
};

// Whether `child` is a child of `parent`: it names it as its parent and was
// created after it. A parent id alone is not trusted: once a parent has ended,
// its id may belong to a process that started later, a stranger.
bool IsChildOf(const ProcessEntry& child, const ProcessEntry& parent);

// File names compare without regard to case (ASCII letters and the Latin-1 and
// Greek/Cyrillic ranges that Windows folds the same way).
bool SameFileName(const std::wstring& a, const std::wstring& b);

// The first process whose executable name equals `name`; when `parent` is
// given only a child of that process counts (IsChildOf). 0 when none qualifies.
uint32_t PickProcessByName(const std::vector<ProcessEntry>& processes, const std::wstring& name,
                           const ProcessEntry* parent = nullptr);

// The ids of every descendant of `root` (children, their children, …; IsChildOf).
std::vector<uint32_t> Descendants(const std::vector<ProcessEntry>& processes, const ProcessEntry& root);

// What ending one command takes with it: every process of `members` (the
// processes of the command's job, or of its tree) but the bridge's servers,
// and the command interpreter itself first. An interpreter starts only clients
// of the bridge; an adb.exe that no interpreter of the command started is a
// server that a client started, and it serves every command after this one too.
std::vector<uint32_t> CommandOwnProcesses(const std::vector<ProcessEntry>& members, const ProcessEntry& interpreter);
