// The mean colour of a picture's pixels, as the picture would show over black.
#pragma once

#include <cstddef>
#include <cstdint>

// Mean of width x height ARGB pixels (rows `stride` bytes apart), each colour
// weighted by its alpha as when drawn over black; 0x00BBGGRR. Black for no pixels.
uint32_t MeanColorOverBlack(const unsigned char* rows, int width, int height, ptrdiff_t stride);
