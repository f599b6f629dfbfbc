#include "bootloader/fastboot_tcp_framing.h"

#include <cstdint>

#include "bootloader/fastboot_transport.h"

const char kTcpHandshake[] = "FB01";

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsTcpHandshake(const std::string& four) {
  return four.size() == 4 && four[0] == 'F' && four[1] == 'B' && IsDigit(four[2]) && IsDigit(four[3]) &&
         four.compare(2, 2, "00") != 0;
}

std::string FramedMessage(const std::string& body) {
  std::string framed(8, '\0');
  uint64_t length = body.size();
  for (int i = 7; i >= 0; --i, length >>= 8) framed[i] = static_cast<char>(length & 0xFF);
  return framed + body;
}

void TcpStreamReader::Feed(const char* data, size_t size) {
  if (broken_ != Result::NeedMore) return;
  // what was taken goes before the buffer grows
  if (offset_ > 0) {
    pending_.erase(0, offset_);
    offset_ = 0;
  }
  pending_.append(data, size);
}

TcpStreamReader::Result TcpStreamReader::Next(std::string& out) {
  if (broken_ != Result::NeedMore) return broken_;
  const size_t available = pending_.size() - offset_;
  if (!handshakeSeen_) {
    if (available < 4) return Result::NeedMore;
    out = pending_.substr(offset_, 4);
    offset_ += 4;
    if (!IsTcpHandshake(out)) return broken_ = Result::BadHandshake;
    handshakeSeen_ = true;
    return Result::Handshake;
  }
  if (available < 8) return Result::NeedMore;
  uint64_t length = 0;
  for (size_t i = 0; i < 8; ++i) length = (length << 8) | static_cast<unsigned char>(pending_[offset_ + i]);
  if (length > kFastbootMaxMessage) return broken_ = Result::TooLong;
  if (available < 8 + length) return Result::NeedMore;
  out = pending_.substr(offset_ + 8, static_cast<size_t>(length));
  offset_ += 8 + static_cast<size_t>(length);
  return Result::Message;
}
