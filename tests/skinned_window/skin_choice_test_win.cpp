// The skin choice of the real main window and its record in config.ini beside
// the program (this test program's own folder). A start is replayed by its
// skin steps: the combo box back on item 0, the stored value read, picture 1
// applied, the stored value restored.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/auto_read_win.h"
#include "app/config_file_win.h"
#include "app/main_window_win.h"
#include "app/skin_choice.h"
#include "app/skin_choice_win.h"
#include "app/user_folders_win.h"
#include "app/wireless_win.h"
#include "skin/resources/skin_image_win.h"
#include "started_program_win.h"
#include "tests/skin_resources/test_pictures_win.h"

namespace {

std::wstring ConfigFile() { return ProgramFolder() + L"config.ini"; }

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ReadBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

std::string Encode(const std::wstring& text, UINT codePage) {
  const int n = WideCharToMultiByte(codePage, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(codePage, 0, text.c_str(), int(text.size()), &out[0], n, nullptr, nullptr);
  return out;
}

std::wstring IniText(const std::wstring& value) {
  return L"[" + std::wstring(kConfigSection) + L"]\r\n" + kConfigKey + L"=" + value + L"\r\n";
}

// A config.ini as the program makes it: UTF-16 with a byte-order mark.
void StoreUtf16(const std::wstring& value) {
  const std::wstring text = IniText(value);
  WriteBytes(ConfigFile(), std::string("\xFF\xFE") + std::string(reinterpret_cast<const char*>(text.data()),
                                                                   text.size() * sizeof(wchar_t)));
}

std::wstring Stored() {
  wchar_t value[1024] = {};
  GetPrivateProfileStringW(kConfigSection, kConfigKey, L"<none>", value, 1024, ConfigFile().c_str());
  return value;
}

int ComboItem() { return int(SendMessageW(mainForm.组合框_皮肤设置, CB_GETCURSEL, 0, 0)); }

struct Size {
  UINT width, height;
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};
std::ostream& operator<<(std::ostream& os, const Size& s) { return os << s.width << "x" << s.height; }
Size Background() { return {backgroundImage->GetWidth(), backgroundImage->GetHeight()}; }
constexpr Size kPicture1 = {1024, 768}, kPicture2 = {1024, 668}, kPicture3 = {550, 308};

// The skin steps of a start, on the window that is already there.
void Restart() {
  SendMessageW(mainForm.组合框_皮肤设置, CB_SETCURSEL, 0, 0);
  const std::wstring stored = ReadStoredSkinChoice();
  ApplyCurrentSkinUnrecorded();
  RestoreSkinChoice(stored);
  PumpMessages();
}

class SkinChoiceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(StartedMainWindow(), nullptr);
    DeleteFileW(ConfigFile().c_str());
  }
  void TearDown() override { DeleteFileW(ConfigFile().c_str()); }

  // Chooses "自定义皮肤" while another thread answers the dialog titled
  // "图片文件": with `path` and OK, or with Cancel when `path` is empty.
  // False when no such dialog came up.
  bool ChooseCustomPicture(const std::wstring& path) {
    std::atomic<bool> answered{false};
    std::thread answer([&] {
      const DWORD start = GetTickCount();
      while (GetTickCount() - start < 20000) {
        HWND dialog = FindWindowW(L"#32770", L"图片文件");
        if (dialog && IsWindowVisible(dialog)) {
          if (path.empty()) {
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDCANCEL)));
          } else {
            // the file name box: cmb13 in the new dialog, edt1 in the old
            HWND name = GetDlgItem(dialog, 0x47C);
            if (!name) name = GetDlgItem(dialog, 0x480);
            SendMessageW(name, WM_SETTEXT, 0, LPARAM(path.c_str()));
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDOK)));
          }
          answered = true;
          return;
        }
        Sleep(50);
      }
    });
    SendMessageW(mainForm.组合框_皮肤设置, CB_SETCURSEL, 3, 0);
    OnSkinSelected();
    answer.join();
    PumpMessages();
    return answered;
  }
};

