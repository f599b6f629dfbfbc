// The bridge files: written into the folder when missing, left alone when there.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bridge_tools_win.h"
#include "app/main_window_win.h"
#include "data/builtin_data.h"

namespace {

class BridgeToolsTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"qelvo-tools-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    for (const BridgeToolFile& f : BridgeToolFiles()) DeleteFileW((folder_ + f.name).c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  void Put(const wchar_t* name, const std::string& bytes) {
    HANDLE h = CreateFileW((folder_ + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, bytes.data(), DWORD(bytes.size()), &n, nullptr);
    CloseHandle(h);
  }
  std::string Read(const wchar_t* name) {
    HANDLE h = CreateFileW((folder_ + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes(GetFileSize(h, nullptr), '\0');
    DWORD n = 0;
    if (!bytes.empty()) ReadFile(h, &bytes[0], DWORD(bytes.size()), &n, nullptr);
    CloseHandle(h);
    return bytes;
  }
  std::wstring folder_;
};

std::string Bytes(BuiltinFile f) { return std::string(reinterpret_cast<const char*>(f.data), f.size); }

TEST_F(BridgeToolsTest, AllMissingAreWrittenWithTheBuiltInBytes) {
  ASSERT_TRUE(WriteMissingBridgeTools(folder_));
  for (const BridgeToolFile& f : BridgeToolFiles()) {
    ASSERT_GT(f.bytes().size, 0u) << "built without its bridge files";
    EXPECT_EQ(Read(f.name), Bytes(f.bytes()));
  }
}

TEST_F(BridgeToolsTest, FilesThatExistAreLeftAsTheyAre) {
  Put(L"AdbWinApi.dll", "old api");
  Put(L"AdbWinUsbApi.dll", "old usb");
  Put(L"fb2png", "old script");
  ASSERT_TRUE(WriteMissingBridgeTools(folder_));
  EXPECT_EQ(Read(L"adb.exe"), Bytes(builtin::AdbExe()));
  EXPECT_EQ(Read(L"AdbWinApi.dll"), "old api");
  EXPECT_EQ(Read(L"AdbWinUsbApi.dll"), "old usb");
  EXPECT_EQ(Read(L"fb2png"), "old script");
  // a second start writes nothing either
  Put(L"adb.exe", "old adb");
  ASSERT_TRUE(WriteMissingBridgeTools(folder_));
  EXPECT_EQ(Read(L"adb.exe"), "old adb");
}

BuiltinFile NoBytes() { return {nullptr, 0}; }

TEST_F(BridgeToolsTest, AFailedWriteIsReportedAndTheOthersAreStillTried) {
  // the first file cannot be written: the later ones are still written
  const std::vector<BridgeToolFile> files = {
      {L"adb.exe", NoBytes}, {L"AdbWinApi.dll", builtin::AdbWinApiDll}, {L"fb2png", builtin::Fb2png}};
  EXPECT_FALSE(WriteMissingBridgeTools(folder_, files));
  EXPECT_EQ(Read(L"adb.exe"), "<missing>");  // nothing half-written is left to pass for installed
  EXPECT_EQ(Read(L"AdbWinApi.dll"), Bytes(builtin::AdbWinApiDll()));
  EXPECT_EQ(Read(L"fb2png"), Bytes(builtin::Fb2png()));
  // a folder that cannot be written at all
  EXPECT_FALSE(WriteMissingBridgeTools(folder_ + L"absent\\"));
  // an entry of that name, even a folder, counts as there
  CreateDirectoryW((folder_ + L"adb.exe").c_str(), nullptr);
  EXPECT_TRUE(WriteMissingBridgeTools(folder_, files));
  RemoveDirectoryW((folder_ + L"adb.exe").c_str());
}

// Files written this way are never found half there: only whole files are
// renamed into place, and nothing of a failed write is left beside them.
TEST_F(BridgeToolsTest, AFailedWriteLeavesNoFileBehind) {
  // a block whose second half cannot be read: the write fails on the way
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const size_t page = info.dwPageSize;
  auto* block = static_cast<unsigned char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_NE(block, nullptr);
  ASSERT_NE(VirtualAlloc(block, page, MEM_COMMIT, PAGE_READWRITE), nullptr);
  static BuiltinFile halfReadable;
  halfReadable = {block, 2 * page};
  const std::vector<BridgeToolFile> files = {{L"adb.exe", [] { return halfReadable; }}};
  EXPECT_FALSE(WriteMissingBridgeTools(folder_, files));
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder_ + L"*").c_str(), &found);
  std::vector<std::wstring> names;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (found.cFileName[0] != L'.') names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  EXPECT_TRUE(names.empty()) << "left behind: " << testing::PrintToString(names);
  VirtualFree(block, 0, MEM_RELEASE);
}

// The window is shown disabled and takes no click while the files are written
// at start-up (a read started then would push an fb2png that is not there
// yet); once they are there, it does.
bool enabledDuringInstall = true;
void CALLBACK NoteWhetherEnabled(HWND w, UINT, UINT_PTR id, DWORD) {
  KillTimer(w, id);
  enabledDuringInstall = IsWindowEnabled(w) != 0;
}

TEST(InstallBridgeTools, TheWindowTakesNoClickUntilTheFilesAreThere) {
  HWND window = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_DISABLED, 0, 0, 200,
                                100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  mainForm.window = window;
  enabledDuringInstall = true;
  SetTimer(window, 1, 10, NoteWhetherEnabled);
  InstallBridgeTools();  // the files are there already: it returns
  EXPECT_FALSE(enabledDuringInstall);
  EXPECT_TRUE(IsWindowEnabled(window));
  mainForm.window = nullptr;
  DestroyWindow(window);
}

}  // namespace
