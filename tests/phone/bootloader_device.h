// The emulated bootloader's device side, without sockets: what it answers
// each command (from an answer file of tests/bootloader/answers, in one of
// its modes), and its end of the TCP stream (the host's handshake, then each
// command after its 8-byte length). The stream is read here apart from the
// program's own reader, so that the loopback tests check one against the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace phone {

enum class BootloaderMode {
  kNormal,  // answers as the file says
  kHang,    // reads every command and never answers
  kFail,    // every command FAILs
  kFlood,   // getvar:all never ends: INFO lines without end
  kLong,    // answers with a message of 100 bytes
};

// "normal", "hang", "fail", "flood", "long"; false for another word.
bool ParseBootloaderMode(const std::string& word, BootloaderMode& mode);

// The INFO lines of an answer file: each line that is neither blank nor a
// "#" comment, CR taken off. False with the reason when it cannot be read, is
// empty, or has a line longer than an INFO message can hold (60 bytes).
bool LoadBootloaderAnswers(const std::string& path, std::vector<std::string>& lines, std::string& error);

class BootloaderDevice {
 public:
  BootloaderDevice(std::vector<std::string> lines, BootloaderMode mode);

  struct Reply {
    std::vector<std::string> messages;  // each as it goes on the wire, before its length
    bool flood = false;                 // then FloodMessage(0), (1), ... until the host goes
    bool endLink = false;               // the device goes away after the messages (it restarts)
  };
  // - getvar:all: an INFO message for each line, then OKAY;
  // - getvar:NAME: OKAY and the value of the first line of that name (before
  //   ": ", else before the last ":"), else FAIL;
  // - reboot, reboot-bootloader: OKAY, then the link ends;
  // - anything else: FAIL.
  Reply Answer(const std::string& command) const;

  static std::string FloodMessage(uint64_t n);

 private:
  std::vector<std::string> lines_;
  BootloaderMode mode_;
};

// What the device sends first, and after it every message's 8-byte length.
extern const char kDeviceHandshake[];  // "FB01"
std::string FramedForHost(const std::string& message);

class HostStream {
 public:
  enum class Event {
    kNeedMore,
    kHandshake,     // the host's "FBnn" (out holds it)
    kCommand,       // one command
    kBadHandshake,  // the host's first 4 bytes are no handshake; the stream is over
    kTooLong,       // a command longer than 64 bytes announced; the stream is over
  };
  void Feed(const char* data, size_t size);
  Event Next(std::string& out);

 private:
  std::string bytes_;
  bool handshakeSeen_ = false;
  bool over_ = false;
};

}  // namespace phone
