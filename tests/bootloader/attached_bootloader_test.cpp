#include "bootloader/attached_bootloader.h"

#include <gtest/gtest.h>

namespace {

TEST(AttachedBootloader, MenuTextBySerialElseByIds) {
  EXPECT_EQ(BootloaderMenuText({L"\\\\?\\usb#vid_18d1&pid_4ee0#2b18#{f72fe0d4}", L"2B181FDH300R4Y", 0x18D1, 0x4EE0}),
            L"引导程序 2B181FDH300R4Y");
  EXPECT_EQ(BootloaderMenuText({L"path", L"", 0x0E8D, 0x201C}), L"引导程序 (0E8D:201C)");
  EXPECT_EQ(BootloaderMenuText({L"path", L"", 0xFFFF, 0x0001}), L"引导程序 (FFFF:0001)");
}

}  // namespace
