#include "app/skin_choice_win.h"

#include <windows.h>

#include <vector>

#include "app/file_dialog_win.h"
#include "app/main_window_win.h"
#include "app/skin_choice.h"
#include "app/user_folders_win.h"
#include "data/builtin_data.h"
#include "skin/engine/skin_engine.h"
#include "common/scoped_win.h"

namespace {

std::wstring ConfigPath() { return ProgramFolder() + L"config.ini"; }

// A config.ini that the program creates is UTF-16 with a byte-order mark, so
// the section and key read back the same on every system locale. A file that
// exists (perhaps ANSI, written by an older version) is used as it is.
void WriteStoredSkin(const std::wstring& value) {
  const std::wstring path = ConfigPath();
  {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) {
      const unsigned char bom[2] = {0xFF, 0xFE};
      DWORD written = 0;
      WriteFile(file.get(), bom, 2, &written, nullptr);
    }
  }
  // a folder that cannot be written only means the choice holds for this run
  WritePrivateProfileStringW(kConfigSection, kConfigKey, value.c_str(), path.c_str());
}

std::vector<unsigned char> BuiltinBackground(int item) {
  const BuiltinFile file = item == 0 ? builtin::Background1() : item == 1 ? builtin::Background2()
                                                                          : builtin::Background3();
  return std::vector<unsigned char>(file.data, file.data + file.size);
}

// Asks for a picture file; empty when the user cancels.
std::wstring AskForPicture() {
  FileDialogRequest request;
  request.owner = mainForm.window;
  request.title = L"图片文件";
  request.filter = L"图片文件\0*.bmp;*.jpg;*.gif\0";
  return AskForFileToOpen(request);
}

}  // namespace

std::wstring ReadStoredSkinChoice() {
  std::vector<wchar_t> value(10240, L'\0');
  GetPrivateProfileStringW(kConfigSection, kConfigKey, L"1", value.data(), DWORD(value.size()),
                           ConfigPath().c_str());
  return value.data();
}

void ApplyCurrentSkinUnrecorded() {
  // the combo box is on item 0 at this moment
  skinEngine->LoadBackgroundFromBytes(BuiltinBackground(0));
  skinEngine->SkinAllControls();
}

void OnSkinSelected() {
  const int item = int(SendMessageW(mainForm.组合框_皮肤设置, CB_GETCURSEL, 0, 0));
  if (item >= 0 && item <= 2) {
    skinEngine->LoadBackgroundFromBytes(BuiltinBackground(item));
    skinEngine->SkinAllControls();
    WriteStoredSkin(std::to_wstring(item + 1));
  } else if (item == 3) {
    const std::wstring path = AskForPicture();
    if (path.empty()) return;
    skinEngine->LoadBackgroundFromFile(path);
    WriteStoredSkin(path);
    skinEngine->SkinAllControls();
  }
}

void RestoreSkinChoice(const std::wstring& stored) {
  const StoredSkin skin = InterpretStoredSkin(stored);
  switch (skin.kind) {
    case StoredSkinKind::BuiltIn:
      SendMessageW(mainForm.组合框_皮肤设置, CB_SETCURSEL, skin.item, 0);
      OnSkinSelected();
      break;
    case StoredSkinKind::Picture:
      skinEngine->LoadBackgroundFromFile(stored);
      break;
    case StoredSkinKind::Nothing:
      break;
  }
}
