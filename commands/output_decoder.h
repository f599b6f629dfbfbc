// Turns the bytes that a console command prints, chunk by chunk, into text.
//
// The phone's values are UTF-8, while Windows console programs print in the
// system ANSI code page. Output is taken as UTF-8 for as long as it is valid
// UTF-8; at the first byte that cannot be UTF-8 the whole output so far is
// decoded again in the ANSI code page and stays so. A character split across
// two chunks is held back until its last byte arrives. Within one chunk, the
// bytes after a zero byte are dropped, as a C string would drop them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// What the runner keeps of one command's output: the first this many bytes;
// the rest is read (so the command is never held up) and dropped.
constexpr size_t kKeptOutputBytes = 2 * 1024 * 1024;

class OutputDecoder {
 public:
  // Decodes complete ANSI bytes into UTF-16.
  using AnsiDecode = std::function<std::u16string(const std::string&)>;
  // Says whether a byte starts a two-byte character of the ANSI code page.
  using AnsiLeadByte = std::function<bool(unsigned char)>;

  OutputDecoder(AnsiDecode decode, AnsiLeadByte isLeadByte);

  // What a chunk changes in the output text: either text to append, or (when the
  // decoding switched to ANSI) the whole text to put in place of what was shown.
  struct Update {
    bool replaceAll = false;
    std::u16string text;
  };

  // Feeds one chunk as it was read (count bytes).
  Update Feed(const char* bytes, size_t count);
  // Ends the output: bytes still held back are decoded as they are.
  Update Finish();

  bool isUtf8() const { return utf8_; }

 private:
  Update FeedUtf8(const std::string& bytes);
  Update FeedAnsi(const std::string& bytes);

  AnsiDecode decode_;
  AnsiLeadByte isLeadByte_;
  bool utf8_ = true;
  std::string all_;      // every byte kept so far (needed to decode again as ANSI)
  std::string pending_;  // an incomplete character at the end of the last chunk
};

// Decodes valid UTF-8 into UTF-16. Returns false at an invalid sequence. A
// sequence cut off at the end is not decoded and its length goes to `incomplete`.
bool DecodeUtf8(const std::string& bytes, std::u16string& out, size_t& incomplete);
