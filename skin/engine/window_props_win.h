// The window properties through which the engine keeps per-window state. The
// names are the engine's contract with every window it touches; an absent
// property reads as 0, and the engine never removes one.
#pragma once

#include <windows.h>

#include <cstdint>

namespace prop {
constexpr wchar_t kWndProc[] = L"Velorskin_WndProc";
constexpr wchar_t kDuiIndex[] = L"Tevra_DUIIndex";
constexpr wchar_t kBannerHeight[] = L"Tevra_BannerHeight";
constexpr wchar_t kStatusHeight[] = L"Tevra_StatusHeight";
constexpr wchar_t kMaximizeBox[] = L"Tevra_MaximizeBox";
constexpr wchar_t kMaximize[] = L"Tevra_Maximize";
constexpr wchar_t kSizeBox[] = L"Tevra_bSizeBox";
constexpr wchar_t kMinWidth[] = L"Tevra_MinWidth";
constexpr wchar_t kMinHeight[] = L"Tevra_MinHeight";
constexpr wchar_t kMinimize[] = L"Tevra_bMinimize";
constexpr wchar_t kTracking[] = L"Tevra_bTracking";
constexpr wchar_t kChildWindow[] = L"Tevra_hWndChild";
constexpr wchar_t kHelpClick[] = L"Tevra_Event_HelpClick";
constexpr wchar_t kMainMenuClick[] = L"Tevra_Event_MainMenuClick";
constexpr wchar_t kWidth[] = L"Tevra_nWidth";
constexpr wchar_t kHeight[] = L"Tevra_nHeight";
constexpr wchar_t kCacheDc[] = L"TevraCacheDC";
constexpr wchar_t kBackDc[] = L"TevraBackDC";
constexpr wchar_t kCacheBitmap[] = L"TevraCacheBitmap";
constexpr wchar_t kCacheOldBitmap[] = L"TevraCacheOldBitmap";
constexpr wchar_t kBackBitmap[] = L"TevraBackBitmap";
constexpr wchar_t kBackOldBitmap[] = L"TevraBackOldBitmap";
constexpr wchar_t kWindowType[] = L"Tevra_WindowType";
constexpr wchar_t kCheck[] = L"Tevra_bCheck";
constexpr wchar_t kTrackMouseEvent[] = L"Tevra_bTrackMouseEvent";
constexpr wchar_t kDrawState[] = L"Tevra_DrawState";
// the dots per inch that the window is laid out at (absent: its monitor's)
constexpr wchar_t kFrameDpi[] = L"Qelvo_FrameDpi";
}  // namespace prop

// The property's value, 0 when the window does not have it.
inline intptr_t ReadProp(HWND window, const wchar_t* name) {
  return reinterpret_cast<intptr_t>(GetPropW(window, name));
}
inline int ReadIntProp(HWND window, const wchar_t* name) {
  return static_cast<int>(ReadProp(window, name));
}
template <typename T>
T ReadHandleProp(HWND window, const wchar_t* name) {
  return reinterpret_cast<T>(GetPropW(window, name));
}
inline void WriteProp(HWND window, const wchar_t* name, intptr_t value) {
  SetPropW(window, name, reinterpret_cast<HANDLE>(value));
}
template <typename T>
void WriteHandleProp(HWND window, const wchar_t* name, T value) {
  SetPropW(window, name, reinterpret_cast<HANDLE>(value));
}
