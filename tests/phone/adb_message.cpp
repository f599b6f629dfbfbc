#include "adb_message.h"

#include <cstdio>

namespace phone {

uint32_t DataChecksum(const std::string& data) {
  uint32_t sum = 0;
  for (unsigned char c : data) sum += c;
  return sum;
}

std::string EncodeMessage(const AdbMessage& message) {
  std::string out;
  out.reserve(kHeaderSize + message.data.size());
  AppendLe32(out, message.command);
  AppendLe32(out, message.arg0);
  AppendLe32(out, message.arg1);
  AppendLe32(out, static_cast<uint32_t>(message.data.size()));
  AppendLe32(out, DataChecksum(message.data));
  AppendLe32(out, message.command ^ 0xFFFFFFFFu);
  out += message.data;
  return out;
}

std::string CommandName(uint32_t command) {
  std::string name;
  for (int i = 0; i < 4; ++i) {
    char c = static_cast<char>((command >> (8 * i)) & 0xFF);
    if (c < 'A' || c > 'Z') {
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%08X", command);
      return hex;
    }
    name.push_back(c);
  }
  return name;
}

void MessageReader::Feed(const char* bytes, size_t count) {
  if (!error_.empty()) return;
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  buffer_.append(bytes, count);
}

MessageReader::Result MessageReader::Next(AdbMessage& out) {
  if (!error_.empty()) return Result::kBroken;
  size_t available = buffer_.size() - start_;
  if (available < kHeaderSize) return Result::kNeedMore;
  const char* h = buffer_.data() + start_;
  uint32_t command = ReadLe32(h), length = ReadLe32(h + 12), checksum = ReadLe32(h + 16);
  if ((command ^ 0xFFFFFFFFu) != ReadLe32(h + 20)) {
    error_ = "bad magic in a message header";
    return Result::kBroken;
  }
  if (length > kMaxIncomingData) {
    error_ = "message of " + std::to_string(length) + " bytes is too long";
    return Result::kBroken;
  }
  if (available < kHeaderSize + length) return Result::kNeedMore;
  out.command = command;
  out.arg0 = ReadLe32(h + 4);
  out.arg1 = ReadLe32(h + 8);
  out.data.assign(h + kHeaderSize, length);
  start_ += kHeaderSize + length;
  if (start_ > 64 * 1024) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  if (checksum != 0 && checksum != DataChecksum(out.data)) {
    error_ = "bad checksum in a " + CommandName(command) + " message";
    return Result::kBroken;
  }
  return Result::kMessage;
}

}  // namespace phone
