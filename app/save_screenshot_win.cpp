// Saving the phone's screen into a file the user picks.
#include <windows.h>

#include "app/device_handlers_win.h"
#include "app/file_dialog_win.h"
#include "app/main_window_layout.h"
#include "app/main_window_win.h"
#include "picture/picture_files.h"
#include "screen/screen_store.h"

namespace {

const wchar_t kSaveDialogTitle[] = L"Qelvo保存手机截图";
const wchar_t kDefaultSaveName[] = L"vadu72.jpg";

const wchar_t kNoScreenText[] = L"还没有手机截图，请先读取信息或刷新屏幕。";
const wchar_t kSaveFailedText[] = L"截图保存失败，请换一个位置或文件名再试。";

}  // namespace

void OnSaveScreenshotClicked() {
  // what is saved is the phone's screen as last captured, at full resolution
  const BgrImage* screen = LastCapturedScreen();
  if (!screen) {
    MessageBoxW(mainForm.window, kNoScreenText, kNoticeTitle, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // after a failed capture the kept screen is an earlier one, perhaps of
  // another phone: saving says which, and Cancel saves nothing
  if (LastCaptureFailed()) {
    const std::wstring question = SavingEarlierScreenText(LastCapturedTime());
    if (MessageBoxW(mainForm.window, question.c_str(), kNoticeTitle, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
  }
  FileDialogRequest request;
  request.owner = mainForm.window;
  request.title = kSaveDialogTitle;
  request.filter = L"图片文件 (*.jpg)\0*.jpg;*.jpeg\0PNG 图片 (*.png)\0*.png\0BMP 图片 (*.bmp)\0*.bmp\0";
  request.fileName = kDefaultSaveName;
  request.defaultExtension = L"jpg";  // a name typed without one gets one
  const std::wstring file = AskForFileToSave(request);
  if (file.empty()) return;
  // the picture taken now: a capture may replace the stored one while the dialog was open
  screen = LastCapturedScreen();
  if (!screen || !WritePictureFile(std::filesystem::path(file), *screen))
    MessageBoxW(mainForm.window, kSaveFailedText, kNoticeTitle, MB_OK | MB_ICONERROR);
}
