// The messages of the phone's end of the debug bridge link.
//
// Every message is a 24-byte header of six little-endian 32-bit words —
// command, arg0, arg1, data length, data checksum (the sum of the data bytes),
// magic (command XOR 0xFFFFFFFF) — followed by the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace phone {

enum : uint32_t {
  kCnxn = 0x4E584E43,
  kOpen = 0x4E45504F,
  kOkay = 0x59414B4F,
  kWrte = 0x45545257,
  kClse = 0x45534C43,
  kAuth = 0x48545541,
};

// The kinds of AUTH message (its arg0), and the size of the phone's token.
enum : uint32_t {
  kAuthToken = 1,
  kAuthSignature = 2,
  kAuthPublicKey = 3,
};
constexpr size_t kAuthTokenSize = 20;

constexpr size_t kHeaderSize = 24;
// The version and the largest data block this phone announces in its CNXN.
constexpr uint32_t kLinkVersion = 0x01000000;
constexpr uint32_t kLinkMaxData = 256 * 1024;
// A header that announces more data than this ends the link.
constexpr uint32_t kMaxIncomingData = 1024 * 1024;

struct AdbMessage {
  uint32_t command = 0;
  uint32_t arg0 = 0;
  uint32_t arg1 = 0;
  std::string data;
};

inline void AppendLe32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
inline uint32_t ReadLe32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

uint32_t DataChecksum(const std::string& data);
std::string EncodeMessage(const AdbMessage& message);
// "CNXN", "OPEN", … or the word in hex for an unknown command.
std::string CommandName(uint32_t command);

// Cuts the byte stream from the host into messages; bytes may arrive in any
// pieces. A header with a wrong magic, an oversized length or a wrong checksum
// breaks the stream for good (a checksum of 0 means "not computed").
class MessageReader {
 public:
  enum class Result { kMessage, kNeedMore, kBroken };

  void Feed(const char* bytes, size_t count);
  Result Next(AdbMessage& out);
  const std::string& error() const { return error_; }

 private:
  std::string buffer_;
  size_t start_ = 0;
  std::string error_;
};

}  // namespace phone
