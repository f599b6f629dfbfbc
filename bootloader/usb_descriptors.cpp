#include "bootloader/usb_descriptors.h"

#include <algorithm>

namespace {

constexpr uint8_t kDeviceType = 1, kConfigurationType = 2, kStringType = 3, kInterfaceType = 4, kEndpointType = 5;
constexpr uint8_t kBulk = 2;

uint16_t Word(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

// an interface of the bootloader's class while its endpoints are read
struct Candidate {
  bool active = false;  // the interface read last has the class
  BootloaderInterface found;
  bool hasIn = false, hasOut = false;
  bool whole() const { return active && hasIn && hasOut; }
};

}  // namespace

bool IsBootloaderClass(uint8_t interfaceClass, uint8_t subclass, uint8_t protocol) {
  return interfaceClass == 0xFF && subclass == 0x42 && protocol == 0x03;
}

std::optional<BootloaderInterface> FindBootloaderInterface(const uint8_t* bytes, size_t size) {
  if (size < 9 || bytes[0] < 9 || bytes[1] != kConfigurationType) return std::nullopt;
  const size_t end = std::min<size_t>(size, Word(bytes + 2));
  Candidate candidate;
  for (size_t at = bytes[0]; at + 2 <= end;) {
    const uint8_t length = bytes[at], type = bytes[at + 1];
    // (a length below 2 would never move on; one past the end is cut short)
    if (length < 2 || at + length > end) break;
    const uint8_t* d = bytes + at;
    at += length;
    if (type == kInterfaceType) {
      if (candidate.whole()) return candidate.found;
      candidate = Candidate{};
      if (length >= 9 && IsBootloaderClass(d[5], d[6], d[7])) {
        candidate.active = true;
        candidate.found.number = d[2];
        candidate.found.alternateSetting = d[3];
      }
    } else if (type == kEndpointType && length >= 7 && candidate.active && (d[3] & 3) == kBulk) {
      const uint16_t maxPacket = Word(d + 4) & 0x7FF;
      if ((d[2] & 0x80) && !candidate.hasIn) {
        candidate.hasIn = true;
        candidate.found.bulkIn = d[2];
        candidate.found.maxPacketIn = maxPacket;
      } else if (!(d[2] & 0x80) && !candidate.hasOut) {
        candidate.hasOut = true;
        candidate.found.bulkOut = d[2];
        candidate.found.maxPacketOut = maxPacket;
      }
    }
  }
  if (candidate.whole()) return candidate.found;
  return std::nullopt;
}

std::optional<UsbDeviceIds> ReadDeviceDescriptor(const uint8_t* bytes, size_t size) {
  if (size < 18 || bytes[0] < 18 || bytes[1] != kDeviceType) return std::nullopt;
  UsbDeviceIds ids;
  ids.vendorId = Word(bytes + 8);
  ids.productId = Word(bytes + 10);
  ids.serialIndex = bytes[16];
  return ids;
}

std::wstring StringDescriptorText(const uint8_t* bytes, size_t size) {
  if (size < 2 || bytes[1] != kStringType || bytes[0] < 2) return L"";
  const size_t end = std::min<size_t>(size, bytes[0]);
  std::wstring text;
  for (size_t at = 2; at + 2 <= end; at += 2) {
    const wchar_t unit = static_cast<wchar_t>(Word(bytes + at));
    // (a lone surrogate or a control character is no part of a serial)
    if (unit < 0x20 || (unit >= 0xD800 && unit <= 0xDFFF)) text += static_cast<wchar_t>(0xFFFD);
    else text += unit;
  }
  return text;
}
