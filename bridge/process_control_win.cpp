/*
 * Ends processes by name or as a tree, working from toolhelp snapshots of the running processes.
 * The by-name path picks one target per call, and StopBridgeProcesses repeats it; the tree path
 * collects all descendants first and then ends them one by one.
 */
#include "bridge/process_control_win.h"

#include <tlhelp32.h>

#include <vector>

#include "bridge/process_match.h"

namespace {

// A handle that is closed when it goes.
class Handle {
 public:
  explicit Handle(HANDLE h = nullptr) : h_(h) {}
  ~Handle() {
    if (h_ && h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  // Both values mean failure: CreateToolhelp32Snapshot returns INVALID_HANDLE_VALUE, OpenProcess
  // returns null.
  bool valid() const { return h_ && h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

std::vector<ProcessEntry> ProcessList() {
  std::vector<ProcessEntry> list;
  Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.valid()) return list;
  PROCESSENTRY32W entry = {};
  // Process32FirstW fails unless dwSize is set beforehand.
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
    list.push_back({entry.th32ProcessID, entry.th32ParentProcessID, entry.szExeFile});
  return list;
}

int Terminate(DWORD processId) {
  Handle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
  if (!process.valid()) return 0;
  return TerminateProcess(process.get(), 0) ? 1 : 0;
}

}  // namespace

// A window whose title equals the name decides first; the executable name is tried only if that
// gives no target. With onlyChildren, both ways accept only direct children of this program.
// Returns 1 if a process was ended, otherwise 0, so results can be added up.
int TerminateProcessByName(const std::wstring& name, bool onlyChildren) {
  if (name.empty()) return 0;
  const DWORD self = GetCurrentProcessId();
  DWORD target = 0;
  if (HWND window = FindWindowW(nullptr, name.c_str())) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (!onlyChildren) {
      target = owner;
    } else {
      for (const ProcessEntry& p : ProcessList())
        if (p.id == owner && p.parentId == self) target = owner;
    }
  }
  if (target == 0) target = PickProcessByName(ProcessList(), name, onlyChildren ? self : 0);
  if (target == 0 || target == self) return 0;
  return Terminate(target);
}

void StopBridgeProcesses() {
  // Each pass ends at most one adb.exe and one child cmd.exe, so 15 passes bound the work even if
  // new ones keep appearing.
  for (int pass = 0; pass < 15; ++pass) {
    const int ended = TerminateProcessByName(L"adb.exe") + TerminateProcessByName(L"cmd.exe", true);
    // a pass that finds nothing leaves nothing for the passes after it
    if (ended == 0) break;
  }
}

void EndProcessTree(DWORD processId, HANDLE process) {
  // list the children while the parent still stands: their parent id names it
  const std::vector<uint32_t> children = Descendants(ProcessList(), processId);
  TerminateProcess(process, 1);
  // Terminate opens each id anew and skips those that have already ended or cannot be opened.
  for (uint32_t id : children) Terminate(id);
}
