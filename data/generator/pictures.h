// The program's built-in pictures and the files they are stored in.
#pragma once

#include <string>
#include <vector>

#include "data/generator/canvas.h"
#include "data/generator/encoders.h"

namespace pictures {

Canvas SpriteSheet();   // 205 x 260, the skinned frame's pieces
Canvas ControlStrip();  // 160 x 55, push buttons, check boxes, radio buttons
Canvas TabIcon();       // 32 x 32, a blank page with a folded corner
Canvas ProgramIcon();   // 48 x 48, a phone
Canvas DawnHills();     // 1024 x 768
Canvas SeaAndSky();     // 1024 x 668
Canvas AuroraNight();   // 550 x 308

struct PictureFile {
  std::string name;
  Bytes bytes;
};

// every built-in picture file, encoded, in a fixed order
std::vector<PictureFile> MakePictureFiles();
// writes them all into `folder`; false when a file could not be written
bool WritePictureFiles(const std::string& folder);

}  // namespace pictures
