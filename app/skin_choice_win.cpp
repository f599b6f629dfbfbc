/*
 * Carries the skin choice between the combo box, the skin engine and the config file. At start the
 * stored value is read, built-in picture 1 is applied without a record, and the restore then puts
 * the stored choice over it. A built-in choice is restored through the selection handler and so
 * written back; a picture path is only loaded.
 */
#include "app/skin_choice_win.h"

#include <windows.h>

#include <vector>

#include "app/config_file_win.h"
#include "app/file_dialog_win.h"
#include "app/main_window_win.h"
#include "app/skin_choice.h"
#include "data/builtin_data.h"
#include "skin/engine/skin_engine.h"

namespace {

void WriteStoredSkin(const std::wstring& value) { WriteConfigValue(kConfigSection, kConfigKey, value); }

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

std::wstring ReadStoredSkinChoice() { return ReadConfigValue(kConfigSection, kConfigKey, L"1"); }

void ApplyCurrentSkinUnrecorded() {
  // the combo box is on item 0 at this moment
  skinEngine->LoadBackgroundFromBytes(BuiltinBackground(0));
  skinEngine->SkinAllControls();
}

void OnSkinSelected() {
  // With nothing selected this is CB_ERR (-1), which matches neither branch, so skin and record
  // stay as they are.
  const int item = int(SendMessageW(mainForm.组合框_皮肤设置, CB_GETCURSEL, 0, 0));
  if (item >= 0 && item <= 2) {
    skinEngine->LoadBackgroundFromBytes(BuiltinBackground(item));
    skinEngine->SkinAllControls();
    // Stored one-based: item 2 is written as "3", which InterpretStoredSkin turns back into 2.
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
      // CB_SETCURSEL sends no selection notification, so without this call the box would change
      // but not the picture.
      OnSkinSelected();
      break;
    case StoredSkinKind::Picture:
      skinEngine->LoadBackgroundFromFile(stored);
      break;
    case StoredSkinKind::Nothing:
      break;
  }
}
