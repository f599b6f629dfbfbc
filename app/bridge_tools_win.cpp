#include "app/bridge_tools_win.h"

#include <windows.h>

#include "app/main_window_win.h"
#include "bridge/command_runner_win.h"
#include "bridge/message_pump_win.h"
#include "bridge/process_control_win.h"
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

void InstallBridgeTools() {
  StopBridgeProcesses();
  WaitPumping(100);
  const bool written = WriteMissingBridgeTools(BridgeFolder());
  // the window was shown disabled: it takes clicks from now on
  if (mainForm.window) EnableWindow(mainForm.window, TRUE);
  if (written) return;
  MessageBoxW(nullptr, kWriteFailedText, kWriteFailedTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  ExitProcess(0);
}
