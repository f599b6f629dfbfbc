#include "commands/process_control_win.h"

#include <tlhelp32.h>

#include <algorithm>
#include <vector>

#include "commands/process_match.h"
#include "common/scoped_win.h"

namespace {

// A process's creation time; 0 when it cannot be read.
uint64_t CreationTime(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!process || !GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return uint64_t(created.dwHighDateTime) << 32 | created.dwLowDateTime;
}

uint64_t CreationTime(DWORD processId) {
  ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  return process.get() ? CreationTime(process.get()) : 0;
}

std::vector<ProcessEntry> ProcessList() {
  std::vector<ProcessEntry> list;
  ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.get()) return list;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
    list.push_back({entry.th32ProcessID, entry.th32ParentProcessID, entry.szExeFile, 0});
  // the times of the processes that a name or a parent could pick
  for (ProcessEntry& p : list) p.created = CreationTime(p.id);
  return list;
}

ProcessEntry Self() {
  return {GetCurrentProcessId(), 0, L"", CreationTime(GetCurrentProcess())};
}

int Terminate(DWORD processId) {
  ScopedHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
  if (!process.get()) return 0;
  return TerminateProcess(process.get(), 0) ? 1 : 0;
}

bool InJob(DWORD processId, HANDLE job) {
  // (Wine answers only a handle with the full query right)
  ScopedHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
  BOOL member = FALSE;
  return process.get() && IsProcessInJob(process.get(), job, &member) && member;
}

// Ends at most one process named `name` of the list (see TerminateProcessByName).
int TerminateOneByName(const std::vector<ProcessEntry>& processes, const ProcessEntry& self,
                       const std::wstring& name, bool onlyChildren) {
  if (name.empty()) return 0;
  DWORD target = 0;
  if (HWND window = FindWindowW(nullptr, name.c_str())) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (!onlyChildren) {
      target = owner;
    } else {
      for (const ProcessEntry& p : processes)
        if (p.id == owner && IsChildOf(p, self)) target = owner;
    }
  }
  if (target == 0) target = PickProcessByName(processes, name, onlyChildren ? &self : nullptr);
  if (target == 0 || target == self.id) return 0;
  return Terminate(target);
}

}  // namespace

int TerminateProcessByName(const std::wstring& name, bool onlyChildren) {
  if (name.empty()) return 0;
  return TerminateOneByName(ProcessList(), Self(), name, onlyChildren);
}

void StopBridgeProcesses() {
  const ProcessEntry self = Self();
  for (int pass = 0; pass < 15; ++pass) {
    // one snapshot a pass serves both names
    const std::vector<ProcessEntry> processes = ProcessList();
    const int ended = TerminateOneByName(processes, self, L"adb.exe", false) +
                      TerminateOneByName(processes, self, L"cmd.exe", true);
    // a pass that finds nothing leaves nothing for the passes after it
    if (ended == 0) break;
  }
}

void EndCommandProcesses(DWORD processId, HANDLE process, HANDLE job) {
  const ProcessEntry interpreter = {processId, 0, L"cmd.exe", CreationTime(process)};
  // the interpreter first: it starts nothing more
  TerminateProcess(process, 1);
  // the job's processes, and the tree in any case (a process whose parent has
  // ended is found by the job alone)
  const std::vector<ProcessEntry> running = ProcessList();
  const std::vector<uint32_t> tree = Descendants(running, interpreter);
  std::vector<ProcessEntry> members;
  for (const ProcessEntry& p : running) {
    const bool inTree = std::find(tree.begin(), tree.end(), p.id) != tree.end();
    if (p.id != GetCurrentProcessId() && (inTree || (job && InJob(p.id, job)))) members.push_back(p);
  }
  for (uint32_t id : CommandOwnProcesses(members, interpreter))
    if (id != processId) Terminate(id);
}

void EndProcessTree(DWORD processId, HANDLE process) {
  // list the children while the parent still stands: their parent id names it
  const ProcessEntry root = {processId, 0, L"", CreationTime(process)};
  const std::vector<uint32_t> children = Descendants(ProcessList(), root);
  TerminateProcess(process, 1);
  for (uint32_t id : children) Terminate(id);
}
