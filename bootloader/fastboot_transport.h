// The link to a phone's bootloader as the protocol's session uses it: one
// message out, one message in, each whole and each bounded in time. USB
// (fastboot_winusb_win.h) and TCP (fastboot_tcp_win.h) give one; the tests
// script one.
#pragma once

#include <cstddef>
#include <string>

// The longest command and the longest answer that the protocol allows, in
// bytes (an answer's 4-byte tag included).
constexpr size_t kFastbootMaxMessage = 64;

enum class TransportStatus {
  Ok,
  TimedOut,  // nothing came (or could be sent) within the time given
  Gone,      // the device went away: unplugged, rebooted, closed its end
  TooLong,   // the device announced a message longer than kFastbootMaxMessage (left unread)
  Error,     // the link failed in another way
};

class FastbootTransport {
 public:
  virtual ~FastbootTransport() = default;
  // Sends one message whole, waiting at most timeoutMs.
  virtual TransportStatus Send(const std::string& message, int timeoutMs) = 0;
  // Receives one message: what the device sent as one answer (over USB one
  // transfer, which may be longer than the protocol allows; the session
  // judges it). Waits at most timeoutMs.
  virtual TransportStatus Receive(std::string& message, int timeoutMs) = 0;
};
