// The protocol's framing over TCP: the handshake, then each message after its
// 8-byte length; read from a stream in pieces of any size.
#include "bootloader/fastboot_tcp_framing.h"

#include <gtest/gtest.h>

namespace {

using Result = TcpStreamReader::Result;

std::string Length(uint64_t n) {
  std::string bytes(8, '\0');
  for (int i = 7; i >= 0; --i, n >>= 8) bytes[i] = static_cast<char>(n & 0xFF);
  return bytes;
}

// Everything the reader gives for the stream fed in pieces of `piece` bytes,
// as "H:FB01", "M:OKAY", and its first refusal ("bad handshake", "too long").
std::vector<std::string> ReadAll(const std::string& stream, size_t piece) {
  TcpStreamReader reader;
  std::vector<std::string> got;
  for (size_t at = 0; at <= stream.size(); at += piece) {
    if (at < stream.size()) reader.Feed(stream.data() + at, std::min(piece, stream.size() - at));
    for (;;) {
      std::string out;
      const Result r = reader.Next(out);
      if (r == Result::NeedMore) break;
      if (r == Result::Handshake) got.push_back("H:" + out);
      if (r == Result::Message) got.push_back("M:" + out);
      if (r == Result::BadHandshake || r == Result::TooLong) {
        got.push_back(r == Result::BadHandshake ? "bad handshake" : "too long");
        EXPECT_EQ(reader.Next(out), r) << "a refusal stays";
        return got;
      }
    }
  }
  return got;
}

TEST(TcpFraming, MessagesAfterTheirLengthMostSignificantFirst) {
  EXPECT_EQ(FramedMessage("getvar:all"), Length(10) + "getvar:all");
  EXPECT_EQ(FramedMessage(""), Length(0));
  EXPECT_EQ(FramedMessage(std::string(300, 'a')).substr(0, 8), std::string("\0\0\0\0\0\0\x01\x2c", 8));
  EXPECT_EQ(std::string(kTcpHandshake), "FB01");
}

TEST(TcpFraming, TheSameMessagesWhateverThePieces) {
  const std::string stream = "FB01" + FramedMessage("INFOversion: 0.4") + FramedMessage("") +
                             FramedMessage("OKAY" + std::string(60, 'v')) + FramedMessage("FAILno");
  const std::vector<std::string> expected = {"H:FB01", "M:INFOversion: 0.4", "M:", "M:OKAY" + std::string(60, 'v'),
                                             "M:FAILno"};
  for (size_t piece = 1; piece <= stream.size(); ++piece) EXPECT_EQ(ReadAll(stream, piece), expected) << piece;
}

TEST(TcpFraming, HandshakesOfOtherVersionsAndNoHandshake) {
  struct Case {
    std::string first;
    bool accepted;
  };
  for (const Case& c : std::vector<Case>{{"FB01", true},
                                         {"FB02", true},
                                         {"FB99", true},
                                         {"FB00", false},
                                         {"fb01", false},
                                         {"FB1 ", false},
                                         {"FBx1", false},
                                         {std::string(4, '\0'), false},
                                         {"OKAY", false}}) {
    EXPECT_EQ(IsTcpHandshake(c.first), c.accepted) << c.first;
    const std::vector<std::string> got = ReadAll(c.first + FramedMessage("OKAY"), 3);
    if (c.accepted) EXPECT_EQ(got, (std::vector<std::string>{"H:" + c.first, "M:OKAY"}));
    else EXPECT_EQ(got, std::vector<std::string>{"bad handshake"});
  }
  EXPECT_FALSE(IsTcpHandshake("FB0"));
  EXPECT_FALSE(IsTcpHandshake("FB011"));
  EXPECT_TRUE(ReadAll("FB0", 1).empty()) << "three bytes are no handshake yet";
}

TEST(TcpFraming, ALengthOverTheBoundEndsTheStream) {
  const std::vector<std::string> tooLong = {"H:FB01", "M:OKAY", "too long"};
  EXPECT_EQ(ReadAll("FB01" + FramedMessage("OKAY") + FramedMessage(std::string(65, 'i')), 5), tooLong);
  // (only the length is needed to refuse it: the body never has to come)
  EXPECT_EQ(ReadAll("FB01" + FramedMessage("OKAY") + Length(1ull << 62) + FramedMessage("OKAY"), 7), tooLong);
  EXPECT_EQ(ReadAll("FB01" + FramedMessage("OKAY") + Length(~0ull), 64), tooLong);
  EXPECT_EQ(ReadAll("FB01" + FramedMessage(std::string(64, 'i')), 9),
            (std::vector<std::string>{"H:FB01", "M:" + std::string(64, 'i')}));
}

}  // namespace
