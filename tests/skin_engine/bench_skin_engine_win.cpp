// Benchmark of frame painting: a full RenderFrame of a 666 x 586 and of a
// 1920 x 1080 skinned window with the built-in background picture, a hover
// change (RepaintItem of one caption button) and a WM_PAINT of the whole
// window from the cache. One line per figure: runs, median and mean in ms; at
// the end the main window's figures beside their goals.
// With an argument, also saves the 666 x 586 frame picture there as a BMP file.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "data/builtin_data.h"
#include "skin/engine/frame_render_win.h"
#include "skin/engine/skin_registry.h"
#include "skin/engine/window_props_win.h"
#include "skin/resources/skin_resources_win.h"
#include "tests/common/bench_measure_win.h"

namespace {

HWND SkinnedWindow(int width, int height) {
  HWND window = CreateWindowExW(0, L"QelvoBenchWindow", L"Qelvo 基准", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  skinEngine->AttachWindow(window, 80, true, 25, true, 1, true, 0, true, 1, true, 0, true, 0, true, 0, false, 0,
                           false);
  skinEngine->SetStatusText(window, L"Qelvo 手机信息查询工具 status line");
  return window;
}

// The window's cached frame picture as a 24-bit BMP file.
void SaveFramePicture(HWND window, const char* path) {
  HDC cache = ReadHandleProp<HDC>(window, prop::kCacheDc);
  HBITMAP bitmap = ReadHandleProp<HBITMAP>(window, prop::kCacheBitmap);
  BITMAP info;
  GetObjectW(bitmap, sizeof(info), &info);
  BITMAPINFOHEADER header = {sizeof(header), info.bmWidth, info.bmHeight, 1, 24, BI_RGB};
  const DWORD stride = (info.bmWidth * 3 + 3) & ~3u;
  std::vector<unsigned char> pixels(stride * info.bmHeight);
  GetDIBits(cache, bitmap, 0, info.bmHeight, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  BITMAPFILEHEADER file = {0x4D42, DWORD(sizeof(file) + sizeof(header) + pixels.size()), 0, 0,
                           DWORD(sizeof(file) + sizeof(header))};
  if (FILE* out = fopen(path, "wb")) {
    fwrite(&file, sizeof(file), 1, out);
    fwrite(&header, sizeof(header), 1, out);
    fwrite(pixels.data(), 1, pixels.size(), out);
    fclose(out);
  }
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

int main(int argc, char** argv) {
  CreateSkinEngine();
  CreateBackgroundImage();
  CreateSkinRegistry();
  InitSkinResources();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QelvoBenchWindow";
  RegisterClassW(&wc);

  const BuiltinFile picture = builtin::Background1();
  if (picture.size) {
    skinEngine->LoadBackgroundFromBytes(std::vector<unsigned char>(picture.data, picture.data + picture.size));
    printf("background: built-in picture 1, %d x %d\n", skinBackground.backgroundWidth, skinBackground.backgroundHeight);
  } else {
    printf("background: none built in (solid colour)\n");
  }

  struct Goal {
    const char* name;
    double ms;
    const char* goal;
    bool met;
  };
  std::vector<Goal> goals;
  for (SIZE size : {SIZE{666, 586}, SIZE{1920, 1080}}) {
    HWND window = SkinnedWindow(size.cx, size.cy);
    PumpMessages();
    if (argc > 1 && size.cx == 666) SaveFramePicture(window, argv[1]);
    char name[64];
    snprintf(name, sizeof name, "RenderFrame %ldx%ld (forced)", size.cx, size.cy);
    const double frame = Measure(name, 40, [&] { RenderFrame(window, true); });
    snprintf(name, sizeof name, "RepaintItem Close hover %ldx%ld", size.cx, size.cy);
    SkinItem& close = skinnedWindows[FindWindowEntry(window) - 1].items[0];
    const double hover = Measure(name, 400, [&] {
      close.hot = !close.hot;
      RepaintItem(window, 1);
    });
    // the main window's size carries the goals
    if (size.cx == 666) {
      goals.push_back({"RenderFrame 666x586", frame, "goal <= 4 ms", frame <= 4.0});
      goals.push_back({"hover repaint (Close, 666x586)", hover, "goal < 0.5 ms", hover < 0.5});
    }
    snprintf(name, sizeof name, "WM_PAINT whole window %ldx%ld", size.cx, size.cy);
    Measure(name, 100, [&] {
      InvalidateRect(window, nullptr, FALSE);
      UpdateWindow(window);
      GdiFlush();
    });
    DestroyWindow(window);
    PumpMessages();
  }
  for (const Goal& g : goals) printf("%s: %.2f ms (%s)%s\n", g.name, g.ms, g.goal, g.met ? "" : "  NOT MET");
  return 0;
}
