// Phones in their bootloader on USB, through WinUSB and the Android USB
// driver: the list of them, and the link to one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bootloader/attached_bootloader.h"
#include "bootloader/fastboot_transport.h"

// Every present device interface of the Android USB driver's class whose
// interface is the bootloader's (class ff, subclass 42, protocol 03), in the
// order Windows lists them. Phones in Android (their debugging interface has
// the same driver) and devices that another program holds are left out.
std::vector<AttachedBootloader> ListUsbBootloaders();

// Opens the bootloader at that device path (from ListUsbBootloaders). Nothing,
// with the user's sentence in `reason`, when it is gone, held by another
// program, or not a bootloader.
std::unique_ptr<FastbootTransport> OpenUsbBootloader(const std::wstring& devicePath, std::wstring& reason);
