// "插入手机时自动读取", an item of the read button's right-click menu: the
// option, remembered in config.ini in a section of its own ([autoread],
// enabled=1; off when not there), and what it does. A phone's interface that
// arrives begins a wait, driven by the main window's timer: every 500 ms the
// bridge is asked for its list ("adb devices", a short command of its own,
// only while the runner is free), until it lists a ready phone that it did
// not list ready before the arrival (then one read of it, kept for when the
// runner is free; of several new ones, the read asks which) or 30 lists have
// said nothing new.
#pragma once

#include <string>

// Whether the option is on (one that config.ini could not keep holds until
// the program ends).
bool AutoReadOn();
// The menu item: switches the option and remembers it.
void OnAutoReadSelected();

// A phone's interface arrived (its path): a wait begins when the option is on
// and none goes on (a burst of arrivals gives one wait). From a few asks on,
// the wait also looks at the bootloaders on USB: one whose interface came
// during it is read (the bridge never lists it).
void BeginArrivalWait(const std::wstring& path);
// The main window's timer of the wait (kArrivalTimer).
void OnArrivalTimer();
// How many waits go on now (0 or 1; for the scenarios' driver).
int ArrivalWaitsNow();

// A phone's interface was removed while `chosen` was the chosen phone: that
// phone is read again when it comes back.
void NotePhoneRemoved(const std::wstring& path, const std::wstring& chosen);
// A read read this phone: it is no new phone for a wait.
void NotePhoneRead(const std::wstring& serial);
