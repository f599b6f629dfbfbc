#include "app/bridge_tools_win.h"

#include <windows.h>
#include <shellapi.h>

#include "app/main_window_win.h"
#include "app/other_bridge_win.h"
#include "app/skin_setup_win.h"
#include "commands/command_runner_win.h"
#include "commands/message_pump_win.h"
#include "commands/process_control_win.h"
#include "data/builtin_data.h"

const wchar_t kWriteFailedTitle[] = L"错误";
const wchar_t kWriteFailedText[] = L"写出必要文件出错,如您是win7系统请使用管理员模式运行本软件";

namespace {

bool EntryExists(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

// Writes the file under a temporary name beside it and renames it into place
// once it is whole: a write cut short (a full disk, a crash, a power cut) never
// leaves a truncated file that would pass for an installed one at every later start.
bool WriteWholeFile(const std::wstring& path, const BuiltinFile& file) {
  if (path.empty() || !file.data || file.size == 0) return false;
  const std::wstring partial = path + L".partial-" + std::to_wstring(GetCurrentProcessId());
  HANDLE out = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(out, file.data, DWORD(file.size), &written, nullptr) && written == file.size &&
                  FlushFileBuffers(out);
  const BOOL closed = CloseHandle(out);
  if (ok && closed && MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileW(partial.c_str());
  return false;
}

}  // namespace

const std::vector<BridgeToolFile>& BridgeToolFiles() {
  static const std::vector<BridgeToolFile> files = {
      {L"adb.exe", builtin::AdbExe},
      {L"AdbWinApi.dll", builtin::AdbWinApiDll},
      {L"AdbWinUsbApi.dll", builtin::AdbWinUsbApiDll},
      {L"fb2png", builtin::Fb2png},
  };
  return files;
}

bool WriteMissingBridgeTools(const std::wstring& folder, const std::vector<BridgeToolFile>& files) {
  bool allWritten = true;
  for (const BridgeToolFile& file : files) {
    const std::wstring path = folder + file.name;
    if (EntryExists(path)) continue;
    if (!WriteWholeFile(path, file.bytes())) allWritten = false;
  }
  return allWritten;
}

const wchar_t kWriteBridgeToolsArgument[] = L"--write-bridge-tools";

namespace {

// The tests' stand-in for a standard user, whose program may not write into
// the system folder (Wine grants every write): QELVO_UNELEVATED_WRITE=fail
// makes the program's own write fail; the copy started with administrator
// rights writes as usual.
bool UnelevatedWriteRefused() {
  wchar_t value[8] = {};
  const DWORD n = GetEnvironmentVariableW(L"QELVO_UNELEVATED_WRITE", value, 8);
  return n > 0 && n < 8 && lstrcmpW(value, L"fail") == 0;
}

// Asks Windows once to start this program with administrator rights, only to
// write the files (the user may refuse); true when that copy wrote them all.
bool WriteWithAdministratorRights() {
  wchar_t self[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return false;
  SHELLEXECUTEINFOW run = {};
  run.cbSize = sizeof(run);
  run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  run.hwnd = mainForm.window;
  run.lpVerb = L"runas";
  run.lpFile = self;
  run.lpParameters = kWriteBridgeToolsArgument;
  run.nShow = SW_HIDE;
  if (!ShellExecuteExW(&run) || !run.hProcess) return false;  // refused, or it could not start
  // (the window stays painted while the copy writes)
  while (MsgWaitForMultipleObjects(1, &run.hProcess, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
    ProcessPendingEvents();
  DWORD code = 1;
  GetExitCodeProcess(run.hProcess, &code);
  CloseHandle(run.hProcess);
  return code == 0;
}

}  // namespace

int WriteBridgeToolsAndEnd() { return WriteMissingBridgeTools(BridgeFolder()) ? 0 : 1; }

void InstallBridgeTools() {
  // every process of the bridge is ended here, another program's too: whose
  // it was is said before the window takes clicks
  const std::wstring otherBridge = OtherProgramsBridge();
  StopBridgeProcesses();
  WaitPumping(100);
  // a standard user on Windows Vista and later may not write the system
  // folder: a copy of the program with administrator rights writes there
  bool written = !UnelevatedWriteRefused() && WriteMissingBridgeTools(BridgeFolder());
  if (!written) written = WriteWithAdministratorRights();
  if (mainForm.window && !otherBridge.empty()) SetMainStatusText(mainForm.window, otherBridge.c_str());
  // the window was shown disabled: it takes clicks from now on
  if (mainForm.window) EnableWindow(mainForm.window, TRUE);
  if (written) return;
  MessageBoxW(nullptr, kWriteFailedText, kWriteFailedTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  ExitProcess(0);
}
