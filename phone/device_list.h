// The bridge's list of attached phones ("adb devices -l"), and the answers by
// which a phone command says that it does not know which phone to ask.
#pragma once

#include <string>
#include <vector>

struct AttachedPhone {
  std::wstring serial;
  std::wstring state;  // "device" when ready; "unauthorized", "offline", ...
  std::wstring model;  // as the bridge knows it (blanks for its underscores), may be empty
  // The bridge's model is the phone's own: given, and without "_", which the
  // bridge writes for every byte that is not an ASCII letter or digit (a
  // Chinese model comes as a row of them).
  bool modelPlain = false;
};

// The phones of a device list, in the order the bridge gives them. Lines that
// are not a phone (the heading, the server's start-up notes, blank lines) are
// skipped.
std::vector<AttachedPhone> ParseDeviceList(const std::wstring& output);

// The model for the menu from a phone's answer to "getprop ro.product.model":
// its first line, trimmed; empty when the answer is an error or says nothing.
std::wstring MenuModelFromAnswer(const std::wstring& output);

// A phone's line in the choice menu: model and serial, and its state when it
// is not ready: "Pixel 7 (emulator-5554)", "0123ABCD [unauthorized]".
std::wstring PhoneMenuText(const AttachedPhone& phone);

// The command found several phones and needs to be told which one.
bool SaysMoreThanOnePhone(const std::wstring& output);

// The command was told a phone that is no longer attached.
bool SaysPhoneNotFound(const std::wstring& output, const std::wstring& serial);
