// A bootloader on the network as the user types it: "tcp:HOST[:PORT]".
#pragma once

#include <optional>
#include <string>

// The port that a bootloader listens on when none is given.
constexpr int kDefaultBootloaderPort = 5554;

struct BootloaderAddress {
  std::wstring host;  // a name or an address as typed (an IPv6 address without its brackets)
  int port = kDefaultBootloaderPort;
};

// "tcp:HOST[:PORT]", blanks around it ignored, "tcp" in any letter case; an
// IPv6 address in brackets ("tcp:[fe80::1]:5554"). The port is 1-65535. Refused
// (nothing): no "tcp:", an empty host, a host with blanks or control
// characters, a colon in a host without brackets, a port that is not a number
// in range.
std::optional<BootloaderAddress> BootloaderAddressFromText(const std::wstring& text);

// Whether the text is meant as a bootloader's address: it begins with "tcp:"
// (after blanks, in any letter case), whether or not the rest is valid.
bool LooksLikeBootloaderAddress(const std::wstring& text);

// The address as the user would type it again: "tcp:192.168.1.7:5554",
// "tcp:[fe80::1]:5554".
std::wstring BootloaderAddressText(const BootloaderAddress& address);
