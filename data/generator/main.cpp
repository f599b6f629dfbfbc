// qelvo_make_pictures FOLDER: draws the built-in pictures and writes their
// files (sprite_sheet.png, control_strip.bmp, the icons, background1-3.jpg)
// into FOLDER. The output is the same on every run.
#include <cstdio>

#include "data/generator/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  if (!pictures::WritePictureFiles(argv[1])) {
    std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
