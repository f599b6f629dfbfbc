// The emulated phone: the device side of the debug bridge on 127.0.0.1, where
// the bridge server finds it by itself as "emulator-5554" (port 5555), or on
// another port after "adb connect 127.0.0.1:PORT".
//
//   phone_emulator --profile FILE --log FILE [--port N] [--lifetime SECONDS]
//                  [--send-limit SECONDS] [--pid-file FILE]
//   phone_emulator --write-test-screen FILE WIDTH HEIGHT   the four quadrants as a PNG
//   phone_emulator --write-home-screen FILE WIDTH HEIGHT   the home screen as a PNG
//
// The profile describes the phone (see phone_profile.h). Every request is one
// line in the log: "connect BANNER", "auth signature (refused)", "auth public key
// (refused)", "shell COMMAND", "sync", "sync STAT PATH", "sync SEND PATH,MODE",
// "sync DONE PATH N bytes", "sync RECV PATH", "sync QUIT", "sync FAIL MESSAGE",
// "tcpip PORT", "open SERVICE (not offered)", "disconnect", "broken link: WHY",
// "dropped link: WHY" (before the "disconnect" of a link the phone gave up on: a
// host that read nothing for the send limit, default 10 s, or a failed send). The
// program listens on loopback only, writes its pid file once it listens, and ends
// after its lifetime (default 600 s) or on SIGTERM / SIGINT.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "home_screen.h"
#include "phone_profile.h"
#include "phone_server.h"
#include "screen_png.h"

namespace {

phone::PhoneServer* volatile runningServer = nullptr;
void OnStopSignal(int) {
  if (runningServer) runningServer->Stop();
}

struct Options {
  std::string profile, log, pidFile;
  int port = 5555;
  long lifetimeSeconds = 600;
  long sendLimitSeconds = 10;
};

int Usage() {
  std::fprintf(stderr,
               "usage: phone_emulator --profile FILE --log FILE [--port N] [--lifetime SECONDS]\n"
               "                      [--send-limit SECONDS] [--pid-file FILE]\n"
               "       phone_emulator --write-test-screen FILE WIDTH HEIGHT\n"
               "       phone_emulator --write-home-screen FILE WIDTH HEIGHT\n");
  return 2;
}

bool ParseNumber(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return *text && *end == '\0' && out >= low && out <= high;
}

int WriteScreen(bool home, const char* path, const char* width, const char* height) {
  long w, h;
  long low = home ? phone::kHomeScreenMinSide : 2;
  if (!ParseNumber(width, low, 10000, w) || !ParseNumber(height, low, 10000, h)) return Usage();
  std::string png = phone::EncodePng(home ? phone::MakeHomeScreen(w, h) : phone::MakeQuadrantScreen(w, h));
  std::ofstream out(path, std::ios::binary);
  out.write(png.data(), png.size());
  if (!out.flush()) {
    std::fprintf(stderr, "phone_emulator: cannot write %s\n", path);
    return 1;
  }
  return 0;
}

class RequestLog {
 public:
  explicit RequestLog(const std::string& path) : fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644)) {}
  ~RequestLog() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  void Line(const std::string& text) {
    std::string line = text + "\n";
    if (write(fd_, line.data(), line.size()) < 0) std::perror("phone_emulator: log");
  }

 private:
  int fd_;
};

int Serve(const Options& options) {
  phone::PhoneProfile profile;
  std::string error;
  if (!phone::LoadProfile(options.profile, profile, error)) {
    std::fprintf(stderr, "phone_emulator: %s\n", error.c_str());
    return 1;
  }
  RequestLog log(options.log);
  if (!log.ok()) {
    std::fprintf(stderr, "phone_emulator: cannot write the log %s\n", options.log.c_str());
    return 1;
  }
  phone::PhoneServer server(profile, [&log](const std::string& line) { log.Line(line); });
  if (!server.Listen(options.port, error)) {
    std::fprintf(stderr, "phone_emulator: %s\n", error.c_str());
    return 1;
  }

  server.SetSendLimit(options.sendLimitSeconds * 1000);
  runningServer = &server;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::string pidText = std::to_string(getpid()) + "\n";
  if (!options.pidFile.empty()) {
    std::string temp = options.pidFile + ".new";
    std::ofstream(temp) << pidText;
    std::rename(temp.c_str(), options.pidFile.c_str());
  }
  std::fprintf(stderr, "phone_emulator: listening on 127.0.0.1:%d\n", server.port());

  bool stopped = server.Run(options.lifetimeSeconds * 1000);
  if (!options.pidFile.empty()) {
    std::ifstream in(options.pidFile);
    std::string current((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (current == pidText) std::remove(options.pidFile.c_str());
  }
  std::fprintf(stderr, "phone_emulator: ends (%s)\n", stopped ? "signal" : "lifetime over");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--write-test-screen") == 0) return WriteScreen(false, argv[2], argv[3], argv[4]);
  if (argc == 5 && std::strcmp(argv[1], "--write-home-screen") == 0) return WriteScreen(true, argv[2], argv[3], argv[4]);
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    long number;
    if (arg == "--profile") {
      options.profile = value;
    } else if (arg == "--log") {
      options.log = value;
    } else if (arg == "--pid-file") {
      options.pidFile = value;
    } else if (arg == "--port" && ParseNumber(value, 1, 65535, number)) {
      options.port = static_cast<int>(number);
    } else if (arg == "--lifetime" && ParseNumber(value, 1, 24 * 3600, number)) {
      options.lifetimeSeconds = number;
    } else if (arg == "--send-limit" && ParseNumber(value, 1, 3600, number)) {
      options.sendLimitSeconds = number;
    } else {
      return Usage();
    }
  }
  if (options.profile.empty() || options.log.empty()) return Usage();
  return Serve(options);
}
