// Shrinking or stretching a picture to a given size.
#pragma once

#include "picture/bmp_image.h"

// The picture at width × height: each target pixel is the mean of the source
// pixels it covers (partly covered ones weighted by their share), so a large
// phone screen shrinks without the stripes of point sampling. Enlarging
// repeats pixels. An empty picture or size gives an empty picture.
BgrImage ScalePicture(const BgrImage& source, int width, int height);