TEST_F(SkinChoiceTest, NoConfigFileGivesPicture1AndRecords1AsUtf16) {
  Restart();
  EXPECT_EQ(Background(), kPicture1);
  EXPECT_EQ(ComboItem(), 0);
  EXPECT_EQ(Stored(), L"1");
  EXPECT_EQ(ReadBytes(ConfigFile()).substr(0, 2), "\xFF\xFE") << "readable on every system locale";
}

TEST_F(SkinChoiceTest, StoredBuiltInChoiceSelectsItsPictureAndItem) {
  const struct {
    const wchar_t* value;
    int item;
    Size picture;
  } cases[] = {{L"2", 1, kPicture2}, {L"3", 2, kPicture3}, {L"1", 0, kPicture1}};
  for (const auto& c : cases) {
    StoreUtf16(c.value);
    Restart();
    EXPECT_EQ(Background(), c.picture) << c.value;
    EXPECT_EQ(ComboItem(), c.item) << c.value;
    wchar_t text[32] = {};
    SendMessageW(mainForm.组合框_皮肤设置, CB_GETLBTEXT, c.item, LPARAM(text));
    EXPECT_EQ(std::wstring(text), L"皮肤" + std::wstring(c.value));
    EXPECT_EQ(Stored(), c.value);
  }
}

TEST_F(SkinChoiceTest, StoredPicturePathShowsThatPictureWithTheComboOnItem0) {
  TempFile picture(L"stored.bmp", SolidPicture(300, 200, PictureFormat::Bmp, 0xFF336699));
  StoreUtf16(L"2");
  Restart();
  StoreUtf16(picture.path());
  for (int start = 0; start < 2; ++start) {
    Restart();
    EXPECT_EQ(Background(), (Size{300, 200})) << start;
    EXPECT_EQ(ComboItem(), 0) << start;
    EXPECT_EQ(Stored(), picture.path()) << "not rewritten";
  }
}

TEST_F(SkinChoiceTest, AnyOtherValueLeavesPicture1) {
  for (const wchar_t* value : {L"4", L"0", L"02", L"皮肤2", L"pictures\\sky.jpg", L"\\\\server\\share\\sky.jpg"}) {
    StoreUtf16(L"2");
    Restart();
    ASSERT_EQ(Background(), kPicture2);
    StoreUtf16(value);
    Restart();
    EXPECT_EQ(Background(), kPicture1) << "[" << testing::PrintToString(std::wstring(value)) << "]";
    EXPECT_EQ(ComboItem(), 0);
    EXPECT_EQ(Stored(), value) << "not rewritten";
  }
}

TEST_F(SkinChoiceTest, CancellingTheCustomPictureDialogChangesNothing) {
  StoreUtf16(L"2");
  Restart();
  const std::string before = ReadBytes(ConfigFile());
  ASSERT_TRUE(ChooseCustomPicture(L"")) << "the dialog \"图片文件\" came up";
  EXPECT_EQ(Background(), kPicture2);
  EXPECT_EQ(ReadBytes(ConfigFile()), before);
  EXPECT_EQ(ComboItem(), 3) << "the combo box shows 自定义皮肤";
}

TEST_F(SkinChoiceTest, ACustomPictureIsShownAndRecordedAnUndecodableOneOnlyRecorded) {
  TempFile good(L"mine.bmp", SolidPicture(320, 120, PictureFormat::Bmp, 0xFF204060));
  TempFile bad(L"broken.jpg", std::vector<unsigned char>(2000, 0x5A));
  StoreUtf16(L"2");
  Restart();
  ASSERT_TRUE(ChooseCustomPicture(good.path()));
  EXPECT_EQ(Background(), (Size{320, 120}));
  EXPECT_EQ(Stored(), good.path());

  ASSERT_TRUE(ChooseCustomPicture(bad.path()));
  EXPECT_EQ(Background(), (Size{320, 120})) << "the previous background stays";
  EXPECT_EQ(Stored(), bad.path()) << "the path is still recorded";
  Restart();
  EXPECT_EQ(Background(), kPicture1) << "at the next start picture 1 stays";
  EXPECT_EQ(Stored(), bad.path());
}

