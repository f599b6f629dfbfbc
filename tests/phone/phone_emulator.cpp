// The emulated phone: the device side of the debug bridge on 127.0.0.1, where
// the bridge server finds it by itself as "emulator-5554" (port 5555).
//
//   phone_emulator --profile FILE --log FILE [--port N] [--lifetime SECONDS] [--pid-file FILE]
//   phone_emulator --write-test-screen FILE WIDTH HEIGHT
//
// The profile describes the phone (see phone_profile.h). Every request is one
// line in the log: "connect BANNER", "shell COMMAND", "sync", "sync STAT PATH",
// "sync SEND PATH,MODE", "sync DONE PATH N bytes", "sync RECV PATH", "sync QUIT",
// "sync FAIL MESSAGE", "open SERVICE (not offered)", "disconnect". The program
// listens on loopback only, writes its pid file once it listens, and ends after
// its lifetime (default 600 s) or on SIGTERM / SIGINT.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "phone_connection.h"
#include "phone_files.h"
#include "phone_profile.h"
#include "screen_png.h"

namespace {

volatile sig_atomic_t stopSignal = 0;
void OnStopSignal(int sig) { stopSignal = sig; }

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Options {
  std::string profile, log, pidFile;
  int port = 5555;
  long lifetimeSeconds = 600;
};

int Usage() {
  std::fprintf(stderr,
               "usage: phone_emulator --profile FILE --log FILE [--port N] [--lifetime SECONDS] [--pid-file FILE]\n"
               "       phone_emulator --write-test-screen FILE WIDTH HEIGHT\n");
  return 2;
}

bool ParseNumber(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return *text && *end == '\0' && out >= low && out <= high;
}

int WriteTestScreen(const char* path, const char* width, const char* height) {
  long w, h;
  if (!ParseNumber(width, 2, 10000, w) || !ParseNumber(height, 2, 10000, h)) return Usage();
  std::string png = phone::EncodePng(phone::MakeQuadrantScreen(w, h));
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

int Listen(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0) {
    std::fprintf(stderr, "phone_emulator: cannot listen on 127.0.0.1:%d: %s\n", port, std::strerror(errno));
    if (fd >= 0) close(fd);
    return -1;
  }
  return fd;
}

bool SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}

struct Link {
  int fd;
  phone::PhoneConnection connection;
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
  int listener = Listen(options.port);
  if (listener < 0) return 1;

  struct sigaction action {};
  action.sa_handler = OnStopSignal;  // no SA_RESTART: poll returns at once
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::string pidText = std::to_string(getpid()) + "\n";
  if (!options.pidFile.empty()) {
    std::string temp = options.pidFile + ".new";
    std::ofstream(temp) << pidText;
    std::rename(temp.c_str(), options.pidFile.c_str());
  }
  std::fprintf(stderr, "phone_emulator: listening on 127.0.0.1:%d\n", options.port);

  phone::PhoneFiles files;
  auto logLine = [&log](const std::string& line) { log.Line(line); };
  std::map<int, std::unique_ptr<Link>> links;
  const int64_t endMs = NowMs() + options.lifetimeSeconds * 1000;
  auto drop = [&](std::map<int, std::unique_ptr<Link>>::iterator it) {
    close(it->first);
    log.Line("disconnect");
    return links.erase(it);
  };

  while (!stopSignal) {
    int64_t now = NowMs();
    if (now >= endMs) break;
    int64_t wake = endMs;
    for (auto& entry : links) {
      int64_t due = entry.second->connection.NextDueMs();
      if (due >= 0 && due < wake) wake = due;
    }
    std::vector<pollfd> fds{{listener, POLLIN, 0}};
    for (auto& entry : links) fds.push_back({entry.first, POLLIN, 0});
    int ready = poll(fds.data(), fds.size(), static_cast<int>(std::max<int64_t>(0, wake - now)));
    if (ready < 0 && errno != EINTR) break;
    now = NowMs();
    if (ready > 0 && (fds[0].revents & POLLIN)) {
      int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        timeval limit{10, 0};  // a host that stops reading ends its link
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        links[fd] = std::make_unique<Link>(Link{fd, phone::PhoneConnection(profile, files, logLine)});
      }
    }
    for (size_t i = 1; ready > 0 && i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      auto it = links.find(fds[i].fd);
      char buffer[64 * 1024];
      ssize_t n = recv(fds[i].fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      std::string out = n > 0 ? it->second->connection.Receive(buffer, n, now) : std::string();
      if (n <= 0 || !SendAll(it->first, out) || it->second->connection.broken()) {
        if (it->second->connection.broken()) log.Line("broken link: " + it->second->connection.error());
        drop(it);
      }
    }
    for (auto it = links.begin(); it != links.end();) {
      std::string out = it->second->connection.Tick(now);
      it = SendAll(it->first, out) ? std::next(it) : drop(it);
    }
  }
  for (auto it = links.begin(); it != links.end();) it = drop(it);
  close(listener);
  if (!options.pidFile.empty()) {
    std::ifstream in(options.pidFile);
    std::string current((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (current == pidText) std::remove(options.pidFile.c_str());
  }
  std::fprintf(stderr, "phone_emulator: ends (%s)\n", stopSignal ? "signal" : "lifetime over");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--write-test-screen") == 0) return WriteTestScreen(argv[2], argv[3], argv[4]);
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
    } else {
      return Usage();
    }
  }
  if (options.profile.empty() || options.log.empty()) return Usage();
  return Serve(options);
}
