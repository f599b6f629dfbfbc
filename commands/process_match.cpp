#include "commands/process_match.h"

#include <cwctype>
#include <set>

namespace {

wchar_t FoldCase(wchar_t c) {
  if (c >= L'a' && c <= L'z') return wchar_t(c - 32);
  return wchar_t(std::towupper(c));
}

}  // namespace

bool SameFileName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

bool IsChildOf(const ProcessEntry& child, const ProcessEntry& parent) {
  // the idle process (id 0) is its own parent: never a child
  return child.id != 0 && child.parentId == parent.id && child.created != 0 && parent.created != 0 &&
         child.created >= parent.created;
}

uint32_t PickProcessByName(const std::vector<ProcessEntry>& processes, const std::wstring& name,
                           const ProcessEntry* parent) {
  if (name.empty()) return 0;
  for (const ProcessEntry& p : processes) {
    if (!SameFileName(p.exeName, name)) continue;
    if (parent && !IsChildOf(p, *parent)) continue;
    return p.id;
  }
  return 0;
}

std::vector<uint32_t> Descendants(const std::vector<ProcessEntry>& processes, const ProcessEntry& root) {
  std::vector<uint32_t> found;
  std::set<uint32_t> seen = {root.id};
  std::vector<ProcessEntry> parents = {root};
  for (size_t i = 0; i < parents.size(); ++i) {
    for (const ProcessEntry& p : processes) {
      if (IsChildOf(p, parents[i]) && seen.insert(p.id).second) {
        found.push_back(p.id);
        parents.push_back(p);
      }
    }
  }
  return found;
}

std::vector<uint32_t> CommandOwnProcesses(const std::vector<ProcessEntry>& members, const ProcessEntry& interpreter) {
  const std::wstring bridge = L"adb.exe";
  // a client of the bridge: an adb.exe that an interpreter of the command started
  auto isClient = [&](const ProcessEntry& p) {
    if (IsChildOf(p, interpreter)) return true;
    for (const ProcessEntry& m : members)
      if (!SameFileName(m.exeName, bridge) && IsChildOf(p, m)) return true;
    return false;
  };
  std::vector<uint32_t> own = {interpreter.id};
  for (const ProcessEntry& p : members) {
    if (p.id == interpreter.id || p.id == 0) continue;
    if (SameFileName(p.exeName, bridge) && !isClient(p)) continue;  // a server
    own.push_back(p.id);
  }
  return own;
}
