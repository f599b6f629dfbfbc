#include "app/skin_setup_win.h"

#include <shellapi.h>

#include <cstdlib>

#include "app/main_window_layout.h"
#include "skin/engine/skin_registry.h"
#include "skin/resources/skin_resources_win.h"

// The maker's web site, opened by the skin's Help button.
const wchar_t kMakerSiteUrl[] = L"https://www.example.com/qelvo";
// The line in the skin's status strip.
const wchar_t kStatusLine[] = L"Qelvo 手机信息查询工具 V1.0  ·  使用帮助与更新：www.example.com/qelvo";

namespace {

void ExitHook() { OnProgramExit(); }

}  // namespace

bool StartSkin() {
  CreateSkinEngine();
  CreateBackgroundImage();
  CreateSkinRegistry();
  std::atexit(ExitHook);
  return InitSkinResources();
}

void AttachMainWindowSkin(HWND window) {
  // banner 80, status strip 25, minimise box, no maximise box, help button,
  // no main-menu button, no size box; minimum size not given
  skinEngine->AttachWindow(window, 80, true, 25, true, 1, true, 0, true, 1, true, 0, true, 0, true, 0, false, 0,
                           false);
}

void SetMainStatusLine(HWND window) { SetMainStatusText(window, kStatusLine); }

namespace {
std::wstring statusTextShown;
}  // namespace

void SetMainStatusText(HWND window, const wchar_t* text) {
  statusTextShown = text;
  skinEngine->SetStatusText(window, text);
}

const std::wstring& MainStatusText() { return statusTextShown; }

void SkinMainControls() { skinEngine->SkinAllControls(); }

int __stdcall OpenMakerSite(int, int, int) {
  ShellExecuteW(nullptr, L"open", kMakerSiteUrl, nullptr, nullptr, SW_SHOWNORMAL);
  return 0;
}

void RegisterHelpRoutine(HWND window) { skinEngine->SetHelpClickHandler(window, OpenMakerSite); }

void SetSkinFaceColor() { skinEngine->SetFaceColor(kMainWindowColor); }

void OnProgramExit() {
  static bool done = false;
  if (done) return;
  done = true;
  DestroySkinEngine();
  DestroyBackgroundImage();
  ReleaseSkinRegistry();
}
