/*
 * Resizes a picture by area averaging. Spans works out, once per axis, which source pixels a
 * target pixel overlaps and with what weight; ScalePicture then blends the source rows into one
 * wide line and that line's columns into target pixels. The sums stay in 64-bit fixed point until
 * the final rounding.
 */
#include "bridge/picture_scale.h"

#include <algorithm>
#include <vector>

namespace {

// For one axis: which source pixels each target pixel covers, and how much of
// each (in 1/65536ths of a source pixel).
struct Span {
  int first;
  std::vector<uint32_t> weights;
};

// Weights are shares of the target pixel and add up to about 65536. From 3 pixels to 2 the scale
// is 1.5: target 0 takes 43691 of source 0 and 21845 of source 1.
std::vector<Span> Spans(int from, int to) {
  std::vector<Span> spans(static_cast<size_t>(to));
  const double scale = double(from) / to;
  for (int t = 0; t < to; ++t) {
    const double begin = t * scale, end = (t + 1) * scale;
    Span& span = spans[size_t(t)];
    span.first = std::min(int(begin), from - 1);
    for (int s = span.first; s < from && s < end; ++s) {
      const double covered = std::min(end, double(s + 1)) - std::max(begin, double(s));
      span.weights.push_back(uint32_t(covered / scale * 65536.0 + 0.5));
    }
    if (span.weights.empty()) span.weights.push_back(65536);
  }
  return spans;
}

}  // namespace

BgrImage ScalePicture(const BgrImage& source, int width, int height) {
  BgrImage out;
  // A size of zero or less on either side gives an empty picture and keeps Spans from dividing by
  // zero.
  if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.pixels.assign(size_t(width) * height * 3, 0);
  const std::vector<Span> columns = Spans(source.width, width);
  const std::vector<Span> rows = Spans(source.height, height);
  // rows first: each target row sums its source rows, then its columns
  std::vector<uint64_t> line(size_t(source.width) * 3);
  for (int y = 0; y < height; ++y) {
    std::fill(line.begin(), line.end(), 0);
    const Span& rowSpan = rows[size_t(y)];
    for (size_t k = 0; k < rowSpan.weights.size(); ++k) {
      const uint8_t* src = source.pixels.data() + size_t(rowSpan.first + int(k)) * source.width * 3;
      const uint64_t w = rowSpan.weights[k];
      for (size_t i = 0; i < line.size(); ++i) line[i] += w * src[i];
    }
    uint8_t* dst = out.pixels.data() + size_t(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      const Span& colSpan = columns[size_t(x)];
      uint64_t sum[3] = {0, 0, 0};
      for (size_t k = 0; k < colSpan.weights.size(); ++k) {
        const uint64_t* px = line.data() + size_t(colSpan.first + int(k)) * 3;
        for (int c = 0; c < 3; ++c) sum[c] += colSpan.weights[k] * px[c];
      }
      // Two 16-bit weights leave 32 fraction bits: adding 1 << 31 rounds to nearest, and the cap
      // catches weights that rounded to slightly more than 65536 in total.
      for (int c = 0; c < 3; ++c) dst[x * 3 + c] = uint8_t(std::min<uint64_t>(255, (sum[c] + (1ull << 31)) >> 32));
    }
  }
  return out;
}
