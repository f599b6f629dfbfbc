// The output decoder: any bytes (zeros, invalid UTF-8, a two-byte code page)
// in any chunks. Without zero bytes (which end a chunk's text, as a C string
// does) the text does not depend on where the reads split the output.
#include <cstring>

#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // the first byte chooses the chunks: lengths 1 to 16 in turn
  std::vector<size_t> cuts;
  for (size_t i = 0, seed = data[0]; i < size; i += cuts.back()) {
    cuts.push_back(1 + seed % 16);
    seed = seed * 131 + 7;
  }
  const std::wstring whole = CommandText(data + 1, size - 1);
  const std::wstring chunked = CommandTextInChunks(data + 1, size - 1, cuts);
  if (!std::memchr(data + 1, 0, size - 1)) Check(whole == chunked, "the same text whatever the chunks");
  for (const std::wstring& text : {whole, chunked})
    for (wchar_t c : text) Check(c >= 0 && c <= 0xFFFF, "UTF-16 units only");
  return 0;
}
