// The emulated phone's "shell:" service: the few commands a phone read and a
// screen capture send, answered from the profile and the phone's storage.
//
//   getprop NAME            the property's value and a line feed ("\n" alone when absent);
//                           getprop alone lists "[name]: [value]" lines
//   uname -r                the profile's kernel
//   id, su -c COMMAND       su works only on a rooted phone; elsewhere the shell says
//                           "/system/bin/sh: su: inaccessible or not found"
//   rm [-f], chmod MODE, ls on the storage ("rm /data/local/tmp/*" globs)
//   /data/local/tmp/FILE PNG   a pushed file run as fb2png: writes the screen picture at PNG,
//                           but only when the file is there, executable, and (when the
//                           profile names an expected fb2png) has exactly its bytes;
//                           otherwise a text with "error" and no picture
//   wm size, dumpsys battery, df /data, cat /sys/class/power_supply/...   the phone's
//                           state from the profile's facts (phone_facts.h)
//   anything else           "/system/bin/sh: WORD: inaccessible or not found"
//
// A line may hold several commands, as sh reads them: "A; B", "A || B", 'quoted
// words', "2>&1" and echo (shell_script.h).
#pragma once

#include <cstdint>
#include <string>

#include "phone_files.h"
#include "phone_profile.h"

namespace phone {

struct ShellAnswer {
  std::string output;
  int64_t delayMs = 0;  // how long the phone takes before it answers
};

ShellAnswer RunShellCommand(const std::string& command, const PhoneProfile& profile, PhoneFiles& files,
                            uint32_t nowSeconds);

}  // namespace phone
