// The host's end of the bootloader's TCP protocol over POSIX sockets, on
// 127.0.0.1: the program's framing, handshake and stream reader (bootloader/)
// with the waits that the session asks for. The loopback tests and the
// benchmark of a read (bootloader_bench.cpp) talk to the emulated bootloader
// through it.
#pragma once

#include <chrono>
#include <string>

#include "bootloader/fastboot_tcp_framing.h"
#include "bootloader/fastboot_transport.h"

namespace phone {

class PosixFastbootTransport : public FastbootTransport {
 public:
  // Connects to 127.0.0.1:port (see connected()).
  explicit PosixFastbootTransport(int port);
  ~PosixFastbootTransport() override;
  PosixFastbootTransport(const PosixFastbootTransport&) = delete;
  PosixFastbootTransport& operator=(const PosixFastbootTransport&) = delete;

  bool connected() const { return connected_; }
  // Sends ours and waits for the device's handshake, at most waitMs.
  bool Handshake(int waitMs);
  TransportStatus Send(const std::string& message, int timeoutMs) override;
  TransportStatus Receive(std::string& message, int timeoutMs) override;

 private:
  using Clock = std::chrono::steady_clock;
  bool SendAll(const std::string& bytes);
  // what has come, fed to the reader; waits for it until the deadline
  TransportStatus ReadSome(Clock::time_point end);

  int fd_;
  bool connected_ = false;
  TcpStreamReader reader_;
};

}  // namespace phone
