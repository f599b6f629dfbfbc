// A phone in its bootloader that Windows has attached by USB, as the window
// lists it to choose from (fastboot_winusb_win.h finds them).
#pragma once

#include <cstdint>
#include <string>

struct AttachedBootloader {
  std::wstring devicePath;  // the device interface's path: what OpenUsbBootloader opens
  std::wstring serial;      // the device's serial string; empty when it has none
  uint16_t vendorId = 0;
  uint16_t productId = 0;
};

// Its line in the choice menu: "引导程序 2B181FDH300R4Y", or with no serial its
// IDs, "引导程序 (18D1:4EE0)".
std::wstring BootloaderMenuText(const AttachedBootloader& bootloader);
