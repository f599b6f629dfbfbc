// Which phone went away when a phone's USB interface was removed: the serial
// that its interface path names, and whether the chosen phone is the one.
#pragma once

#include <string>

// Whether two serials or interface paths are the same in any case of the
// letters A-Z (Windows may give a path in small letters).
bool SameLetters(const std::wstring& a, const std::wstring& b);

// The USB serial number that a phone's interface path names,
// "\\?\USB#VID_18D1&PID_4EE7#SERIAL#{class}" (any case of letters). Empty
// when the path names none: the interface of a composite device
// ("...&MI_01#6&2a0c5f&0&0001#..."), whose last part is Windows' own name for
// the interface; a device without a serial of its own, whose instance name
// Windows made up (it holds "&"); a path of another kind.
std::wstring UsbSerialFromInterfacePath(const std::wstring& path);

// Whether a phone's serial is one of a phone over Wi-Fi: an address
// "HOST:PORT" that `adb connect` gave, or the name of a phone paired over
// Wi-Fi ("adb-SERIAL._adb-tls-connect._tcp").
bool IsPhoneOverWifi(const std::wstring& serial);

// Whether the removal of the interface at `path` is that of the chosen phone
// (`chosen`; empty: none is chosen, and a command asks the only phone there).
// A path that names its serial is that phone's (serials compared in any case
// of letters: Windows may give the path in small letters); one that names
// none is taken as the chosen phone's when that phone is on USB, and never as
// a phone's over Wi-Fi.
bool RemovalIsOfPhone(const std::wstring& path, const std::wstring& chosen);

// What the status line says of a phone unplugged while it was read, captured
// or refreshed: "手机 SERIAL 已拔出", or "手机已拔出" when its serial is not known.
std::wstring UnpluggedText(const std::wstring& serial);
