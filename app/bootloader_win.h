// A phone in its bootloader, read through the bootloader's own protocol: when
// a read finds no phone through the bridge, the bootloaders that answer on USB
// (WinUSB) and the one on the network whose address the user gave
// ("tcp:HOST[:PORT]" in the dialog "无线连接") are asked for their variables;
// the fields, the more facts and the status line show what they tell.
// "重启进入系统" restarts the phone so read into Android.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bootloader/bootloader_address.h"
#include "phone/phone_roster.h"

// Asks the bootloaders attached, or the one the user picks when there are
// several. True when one was asked: the fields show what it told (a field it
// does not tell stays "未知") and `status` holds the status line's sentence
// (also when it did not answer: then why). False when there is none to ask,
// or the menu of them was dismissed. The caller holds the runner.
bool ReadBootloaderInstead(std::wstring& status);
// The device paths of the bootloaders on USB now, looked at off the window's
// thread.
std::vector<std::wstring> UsbBootloaderPaths();
// A bootloader whose interface arrived is the next read's: that read asks it,
// not the bridge (whichever phone is on the cable beside it).
void KeepBootloaderForNextRead(const std::wstring& devicePath);
// The read begins: the bootloader kept for it, asked as ReadBootloaderInstead
// asks one (the fields it does not tell are "未知"). False when none was kept.
// The caller holds the runner.
bool ReadKeptBootloader(std::wstring& status);

// Each bootloader attached (on USB, and the one on the network), as a row of
// the window of all phones: state "fastboot", its connection, its product as
// the model, its variables as its facts; one that does not answer has the
// reason in its state. Asked one after another, off the window's thread. The
// caller holds the runner.
std::vector<RosterRow> AskBootloadersForRoster();
// Whether a row of that window is of a phone in its bootloader.
bool IsBootloaderRow(const RosterRow& row);

// Asks the bootloader of the last read again for its variables (the window of
// more facts' "重新读取"): false when the runner is busy; `problem` says why
// nothing new came, else it is empty.
bool AskBootloaderAgain(std::wstring& problem);

// A read begins: what the read before it found of a bootloader is not this
// read's.
void ForgetBootloaderRead();
// Whether the last read was of a phone in its bootloader.
bool LastReadWasBootloader();

// The bootloader on the network that the user gave, remembered in config.ini
// ([bootloader], address=tcp:HOST:PORT); nothing when none.
std::optional<BootloaderAddress> RememberedBootloader();
void RememberBootloader(const BootloaderAddress& address);
void ForgetBootloader();

// The fields' menu item "重启进入系统" (only after a read of a bootloader):
// asks first, then tells the bootloader to start Android.
void OnRebootToSystemSelected();
