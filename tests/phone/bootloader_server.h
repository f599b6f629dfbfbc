// The emulated bootloader's listening side: accepts a host on 127.0.0.1 and
// serves it through a BootloaderDevice, one host at a time (as a bootloader
// does), until its lifetime is over or it is told to stop. The program
// (bootloader_emulator.cpp) and the loopback tests share it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bootloader_device.h"

namespace phone {

class BootloaderServer {
 public:
  using Log = std::function<void(const std::string&)>;

  // Each event of each link goes to the log, one line each: "connect",
  // "handshake FB01", "command getvar:all", "bad handshake ...", "too long
  // command", "restart" (after reboot's OKAY), "flood of N lines",
  // "disconnect".
  BootloaderServer(const BootloaderDevice& device, Log log);
  ~BootloaderServer();
  BootloaderServer(const BootloaderServer&) = delete;
  BootloaderServer& operator=(const BootloaderServer&) = delete;

  // Listens on 127.0.0.1:port (0: any free port, see port()). False with the reason.
  bool Listen(int port, std::string& error);
  int port() const { return port_; }
  // Serves until Stop() or for lifetimeMs. True when it was stopped.
  bool Run(int64_t lifetimeMs);
  // Makes Run return soon. Safe from a signal handler and from another thread.
  void Stop();

 private:
  // Serves one accepted host until it goes, the link ends, or the time is over.
  // False when Stop() was called meanwhile.
  bool Serve(int fd, int64_t endMs);

  const BootloaderDevice& device_;
  Log log_;
  int listener_ = -1;
  int port_ = 0;
  int wake_[2] = {-1, -1};  // Stop() writes a byte, Run() polls for it
};

}  // namespace phone
