#include "bootloader/attached_bootloader.h"

namespace {

std::wstring Hex4(uint16_t value) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring text;
  for (int shift = 12; shift >= 0; shift -= 4) text += kHex[(value >> shift) & 15];
  return text;
}

}  // namespace

std::wstring BootloaderMenuText(const AttachedBootloader& bootloader) {
  if (!bootloader.serial.empty()) return L"引导程序 " + bootloader.serial;
  return L"引导程序 (" + Hex4(bootloader.vendorId) + L":" + Hex4(bootloader.productId) + L")";
}
