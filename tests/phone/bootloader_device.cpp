#include "bootloader_device.h"

#include <fstream>

namespace phone {

namespace {

constexpr size_t kMaxInfoText = 60;

// the name of an answer line, as a bootloader matches a getvar against it
std::string NameOf(const std::string& line, std::string& value) {
  size_t split = line.find(": ");
  if (split != std::string::npos) {
    value = line.substr(split + 2);
    return line.substr(0, split);
  }
  split = line.rfind(':');
  if (split == std::string::npos) {
    value.clear();
    return line;
  }
  value = line.substr(split + 1);
  return line.substr(0, split);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseBootloaderMode(const std::string& word, BootloaderMode& mode) {
  const struct {
    const char* word;
    BootloaderMode mode;
  } kModes[] = {{"normal", BootloaderMode::kNormal}, {"hang", BootloaderMode::kHang}, {"fail", BootloaderMode::kFail},
                {"flood", BootloaderMode::kFlood},   {"long", BootloaderMode::kLong}};
  for (const auto& known : kModes)
    if (word == known.word) {
      mode = known.mode;
      return true;
    }
  return false;
}

bool LoadBootloaderAnswers(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  lines.clear();
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.size() > kMaxInfoText) {
      error = path + ": a line longer than " + std::to_string(kMaxInfoText) + " bytes: " + line;
      return false;
    }
    lines.push_back(line);
  }
  if (lines.empty()) {
    error = path + ": no answer lines";
    return false;
  }
  return true;
}

BootloaderDevice::BootloaderDevice(std::vector<std::string> lines, BootloaderMode mode)
    : lines_(std::move(lines)), mode_(mode) {}

std::string BootloaderDevice::FloodMessage(uint64_t n) {
  return "INFOpartition-size:flood_" + std::to_string(n) + ": 0x1000";
}

BootloaderDevice::Reply BootloaderDevice::Answer(const std::string& command) const {
  Reply reply;
  const std::string tooLong = "INFO" + std::string(96, 'L');
  switch (mode_) {
    case BootloaderMode::kHang:
      return reply;
    case BootloaderMode::kFail:
      reply.messages.push_back("FAILnot allowed in this mode");
      return reply;
    case BootloaderMode::kNormal:
    case BootloaderMode::kFlood:
    case BootloaderMode::kLong:
      break;
  }
  if (command == "getvar:all") {
    if (mode_ == BootloaderMode::kFlood) {
      reply.flood = true;
      return reply;
    }
    for (const std::string& line : lines_) {
      reply.messages.push_back("INFO" + line);
      if (mode_ == BootloaderMode::kLong) {
        reply.messages.push_back(tooLong);
        return reply;
      }
    }
    reply.messages.push_back("OKAY");
  } else if (command.compare(0, 7, "getvar:") == 0) {
    const std::string wanted = command.substr(7);
    for (const std::string& line : lines_) {
      std::string value;
      if (NameOf(line, value) != wanted) continue;
      reply.messages.push_back(mode_ == BootloaderMode::kLong ? "OKAY" + std::string(96, 'v') : "OKAY" + value);
      return reply;
    }
    reply.messages.push_back("FAILGetVar Variable Not found");
  } else if (command == "reboot" || command == "reboot-bootloader") {
    reply.messages.push_back("OKAY");
    reply.endLink = true;
  } else {
    reply.messages.push_back("FAILunknown command");
  }
  return reply;
}

const char kDeviceHandshake[] = "FB01";

std::string FramedForHost(const std::string& message) {
  std::string framed;
  for (int shift = 56; shift >= 0; shift -= 8)
    framed += static_cast<char>((static_cast<uint64_t>(message.size()) >> shift) & 0xFF);
  return framed + message;
}

void HostStream::Feed(const char* data, size_t size) {
  if (!over_) bytes_.append(data, size);
}

HostStream::Event HostStream::Next(std::string& out) {
  if (over_) return Event::kNeedMore;
  if (!handshakeSeen_) {
    if (bytes_.size() < 4) return Event::kNeedMore;
    out = bytes_.substr(0, 4);
    bytes_.erase(0, 4);
    if (out[0] != 'F' || out[1] != 'B' || !IsDigit(out[2]) || !IsDigit(out[3])) {
      over_ = true;
      return Event::kBadHandshake;
    }
    handshakeSeen_ = true;
    return Event::kHandshake;
  }
  if (bytes_.size() < 8) return Event::kNeedMore;
  uint64_t length = 0;
  for (int i = 0; i < 8; ++i) length = length << 8 | static_cast<unsigned char>(bytes_[i]);
  if (length > 64) {
    over_ = true;
    return Event::kTooLong;
  }
  if (bytes_.size() < 8 + length) return Event::kNeedMore;
  out = bytes_.substr(8, length);
  bytes_.erase(0, 8 + length);
  return Event::kCommand;
}

}  // namespace phone
