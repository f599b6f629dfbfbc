// The USB descriptors of a phone in its bootloader, as the device gives them:
// which interface of its configuration speaks the bootloader's protocol (vendor
// class 0xFF, subclass 0x42, protocol 0x03) and its two bulk endpoints, and the
// device's IDs and serial number. Bytes of any length and content are read
// safely: a descriptor that is cut short or claims more than there is ends the
// reading, and what was whole before it counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BootloaderInterface {
  uint8_t number = 0;            // bInterfaceNumber
  uint8_t alternateSetting = 0;  // bAlternateSetting
  uint8_t bulkIn = 0;            // endpoint addresses (IN has bit 7 set)
  uint8_t bulkOut = 0;
  uint16_t maxPacketIn = 0;      // wMaxPacketSize, its size bits
  uint16_t maxPacketOut = 0;
};

// The first interface of the configuration descriptor (as the device sends
// it: the configuration, then its interfaces, each followed by its endpoints
// and other descriptors) that has the bootloader's class and both a bulk IN
// and a bulk OUT endpoint. Nothing when there is none, or when the bytes are
// no configuration descriptor. At most wTotalLength bytes are read.
std::optional<BootloaderInterface> FindBootloaderInterface(const uint8_t* bytes, size_t size);
inline std::optional<BootloaderInterface> FindBootloaderInterface(const std::vector<uint8_t>& bytes) {
  return FindBootloaderInterface(bytes.data(), bytes.size());
}

// The class of the bootloader's interface.
bool IsBootloaderClass(uint8_t interfaceClass, uint8_t subclass, uint8_t protocol);

struct UsbDeviceIds {
  uint16_t vendorId = 0;
  uint16_t productId = 0;
  uint8_t serialIndex = 0;  // iSerialNumber: 0 when the device has no serial string
};

// The IDs of a device descriptor (18 bytes, type 1); nothing for other bytes.
std::optional<UsbDeviceIds> ReadDeviceDescriptor(const uint8_t* bytes, size_t size);

// The text of a string descriptor (type 3, UTF-16LE after its 2-byte head;
// its own length counts, not the bytes beyond it); empty for other bytes.
std::wstring StringDescriptorText(const uint8_t* bytes, size_t size);
