// Writes the bridge files into the system folder at start-up.
#pragma once

#include <string>
#include <vector>

struct BuiltinFile;

struct BridgeToolFile {
  const wchar_t* name;
  BuiltinFile (*bytes)();
};

// adb.exe, AdbWinApi.dll, AdbWinUsbApi.dll and fb2png, in that order.
const std::vector<BridgeToolFile>& BridgeToolFiles();

// Writes every missing file into `folder` (ending in a backslash); a file that
// exists is left as it is. All files are tried; false when any write failed.
bool WriteMissingBridgeTools(const std::wstring& folder,
                             const std::vector<BridgeToolFile>& files = BridgeToolFiles());

// Stops the bridge, waits 100 ms, writes the missing files into the system
// folder and enables the main window (shown disabled until then: a read
// started before would push an fb2png that is not written yet); when a write
// failed, tells the user to run as administrator and ends the program.
void InstallBridgeTools();

extern const wchar_t kWriteFailedTitle[];
extern const wchar_t kWriteFailedText[];
