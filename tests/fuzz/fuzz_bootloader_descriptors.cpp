// The USB descriptors of a phone in its bootloader, read from bytes of any
// length and content (held in a buffer of exactly their size, so that a read
// past the end is a finding): an interface found has a bulk IN endpoint with
// bit 7 set, an OUT one without, packet sizes of 11 bits, and the bytes hold
// its interface descriptor with the bootloader's class; a string descriptor's
// text has at most a character for each two bytes after its head.
#include <cstring>
#include <memory>

#include "bootloader/usb_descriptors.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// an interface descriptor of that number and setting with the bootloader's class
bool HoldsInterface(const uint8_t* bytes, size_t size, const BootloaderInterface& found) {
  for (size_t at = 0; at + 9 <= size; ++at)
    if (bytes[at] >= 9 && bytes[at + 1] == 4 && bytes[at + 2] == found.number &&
        bytes[at + 3] == found.alternateSetting && IsBootloaderClass(bytes[at + 5], bytes[at + 6], bytes[at + 7]))
      return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<uint8_t[]> exact(new uint8_t[size ? size : 1]);
  if (size) std::memcpy(exact.get(), data, size);
  if (const std::optional<BootloaderInterface> found = FindBootloaderInterface(exact.get(), size)) {
    Check((found->bulkIn & 0x80) != 0 && (found->bulkOut & 0x80) == 0, "IN is IN and OUT is OUT");
    Check(found->maxPacketIn <= 0x7FF && found->maxPacketOut <= 0x7FF, "packet sizes of 11 bits");
    Check(HoldsInterface(exact.get(), size, *found), "the interface found is in the bytes");
  }
  (void)ReadDeviceDescriptor(exact.get(), size);
  const std::wstring text = StringDescriptorText(exact.get(), size);
  Check(text.size() <= (size < 2 ? 0 : (size - 2) / 2), "a character for each two bytes at most");
  return 0;
}
