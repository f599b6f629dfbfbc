// scripts/bench bootloader: a read of a bootloader over TCP against its
// messages' round trips alone, with the emulated bootloader on 127.0.0.1.
//
//   bootloader_bench [RUNS]
//
// For each answer file of tests/bootloader/answers, two emulated bootloaders
// (one a side, each started here on a free port and ended by its pid):
//   A  the program's read: connect, handshake, ReadBootloader(session), through
//      the POSIX transport of the loopback tests;
//   B  the same connect and handshake, then the same commands' bytes framed
//      and every answer message read raw until OKAY or FAIL (no session, no
//      parsing, no bounds).
// The sides alternate which goes first; the medians of RUNS runs each (15 by
// default) and their ratio, with the goal A/B <= 1.5. Every wait is bounded.
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bootloader/bootloader_read.h"
#include "bootloader/fastboot_session.h"
#include "posix_fastboot_transport.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWaitMs = 5000;  // for a connection, a handshake, an answer

double MsSince(Clock::time_point begun) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One emulated bootloader program on a free port of 127.0.0.1, for at most
// five minutes; ended by its pid when it goes out of scope.
class Emulator {
 public:
  Emulator(const std::string& vars, const std::string& folder, const std::string& name)
      : log_(folder + "/" + name + ".log") {
    const char* argv[] = {BOOTLOADER_EMULATOR, "--vars", vars.c_str(), "--log", log_.c_str(), "--port", "0",
                          "--lifetime", "300", nullptr};
    if (posix_spawn(&pid_, BOOTLOADER_EMULATOR, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
      throw std::runtime_error("cannot start " BOOTLOADER_EMULATOR);
    // its first line names the port once it listens (looked at every
    // millisecond, for at most 10 s)
    const std::string listening = "listening 127.0.0.1:";
    const auto end = Clock::now() + std::chrono::seconds(10);
    std::string first;
    while (port_ == 0 && Clock::now() < end) {
      std::ifstream in(log_);
      if (std::getline(in, first) && first.rfind(listening, 0) == 0 && in.good())
        port_ = std::atoi(first.c_str() + listening.size());
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (port_ <= 0) {
      Stop();
      throw std::runtime_error("the emulated bootloader did not listen: " + log_);
    }
  }
  ~Emulator() { Stop(); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;
  int port() const { return port_; }

 private:
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() >= end) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    pid_ = 0;
    std::remove(log_.c_str());
  }

  std::string log_;
  pid_t pid_ = 0;
  int port_ = 0;
};

// The transport as it is, with the commands that went through it and the
// number of messages that came back (to give side B the very same commands).
class RecordingTransport : public FastbootTransport {
 public:
  explicit RecordingTransport(FastbootTransport& link) : link_(link) {}
  TransportStatus Send(const std::string& message, int timeoutMs) override {
    commands.push_back(message);
    return link_.Send(message, timeoutMs);
  }
  TransportStatus Receive(std::string& message, int timeoutMs) override {
    const TransportStatus status = link_.Receive(message, timeoutMs);
    if (status == TransportStatus::Ok) ++messages;
    return status;
  }
  std::vector<std::string> commands;
  size_t messages = 0;

 private:
  FastbootTransport& link_;
};

struct ReadResult {
  size_t lines = 0;
  std::vector<std::string> commands;
  size_t messages = 0;
};

// Side A: the program's read as the window does it, with the session's own bounds.
BootloaderRead ProgramRead(int port) {
  phone::PosixFastbootTransport host(port);
  if (!host.Handshake(kWaitMs)) throw std::runtime_error("no handshake from the emulated bootloader");
  FastbootSession session(host);
  return ReadBootloader(session);
}

// A first read through the recording transport: its lines, commands and messages.
ReadResult FirstRead(int port) {
  phone::PosixFastbootTransport host(port);
  if (!host.Handshake(kWaitMs)) throw std::runtime_error("no handshake from the emulated bootloader");
  RecordingTransport record(host);
  FastbootSession session(record);
  const BootloaderRead read = ReadBootloader(session);
  if (!read.answered || !read.reason.empty()) throw std::runtime_error("the read gave no variables");
  return {read.lines.size(), record.commands, record.messages};
}

// Side B: a socket, the handshake, each command framed, and each answer's
// messages read as bytes until one begins with OKAY or FAIL. Gives the number
// of messages read.
size_t RawRoundTrips(int port, const std::vector<std::string>& commands) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("no socket");
  // (a bound on each wait that costs no call of its own)
  timeval wait{kWaitMs / 1000, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  static char buffer[1 << 16];
  size_t have = 0, messages = 0;
  auto fail = [&](const char* what) {
    close(fd);
    throw std::runtime_error(what);
  };
  auto readMore = [&] {
    if (have == sizeof buffer) fail("an answer too big for the buffer");
    const ssize_t n = recv(fd, buffer + have, sizeof buffer - have, 0);
    if (n <= 0) fail("the emulated bootloader went or was silent");
    have += static_cast<size_t>(n);
  };
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) fail("cannot connect");
  if (send(fd, "FB01", 4, MSG_NOSIGNAL) != 4) fail("cannot send the handshake");
  while (have < 4) readMore();
  std::memmove(buffer, buffer + 4, have - 4);
  have -= 4;
  for (const std::string& command : commands) {
    char framed[8 + 64];
    const uint64_t length = command.size();
    for (int i = 0; i < 8; ++i) framed[i] = static_cast<char>(length >> (56 - 8 * i));
    std::memcpy(framed + 8, command.data(), command.size());
    if (send(fd, framed, 8 + command.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(8 + command.size()))
      fail("cannot send a command");
    size_t at = 0;
    for (bool last = false; !last;) {
      while (have - at < 8) readMore();
      uint64_t size = 0;
      for (int i = 0; i < 8; ++i) size = size << 8 | static_cast<unsigned char>(buffer[at + i]);
      while (have - at < 8 + size) readMore();
      last = size >= 4 && (std::memcmp(buffer + at + 8, "OKAY", 4) == 0 || std::memcmp(buffer + at + 8, "FAIL", 4) == 0);
      at += 8 + size;
      ++messages;
    }
    std::memmove(buffer, buffer + at, have - at);
    have -= at;
  }
  close(fd);
  return messages;
}

std::vector<std::string> AnswerFiles() {
  std::vector<std::string> names;
  if (DIR* dir = opendir(BOOTLOADER_ANSWERS_DIR)) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
  if (runs < 1 || runs > 10000) {
    std::fprintf(stderr, "usage: bootloader_bench [RUNS]\n");
    return 2;
  }
  char folder[] = "/tmp/bootloader-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("bootloader_bench: mkdtemp");
    return 1;
  }
  int failures = 0;
  std::printf("bootloader: a read over TCP of the emulated bootloader on 127.0.0.1, %d runs a side, alternating\n",
              runs);
  std::printf("  A: connect + handshake + ReadBootloader(session); B: the same connect + handshake and the same\n"
              "  commands framed, every answer message read raw until OKAY/FAIL\n");
  std::printf("  %-20s %5s %9s %12s %12s %8s  %s\n", "answer file", "lines", "messages", "median A", "median B",
              "A/B", "goal A/B <= 1.5");
  for (const std::string& name : AnswerFiles()) {
    try {
      const std::string vars = std::string(BOOTLOADER_ANSWERS_DIR) + "/" + name;
      const Emulator forA(vars, folder, name + ".a"), forB(vars, folder, name + ".b");
      const ReadResult first = FirstRead(forA.port());
      if (RawRoundTrips(forB.port(), first.commands) != first.messages)
        throw std::runtime_error("side B read another number of messages than side A");
      std::vector<double> a, b;
      auto sideA = [&] {
        const auto begun = Clock::now();
        const BootloaderRead read = ProgramRead(forA.port());
        a.push_back(MsSince(begun));
        if (read.lines.size() != first.lines || !read.reason.empty()) throw std::runtime_error("a read went wrong");
      };
      auto sideB = [&] {
        const auto begun = Clock::now();
        const size_t messages = RawRoundTrips(forB.port(), first.commands);
        b.push_back(MsSince(begun));
        if (messages != first.messages) throw std::runtime_error("a raw read went wrong");
      };
      for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
          sideA();
          sideB();
        } else {
          sideB();
          sideA();
        }
      }
      const double ma = Median(a), mb = Median(b), ratio = ma / mb;
      std::printf("  %-20s %5zu %9zu %9.3f ms %9.3f ms %8.2f  %s\n", name.c_str(), first.lines, first.messages, ma, mb,
                  ratio, ratio <= 1.5 ? "met" : "NOT met");
    } catch (const std::exception& error) {
      std::printf("  %-20s failed: %s\n", name.c_str(), error.what());
      ++failures;
    }
  }
  rmdir(folder);
  return failures ? 1 : 0;
}
