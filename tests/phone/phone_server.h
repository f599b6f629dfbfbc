// The emulated phone's listening side: accepts the host's links on 127.0.0.1
// and runs each through a PhoneConnection, until its lifetime is over or it is
// told to stop. The program (phone_emulator.cpp) and the loopback tests share it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "phone_files.h"
#include "phone_profile.h"

namespace phone {

class PhoneServer {
 public:
  using Log = std::function<void(const std::string&)>;

  // Every request of every link goes to the log, one line each (see phone_emulator.cpp).
  PhoneServer(const PhoneProfile& profile, Log log);
  ~PhoneServer();
  PhoneServer(const PhoneServer&) = delete;
  PhoneServer& operator=(const PhoneServer&) = delete;

  // Listens on 127.0.0.1:port (0: any free port, see port()). False with the reason.
  bool Listen(int port, std::string& error);
  int port() const { return port_; }
  // Serves until Stop() or for lifetimeMs; closes every link before it returns.
  // True when it was stopped, false when the lifetime ran out.
  bool Run(int64_t lifetimeMs);
  // How long a send may wait for a host that reads nothing before the link is
  // dropped (10 s unless set; set before Run).
  void SetSendLimit(int64_t ms) { sendLimitMs_ = ms; }
  // Makes Run return soon. Safe from a signal handler and from another thread.
  void Stop();

 private:
  const PhoneProfile& profile_;
  Log log_;
  PhoneFiles files_;
  int listener_ = -1;
  int port_ = 0;
  int64_t sendLimitMs_ = 10000;
  int wake_[2] = {-1, -1};  // Stop() writes a byte, Run() polls for it
};

}  // namespace phone
