// The profile of an emulated phone: a plain text file of "key = value" lines.
//
//   # a comment; blank lines are ignored
//   ro.product.model = 测试手机 X1        a property (any key that is not a setting below)
//   ro.cid = "  blank around  "          a value in double quotes is taken as written,
//                                        with \" \\ \n \r \t; otherwise it is trimmed
//   serial = 0123456789ABCDEF            the same as ro.serialno
//   rooted = yes                         yes/no (true/false, 1/0): the answer to "su -c id"
//   kernel = 4.19.157-perf               what "uname -r" prints (empty line when absent)
//   screen = quadrants 1080x2400         the screen picture that fb2png writes: a PNG file
//   screen = pictures/home.png           (relative to the profile's folder, ${VAR} expanded),
//   screen = home 1080x2400              four coloured quadrants or a home screen of that size
//   state = unauthorized                 how the phone answers the host's CNXN: "device" (the
//                                        default) with its own CNXN; "unauthorized" with an
//                                        AUTH token, and a new token for every signature or
//                                        public key, never a CNXN; "offline" not at all
//   fb2png = ${QELVO_ROOT}/data/fb2png   optional: a pushed fb2png runs only when its bytes
//                                        equal this file's
//   wm.size = 1080x2400                  a fact that a tool of the phone tells (phone_facts.h):
//   battery.level = 87                   wm.*, battery.*, memory.total, data.*, selinux, uptime,
//                                        wifi.ipv4
//   delay.su = 120000                    milliseconds before a command answers; the key is the
//   delay.getprop.ro.cid = 5000          command's first word (path stripped), or
//                                        "getprop.NAME"; "push" (the answer to DONE) and "pull"
//                                        (the answer to RECV) delay the file service
//
// A later line for the same key replaces an earlier one.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "phone_facts.h"

namespace phone {

// How the phone answers the host's handshake; the bridge lists it with this word.
enum class LinkState { kDevice, kUnauthorized, kOffline };

struct PhoneProfile {
  LinkState state = LinkState::kDevice;
  std::map<std::string, std::string> properties;
  PhoneFacts facts;
  bool rooted = false;
  std::string kernel;
  std::string screen;      // as written
  std::string fb2pngPath;  // as written; empty: any pushed file runs
  std::map<std::string, int64_t> delays;

  // Filled by LoadProfile.
  std::string screenPng;  // the PNG bytes fb2png writes; empty: none
  bool checkFb2png = false;
  std::string expectedFb2png;

  // The property's value, or the empty text when the phone has none.
  std::string Property(const std::string& name) const;
  // Milliseconds before the answer to a command (0 when none is set).
  int64_t Delay(const std::string& key) const;
  // The CNXN banner: "device::ro.product.name=…;ro.product.model=…;ro.product.device=…;features=cmd".
  std::string Banner() const;
};

// Parses the text only; the files it names are not read.
bool ParseProfile(const std::string& text, PhoneProfile& out, std::string& error);
// Reads and parses a profile file, then reads the screen picture and the
// expected fb2png it names (or makes the quadrant picture).
bool LoadProfile(const std::string& path, PhoneProfile& out, std::string& error);

}  // namespace phone
