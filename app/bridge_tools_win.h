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
// started before would push an fb2png that is not written yet). When a write
// fails (a standard user's program may not write there), it asks Windows once
// to start this program with administrator rights and the argument
// kWriteBridgeToolsArgument, which writes them and ends; only when the user
// refuses or that fails too, it tells the user to run as administrator and
// ends the program.
void InstallBridgeTools();

// "--write-bridge-tools": the program started only to write the files.
extern const wchar_t kWriteBridgeToolsArgument[];
// What the program does when started with it: writes the missing files into
// the system folder; its exit code, 0 when all are there.
int WriteBridgeToolsAndEnd();

extern const wchar_t kWriteFailedTitle[];
extern const wchar_t kWriteFailedText[];
