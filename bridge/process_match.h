// Which running process a by-name termination picks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ProcessEntry {
  uint32_t id;
  uint32_t parentId;
  std::wstring exeName;
};

// File names compare without regard to case (ASCII letters and the Latin-1 and
// Greek/Cyrillic ranges that Windows folds the same way).
bool SameFileName(const std::wstring& a, const std::wstring& b);

// The first process whose executable name equals `name`; when `parentId` is
// not 0 only a child of that process counts. 0 when none qualifies.
uint32_t PickProcessByName(const std::vector<ProcessEntry>& processes, const std::wstring& name,
                           uint32_t parentId);

// The ids of every descendant of `rootId` (children, their children, …).
std::vector<uint32_t> Descendants(const std::vector<ProcessEntry>& processes, uint32_t rootId);
