// The bootloader's protocol over TCP: after the connection each side sends a
// 4-byte handshake, "FB" and two digits of its version; then each message,
// both ways, comes after its length as 8 bytes, most significant first.
#pragma once

#include <cstddef>
#include <string>

// What this program sends first: version 01.
extern const char kTcpHandshake[];  // "FB01"

// The handshake of the other side: "FB" and two ASCII digits, version 01 or later.
bool IsTcpHandshake(const std::string& four);

// The message after its 8-byte length.
std::string FramedMessage(const std::string& body);

// Reads the other side's handshake and then its messages from the stream as
// it arrives, in pieces of any size. A wrong handshake or a length over
// kFastbootMaxMessage ends the stream: every later Next says so again, and
// nothing after it is read (the bytes that follow are no message of ours).
class TcpStreamReader {
 public:
  enum class Result {
    NeedMore,      // no whole handshake or message yet
    Handshake,     // the handshake came (the message holds its 4 bytes)
    Message,       // one message came (at most kFastbootMaxMessage bytes)
    BadHandshake,  // the first 4 bytes are no handshake of this protocol
    TooLong,       // a length over kFastbootMaxMessage
  };

  void Feed(const char* data, size_t size);
  Result Next(std::string& out);
  bool handshakeSeen() const { return handshakeSeen_; }

 private:
  std::string pending_;
  size_t offset_ = 0;  // bytes of pending_ already taken
  bool handshakeSeen_ = false;
  Result broken_ = Result::NeedMore;
};