// The phone over Wi-Fi is remembered in a section of its own: the skin's
// record stays byte for byte when the address is written and forgotten.
TEST_F(SkinChoiceTest, AWifiPhoneRememberedAndForgottenLeavesTheSkinRecordAsItWas) {
  StoreUtf16(L"2");
  const std::string before = ReadBytes(ConfigFile());
  WriteConfigValue(L"wireless", L"address", L"192.168.1.7:5555");
  const std::string remembered = ReadBytes(ConfigFile());
  EXPECT_EQ(remembered.substr(0, before.size()), before);
  EXPECT_GT(remembered.size(), before.size());
  EXPECT_EQ(ReadConfigValue(L"wireless", L"address", L""), L"192.168.1.7:5555");
  RemoveConfigValue(L"wireless", L"address");
  EXPECT_EQ(ReadBytes(ConfigFile()).substr(0, before.size()), before);
  EXPECT_EQ(ReadConfigValue(L"wireless", L"address", L"<none>"), L"<none>");
  EXPECT_EQ(Stored(), L"2");
  Restart();
  EXPECT_EQ(Background(), kPicture2);
}

// "插入手机时自动读取" is off until it is chosen, and is remembered in a section
// of its own: the skin's record stays byte for byte when it is switched on and
// off. The read button's menu shows it checked while it is on.
TEST_F(SkinChoiceTest, TheAutomaticReadIsRecordedInASectionOfItsOwn) {
  auto checkedInTheMenu = [] {
    HMENU menu = CreateReadButtonMenu();
    const UINT state = GetMenuState(menu, kAutoReadItem, MF_BYCOMMAND);
    DestroyMenu(menu);
    return state != UINT(-1) && (state & MF_CHECKED) != 0;
  };
  StoreUtf16(L"2");
  EXPECT_FALSE(AutoReadOn());
  EXPECT_FALSE(checkedInTheMenu());
  const std::string before = ReadBytes(ConfigFile());
  for (const bool on : {true, false}) {
    OnAutoReadSelected();
    EXPECT_EQ(AutoReadOn(), on);
    EXPECT_EQ(checkedInTheMenu(), on);
    const std::string now = ReadBytes(ConfigFile());
    EXPECT_EQ(now.substr(0, before.size()), before);
    EXPECT_GT(now.size(), before.size());
    EXPECT_EQ(ReadConfigValue(L"autoread", L"enabled", L"<none>"), on ? L"1" : L"0");
  }
  EXPECT_EQ(Stored(), L"2");
  Restart();
  EXPECT_EQ(Background(), kPicture2);
}

// A config.ini written by a Chinese-locale system: ANSI in code page 936.
// Only a process whose ANSI code page is 936 reads it as such; the
// "run-in-chinese-locale" test runs this case so (and only that test).
TEST_F(SkinChoiceTest, ChineseLocaleConfigFileInGbkIsRead) {
  ASSERT_EQ(GetACP(), 936u) << "the Chinese locale did not take";
  WriteBytes(ConfigFile(), Encode(IniText(L"3"), 936));
  Restart();
  EXPECT_EQ(Background(), kPicture3);
  EXPECT_EQ(ComboItem(), 2);
  SendMessageW(mainForm.组合框_皮肤设置, CB_SETCURSEL, 1, 0);
  OnSkinSelected();
  EXPECT_EQ(Stored(), L"2") << "written back into the same file";
  Restart();
  EXPECT_EQ(Background(), kPicture2);
}

}  // namespace
