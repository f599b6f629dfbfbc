// The emulated bootloader: a phone in its bootloader on the network, the
// device side of the bootloader's TCP protocol on 127.0.0.1 only.
//
//   bootloader_emulator --vars FILE --log FILE [--port N] [--lifetime SECONDS]
//                       [--mode normal|hang|fail|flood|long]
//
// FILE holds the INFO lines of "getvar:all" (tests/bootloader/answers; a
// getvar of one name answers from the same lines). The modes: hang reads
// every command and never answers, fail FAILs every command, flood never ends
// getvar:all, long answers with a message of 100 bytes. "reboot" answers OKAY
// and ends the link. The log's first line is "listening 127.0.0.1:PORT" (port
// 0 asks for any free one); then one line for each event (bootloader_server.h).
// The program ends after its lifetime (default 600 s) or on SIGTERM / SIGINT.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bootloader_device.h"
#include "bootloader_server.h"

namespace {

phone::BootloaderServer* volatile runningServer = nullptr;
void OnStopSignal(int) {
  if (runningServer) runningServer->Stop();
}

struct Options {
  std::string vars, log;
  int port = 5554;
  long lifetimeSeconds = 600;
  phone::BootloaderMode mode = phone::BootloaderMode::kNormal;
};

int Usage() {
  std::fprintf(stderr,
               "usage: bootloader_emulator --vars FILE --log FILE [--port N] [--lifetime SECONDS]\n"
               "                           [--mode normal|hang|fail|flood|long]\n");
  return 2;
}

bool ParseNumber(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return *text && *end == '\0' && out >= low && out <= high;
}

class EventLog {
 public:
  explicit EventLog(const std::string& path) : fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644)) {}
  ~EventLog() {
    if (fd_ >= 0) close(fd_);
  }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  bool ok() const { return fd_ >= 0; }
  void Line(const std::string& text) {
    const std::string line = text + "\n";
    if (write(fd_, line.data(), line.size()) < 0) std::perror("bootloader_emulator: log");
  }

 private:
  int fd_;
};

int Serve(const Options& options) {
  std::vector<std::string> lines;
  std::string error;
  if (!phone::LoadBootloaderAnswers(options.vars, lines, error)) {
    std::fprintf(stderr, "bootloader_emulator: %s\n", error.c_str());
    return 1;
  }
  EventLog log(options.log);
  if (!log.ok()) {
    std::fprintf(stderr, "bootloader_emulator: cannot write the log %s\n", options.log.c_str());
    return 1;
  }
  const phone::BootloaderDevice device(lines, options.mode);
  phone::BootloaderServer server(device, [&log](const std::string& line) { log.Line(line); });
  if (!server.Listen(options.port, error)) {
    std::fprintf(stderr, "bootloader_emulator: %s\n", error.c_str());
    return 1;
  }
  runningServer = &server;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  log.Line("listening 127.0.0.1:" + std::to_string(server.port()));
  const bool stopped = server.Run(options.lifetimeSeconds * 1000);
  log.Line(stopped ? "end (signal)" : "end (lifetime over)");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    long number;
    if (arg == "--vars") {
      options.vars = value;
    } else if (arg == "--log") {
      options.log = value;
    } else if (arg == "--port" && ParseNumber(value, 0, 65535, number)) {
      options.port = static_cast<int>(number);
    } else if (arg == "--lifetime" && ParseNumber(value, 1, 24 * 3600, number)) {
      options.lifetimeSeconds = number;
    } else if (arg == "--mode") {
      if (!phone::ParseBootloaderMode(value, options.mode)) return Usage();
    } else {
      return Usage();
    }
  }
  if (options.vars.empty() || options.log.empty()) return Usage();
  return Serve(options);
}
