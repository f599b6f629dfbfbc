// The bootloader's interface in recorded configuration descriptors, and in the
// same bytes cut short or spoiled.
#include "bootloader/usb_descriptors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "tests/bootloader/bootloader_fixtures.h"

namespace {

std::string Describe(const std::optional<BootloaderInterface>& found) {
  if (!found) return "none";
  char text[96];
  std::snprintf(text, sizeof text, "interface %u.%u in %02X/%u out %02X/%u", found->number, found->alternateSetting,
                found->bulkIn, found->maxPacketIn, found->bulkOut, found->maxPacketOut);
  return text;
}

TEST(UsbDescriptors, TheBootloadersInterfaceInRecordedConfigurations) {
  struct Case {
    const char* fixture;
    std::string found;
  };
  for (const Case& c : std::vector<Case>{
           {"bootloader_phone", "interface 0.0 in 81/512 out 01/512"},
           {"android_phone", "none"},
           {"composite_bootloader", "interface 2.0 in 84/512 out 04/512"},
           {"full_speed_bootloader", "interface 1.0 in 82/64 out 02/64"},
       })
    EXPECT_EQ(Describe(FindBootloaderInterface(DescriptorBytes(c.fixture))), c.found) << c.fixture;
}

// The phone in its bootloader (32 bytes: configuration 0-8, interface 9-17,
// IN endpoint 18-24, OUT endpoint 25-31), spoiled in each way a device or a
// short read can spoil it.
TEST(UsbDescriptors, SpoiledBytesGiveNothingAndNeverReadPastTheEnd) {
  const std::vector<uint8_t> good = DescriptorBytes("bootloader_phone");
  ASSERT_EQ(good.size(), 32u);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool found;
  };
  auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
  std::vector<uint8_t> longer = good;
  longer.insert(longer.end(), {7, 5, 0x82, 2, 0, 2, 0});
  longer[2] = static_cast<uint8_t>(longer.size());
  const std::vector<Case> cases = {
      {"as recorded", good, true},
      {"nothing", {}, false},
      {"the configuration alone", cut(9), false},
      {"cut inside the OUT endpoint", cut(30), false},
      {"a total length shorter than the bytes", with(2, 25), false},
      {"a total length longer than the bytes", with(2, 0xFF), true},
      {"a total length below the configuration's own", with(2, 4), false},
      {"a length of 0 before the endpoints", with(18, 0), false},
      {"a length of 1", with(18, 1), false},
      {"an endpoint that runs past the end", with(25, 40), false},
      {"an interface descriptor too short for its class", with(9, 5), false},
      {"the first descriptor no configuration", with(1, 4), false},
      {"an IN endpoint that is an interrupt one", with(21, 3), false},
      {"two IN endpoints, no OUT", with(27, 0x82), false},
      {"the debugging protocol", with(16, 0x01), false},
      {"another subclass", with(15, 0x43), false},
      {"a third endpoint after the two", longer, true},
  };
  for (const Case& c : cases) {
    // (the bytes in a buffer of their own size, so that a read past the end
    // is seen by the sanitizers)
    std::unique_ptr<uint8_t[]> exact(new uint8_t[c.bytes.size()]);
    std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
    const std::optional<BootloaderInterface> found = FindBootloaderInterface(exact.get(), c.bytes.size());
    EXPECT_EQ(found.has_value(), c.found) << c.name << ": " << Describe(found);
    if (found) {
      EXPECT_EQ(Describe(found), "interface 0.0 in 81/512 out 01/512") << c.name;
    }
  }
}

// Endpoints belong to the interface they follow: a bulk pair of the debugging
// interface, before or after the bootloader's without endpoints, is none of its own.
TEST(UsbDescriptors, EndpointsOfAnotherInterfaceAreNotTaken) {
  const std::vector<uint8_t> configuration = {9, 2, 41, 0, 2, 1, 0, 0x80, 0xFA};  // 41 bytes, 2 interfaces
  const std::vector<uint8_t> debugging = {9, 4, 0, 0, 2, 0xFF, 0x42, 0x01, 0,
                                          7, 5, 0x81, 2, 0, 2, 0, 7, 5, 0x01, 2, 0, 2, 0};
  const std::vector<uint8_t> bootloaderAlone = {9, 4, 1, 0, 0, 0xFF, 0x42, 0x03, 0};
  for (bool bootloaderFirst : {false, true}) {
    std::vector<uint8_t> bytes = configuration;
    const auto& first = bootloaderFirst ? bootloaderAlone : debugging;
    const auto& second = bootloaderFirst ? debugging : bootloaderAlone;
    bytes.insert(bytes.end(), first.begin(), first.end());
    bytes.insert(bytes.end(), second.begin(), second.end());
    ASSERT_EQ(bytes.size(), 41u);
    EXPECT_EQ(Describe(FindBootloaderInterface(bytes)), "none") << bootloaderFirst;
  }
}

TEST(UsbDescriptors, DeviceIdsAndSerialString) {
  const std::vector<uint8_t> device = {18, 1, 0x00, 0x02, 0, 0, 0, 64, 0xD1, 0x18, 0xE0, 0x4E,
                                       0x00, 0x01, 1, 2, 3, 1};
  const std::optional<UsbDeviceIds> ids = ReadDeviceDescriptor(device.data(), device.size());
  ASSERT_TRUE(ids);
  EXPECT_EQ(ids->vendorId, 0x18D1);
  EXPECT_EQ(ids->productId, 0x4EE0);
  EXPECT_EQ(ids->serialIndex, 3);
  EXPECT_FALSE(ReadDeviceDescriptor(device.data(), 17));
  std::vector<uint8_t> notDevice = device;
  notDevice[1] = 2;
  EXPECT_FALSE(ReadDeviceDescriptor(notDevice.data(), notDevice.size()));

  // "2B18" in UTF-16LE; its own length counts, not the buffer's
  const std::vector<uint8_t> serial = {10, 3, '2', 0, 'B', 0, '1', 0, '8', 0, 'X', 0};
  EXPECT_EQ(StringDescriptorText(serial.data(), serial.size()), L"2B18");
  EXPECT_EQ(StringDescriptorText(serial.data(), 7), L"2B");
  const std::vector<uint8_t> odd = {5, 3, 'A', 0, 'B'};
  EXPECT_EQ(StringDescriptorText(odd.data(), odd.size()), L"A");
  const std::vector<uint8_t> control = {6, 3, 'A', 0, 0x0A, 0};
  EXPECT_EQ(StringDescriptorText(control.data(), control.size()), L"A\uFFFD");
  const std::vector<uint8_t> wrongType = {4, 2, 'A', 0};
  EXPECT_EQ(StringDescriptorText(wrongType.data(), wrongType.size()), L"");
  EXPECT_EQ(StringDescriptorText(nullptr, 0), L"");
}

}  // namespace
