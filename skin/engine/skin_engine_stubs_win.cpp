// Engine operations not built yet: they do nothing and return 0.
#include "skin/engine/skin_engine.h"

// Each int is followed by the bool that tells whether it was given. The parameters are unnamed
// because the body reads none of them, but their order and types must match the class declaration.
int SkinEngine::AttachWindow(HWND, int, bool, int, bool, int, bool, int, bool, int, bool, int, bool,
                             int, bool, int, bool, int, bool) { return 0; }
void SkinEngine::SkinAllControls() {}
void SkinEngine::RedrawAllWindows() {}
void SkinEngine::SetStatusText(HWND, const std::wstring&) {}
int SkinEngine::AddTab(HWND, const std::wstring&, const std::vector<unsigned char>&, HWND, bool,
                       SkinClickHandler, bool) { return 0; }
int SkinEngine::SelectTab(HWND, const std::wstring&) { return 0; }
int SkinEngine::RemoveTab(HWND, const std::wstring&) { return 0; }
int SkinEngine::AddItem(SkinWindow*, int, int, int, int, int, int, const std::wstring&, HICON, int) {
  return 0;
}
// The handler is not stored, so it need not outlive the call.
void SkinEngine::SetHelpClickHandler(HWND, SkinClickHandler) {}
void SkinEngine::SetMainMenuClickHandler(HWND, SkinClickHandler) {}
int SkinEngine::SetResizable(HWND, int, bool, int, bool) { return 0; }
