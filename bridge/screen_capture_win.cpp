// The screen picture: the capture chain, then converting, drawing and keeping
// the picture in the panel.
#include "bridge/screen_capture_win.h"

#include "app/form_controls_win.h"
#include "app/main_window_win.h"
#include "bridge/capture_command.h"
#include "bridge/command_runner_win.h"
#include "bridge/device_events_win.h"
#include "bridge/dib_win.h"
#include "bridge/jpeg_converter.h"
#include "bridge/picture_files.h"
#include "bridge/picture_scale.h"
#include "bridge/phone_query.h"
#include "bridge/runner_gate_win.h"
#include "bridge/screen_store.h"

namespace {

constexpr int kScreenJpegQuality = 80;
constexpr int kScreenJpegSmoothing = 10;

// The temporary files live in the user's temporary folder: a fixed drive
// letter does not exist on most computers.
std::wstring TempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  std::wstring path(folder, n <= MAX_PATH ? n : 0);
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + name;
}

SIZE PanelSize(HWND panel) {
  RECT r;
  GetClientRect(panel, &r);
  return {r.right, r.bottom};
}

}  // namespace

void CaptureScreen() {
  RunnerSession session;
  if (!session.acquired()) return;
  HWND panel = mainForm.画板1;
  const SIZE size = PanelSize(panel);
  PanelDrawText(panel, size.cx / 2, size.cy / 2, kCaptureProgressText);
  DeleteFileW(TempFile(kPulledPngName).c_str());
  DeleteFileW(TempFile(kConvertedJpegName).c_str());
  if (!CommandRunner(CaptureCommandLine(SystemFolder(), TempFile(kPulledPngName)), mainForm.编辑框_反馈,
                     mainForm.标签反馈, kCaptureStepCode) &&
      Quitting())
    return;
  PanelClear(panel);
}

void ShowCapturedScreen() {
  const std::wstring png = TempFile(kPulledPngName);
  const std::wstring jpeg = TempFile(kConvertedJpegName);
  // the converter's two halves: the PNG is decoded once, for the JPEG, for the
  // panel and for saving at full resolution
  BgrImage screen;
  const bool decoded = DecodePngFile(png, screen);
  if (decoded) {
    ReplaceFileWith(jpeg, [&](std::FILE* out) {
      return EncodeJpeg(screen, out, kScreenJpegQuality, false, true, kScreenJpegSmoothing);
    });
  }
  // (no messages are dispatched here: this runs inside the completion message,
  // which a worker's capture sends and waits on)
  HWND panel = mainForm.画板1;
  const SIZE size = PanelSize(panel);
  if (decoded) {
    // squeezed to the panel by averaging, then copied in
    HBITMAP bitmap = BitmapFromImage(ScalePicture(screen, size.cx, size.cy));
    PanelDrawPicture(panel, bitmap, 0, 0, size.cx, size.cy);
    if (bitmap) DeleteObject(bitmap);
    KeepCapturedScreen(std::move(screen));
  }
  PanelSetBackgroundPicture(panel, PanelPictureAsBmp(panel));
  PanelRepaintNow(panel);
  DeleteFileW(png.c_str());
  DeleteFileW(jpeg.c_str());
}

void OnRefreshScreenClicked() { CaptureScreen(); }
