/*
 * Draws and encodes the built-in pictures in memory, then writes each one to disk under its fixed
 * name.
 */
#include <fstream>

#include "data/generator/pictures.h"

namespace pictures {

std::vector<PictureFile> MakePictureFiles() {
  const int kQuality = 88;
  return {
      {"sprite_sheet.png", EncodePng(SpriteSheet())},
      {"control_strip.bmp", EncodeBmp24(ControlStrip())},
      {"tab_icon.ico", EncodeIco32(TabIcon())},
      {"program_icon.ico", EncodeIco32(ProgramIcon())},
      {"background1.jpg", EncodeJpeg(DawnHills(), kQuality, false)},
      {"background2.jpg", EncodeJpeg(SeaAndSky(), kQuality, true)},
      {"background3.jpg", EncodeJpeg(AuroraNight(), kQuality, true)},
  };
}

// The folder must already exist, as ofstream creates none. One failed file makes the result false,
// but the later ones are still attempted; empty bytes count as a failure, since EncodePng returns
// them on error.
bool WritePictureFiles(const std::string& folder) {
  bool ok = true;
  for (const PictureFile& file : MakePictureFiles()) {
    std::ofstream out(folder + "/" + file.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    ok = ok && !file.bytes.empty() && static_cast<bool>(out);
  }
  return ok;
}

}  // namespace pictures
