#include "picture/picture_scale.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// For one axis: which source pixels each target pixel covers, and how much of
// each (in 1/65536ths of a source pixel). Target t covers `count[t]` source
// pixels from `first[t]`, with the weights from `weights[offset[t]]` on.
struct Spans {
  std::vector<int> first, count;
  std::vector<size_t> offset;
  std::vector<uint32_t> weights;
  uint64_t largestSum = 0;  // the largest sum of one target's weights
};

Spans MakeSpans(int from, int to) {
  Spans spans;
  spans.first.resize(size_t(to));
  spans.count.resize(size_t(to));
  spans.offset.resize(size_t(to));
  const double scale = double(from) / to;
  for (int t = 0; t < to; ++t) {
    const double begin = t * scale, end = (t + 1) * scale;
    const int first = std::min(int(begin), from - 1);
    const size_t offset = spans.weights.size();
    uint64_t sum = 0;
    for (int s = first; s < from && s < end; ++s) {
      const double covered = std::min(end, double(s + 1)) - std::max(begin, double(s));
      spans.weights.push_back(uint32_t(covered / scale * 65536.0 + 0.5));
      sum += spans.weights.back();
    }
    if (spans.weights.size() == offset) {
      spans.weights.push_back(65536);
      sum = 65536;
    }
    spans.first[size_t(t)] = first;
    spans.count[size_t(t)] = int(spans.weights.size() - offset);
    spans.offset[size_t(t)] = offset;
    spans.largestSum = std::max(spans.largestSum, sum);
  }
  return spans;
}

// One source row summed over each target column's span: `line` gets one
// weighted sum per target pixel and channel.
template <typename Sum>
void SumColumns(const uint8_t* src, const Spans& columns, int width, Sum* line) {
  for (int x = 0; x < width; ++x) {
    const uint8_t* px = src + size_t(columns.first[size_t(x)]) * 3;
    const uint32_t* w = columns.weights.data() + columns.offset[size_t(x)];
    Sum b = 0, g = 0, r = 0;
    for (int k = columns.count[size_t(x)]; k > 0; --k, px += 3, ++w) {
      b += Sum(*w) * px[0];
      g += Sum(*w) * px[1];
      r += Sum(*w) * px[2];
    }
    line[x * 3] = b;
    line[x * 3 + 1] = g;
    line[x * 3 + 2] = r;
  }
}

// Each source row is read once and at once narrowed to the target's width;
// each target row adds up the narrowed rows it covers. The sums are exact
// integers, so the order of the two axes does not change a single value.
template <typename Sum>
void Scale(const BgrImage& source, const Spans& columns, const Spans& rows, BgrImage& out) {
  const int width = out.width;
  const size_t lineSize = size_t(width) * 3;
  std::vector<Sum> line(lineSize);
  std::vector<uint64_t> sums(lineSize);
  int lineRow = -1;  // the source row that `line` holds; neighbouring target rows share one
  for (int y = 0; y < out.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const uint32_t* w = rows.weights.data() + rows.offset[size_t(y)];
    for (int k = 0; k < rows.count[size_t(y)]; ++k) {
      const int row = rows.first[size_t(y)] + k;
      if (row != lineRow) {
        SumColumns(source.pixels.data() + size_t(row) * source.width * 3, columns, width, line.data());
        lineRow = row;
      }
      const uint64_t weight = w[k];
      for (size_t i = 0; i < lineSize; ++i) sums[i] += weight * line[i];
    }
    uint8_t* dst = out.pixels.data() + size_t(y) * lineSize;
    for (size_t i = 0; i < lineSize; ++i) dst[i] = uint8_t(std::min<uint64_t>(255, (sums[i] + (1ull << 31)) >> 32));
  }
}

}  // namespace

BgrImage ScalePicture(const BgrImage& source, int width, int height) {
  BgrImage out;
  if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * height * 3);
  const Spans columns = MakeSpans(source.width, width);
  const Spans rows = MakeSpans(source.height, height);
  // a row's column sums fit 32 bits unless a target pixel spans millions of columns
  if (columns.largestSum * 255 <= std::numeric_limits<uint32_t>::max()) {
    Scale<uint32_t>(source, columns, rows, out);
  } else {
    Scale<uint64_t>(source, columns, rows, out);
  }
  return out;
}
