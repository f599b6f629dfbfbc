// Benchmark of the background picture's costs: decoding the 1024 x 768
// picture into the holder (LoadFromBytes) and its tint (AverageColor).
// Prints one line per figure: name, runs, median and mean in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/scoped_win.h"
#include "data/builtin_data.h"
#include "skin/resources/skin_resources_win.h"
#include "tests/common/bench_measure_win.h"
#include "test_pictures_win.h"

namespace {

}  // namespace

int main() {
  CreateSkinEngine();
  CreateBackgroundImage();
  InitSkinResources();

  const BuiltinFile builtIn = builtin::Background1();
  std::vector<unsigned char> jpeg;
  const char* source = "built-in background1.jpg";
  if (builtIn.size) {
    jpeg.assign(builtIn.data, builtIn.data + builtIn.size);
  } else {
    source = "made-up gradient JPEG";
    jpeg = EncodePicture(1024, 768, PictureFormat::Jpeg, [](int x, int y) {
      return 0xFF000000u | uint32_t(x / 4) << 16 | uint32_t(y / 3) << 8 | uint32_t((x + y) / 8);
    });
  }
  printf("picture: %s, %u bytes\n", source, unsigned(jpeg.size()));

  SkinImage holder;
  Measure("SkinImage::LoadFromBytes 1024x768", 50, [&] { holder.LoadFromBytes(jpeg); });
  UINT width = holder.GetWidth(), height = holder.GetHeight();
  printf("decoded: %u x %u\n", width, height);
  Gdiplus::GpImage* image = holder.GetImage();
  Measure("SkinEngine::AverageColor 1024x768", 50, [&] { skinEngine->AverageColor(image); });
  // for comparison: GDI+'s own scaling of the picture into one pixel (a sample, not a mean)
  Measure("GdipDrawImageRect into 1x1 (reference)", 50, [&] {
    ScreenDc screen;
    MemoryDc memory(screen.get());
    GdiObject pixel(CreateCompatibleBitmap(screen.get(), 1, 1));
    SelectedObject selected(memory.get(), pixel.get());
    GdipGraphics graphics(memory.get());
    Gdiplus::DllExports::GdipDrawImageRect(graphics.get(), image, 0, 0, 1, 1);
  });
  Measure("LoadBackgroundFromBytes (load + tint)", 50,
          [&] { skinEngine->LoadBackgroundFromBytes(jpeg); });
  DestroySkinEngine();
  DestroyBackgroundImage();
  return 0;
}
