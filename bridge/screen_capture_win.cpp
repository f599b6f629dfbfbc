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

const wchar_t kScreenTooLargeText[] = L"截图过大（超过3200万像素），未显示";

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

// The pulled picture, decoded, squeezed to the panel and written as JPEG
// before the completion message: that work never runs on the window's thread
// inside the message.
struct PreparedScreen {
  bool ready = false;
  bool unchanged = false;  // the same bytes as the picture shown: nothing to do
  bool decoded = false;
  bool tooLarge = false;
  BgrImage screen;  // full resolution, kept for saving
  BgrImage panel;   // squeezed to the panel by averaging
};
PreparedScreen prepared;
std::vector<uint8_t> shownPngBytes;  // the pulled file of the picture that the panel shows

bool ReadFileBytes(const std::wstring& path, std::vector<uint8_t>& bytes) {
  std::FILE* file = OpenFile(path, "rb");
  if (!file) return false;
  uint8_t chunk[65536];
  size_t n;
  bytes.clear();
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

void PrepareScreen(SIZE panelSize) {
  PreparedScreen p;
  // a screen that did not change (the automatic refresh of a still phone)
  // costs no decoding, squeezing or JPEG: the panel keeps its picture
  std::vector<uint8_t> pulled;
  if (ReadFileBytes(TempFile(kPulledPngName), pulled) && !pulled.empty() && pulled == shownPngBytes &&
      LastCapturedScreen()) {
    p.unchanged = true;
    p.ready = true;
    prepared = std::move(p);
    return;
  }
  p.decoded = DecodePngFile(TempFile(kPulledPngName), p.screen, &p.tooLarge);
  shownPngBytes = p.decoded ? std::move(pulled) : std::vector<uint8_t>();
  if (p.decoded) {
    ReplaceFileWith(TempFile(kConvertedJpegName), [&](std::FILE* out) {
      return EncodeJpeg(p.screen, out, kScreenJpegQuality, false, true, kScreenJpegSmoothing);
    });
    p.panel = ScalePicture(p.screen, panelSize.cx, panelSize.cy);
  }
  p.ready = true;
  prepared = std::move(p);
}

DWORD WINAPI PrepareScreenThread(LPVOID size) {
  PrepareScreen(*static_cast<SIZE*>(size));
  return 0;
}

// Prepares the picture on a thread of its own. The window's thread waits for
// it while its messages flow (the window stays responsive; a click meanwhile
// is refused by the runner, which this capture holds); another thread waits.
void PrepareScreenOffTheWindowThread(SIZE panelSize) {
  HANDLE thread = CreateThread(nullptr, 0, PrepareScreenThread, &panelSize, 0, nullptr);
  if (!thread) {
    PrepareScreen(panelSize);
    return;
  }
  const bool windowThread = GetWindowThreadProcessId(mainForm.window, nullptr) == GetCurrentThreadId();
  if (windowThread) {
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
      ProcessPendingEvents();
  } else {
    WaitForSingleObject(thread, INFINITE);
  }
  CloseHandle(thread);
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
  prepared = PreparedScreen();
  const bool completed =
      CommandRunner(CaptureCommandLine(SystemFolder(), TempFile(kPulledPngName)), mainForm.编辑框_反馈,
                    mainForm.标签反馈, kCaptureStepCode, [size] { PrepareScreenOffTheWindowThread(size); });
  if (!completed && Quitting()) return;
  PanelClear(panel);
}

void ShowCapturedScreen() {
  // (no messages are dispatched here: this runs inside the completion message,
  // which a worker's capture sends and waits on)
  HWND panel = mainForm.画板1;
  const SIZE size = PanelSize(panel);
  if (!prepared.ready) PrepareScreen(size);  // a completion that came without its capture
  if (prepared.unchanged) {
    // the panel keeps its picture; the capture's end clears the progress text
    prepared = PreparedScreen();
    DeleteFileW(TempFile(kPulledPngName).c_str());
    DeleteFileW(TempFile(kConvertedJpegName).c_str());
    return;
  }
  if (prepared.tooLarge) {
    // the progress text gives way to the reason
    PanelClear(panel);
    PanelDrawText(panel, 8, size.cy / 2, kScreenTooLargeText);
  } else if (prepared.decoded) {
    HBITMAP bitmap = BitmapFromImage(prepared.panel);
    PanelDrawPicture(panel, bitmap, 0, 0, size.cx, size.cy);
    if (bitmap) DeleteObject(bitmap);
    KeepCapturedScreen(std::move(prepared.screen));
  }
  prepared = PreparedScreen();
  PanelSetBackgroundPicture(panel, PanelPictureAsBmp(panel));
  PanelRepaintNow(panel);
  DeleteFileW(TempFile(kPulledPngName).c_str());
  DeleteFileW(TempFile(kConvertedJpegName).c_str());
}

void OnRefreshScreenClicked() { CaptureScreen(); }
