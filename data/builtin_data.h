// The program's built-in files, linked into the executable as constant bytes.
#pragma once

#include <cstddef>

struct BuiltinFile {
  const unsigned char* data;
  size_t size;  // 0 when the file was not there at build time
};

namespace builtin {
// the bridge files written into the system folder at start-up
BuiltinFile AdbExe();
BuiltinFile AdbWinApiDll();
BuiltinFile AdbWinUsbApiDll();
BuiltinFile Fb2png();
// skin pictures
BuiltinFile Background1();   // JPEG 1024 x 768
BuiltinFile Background2();   // JPEG 1024 x 668
BuiltinFile Background3();   // JPEG 550 x 308
BuiltinFile SpriteSheet();   // PNG 205 x 260 RGBA
BuiltinFile ControlStrip();  // BMP 160 x 55, 24-bit
BuiltinFile TabIcon();       // ICO 32 x 32, 32-bit
}  // namespace builtin
