#include "bootloader_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace phone {

namespace {

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// the host's bytes as a log line shows them
std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// the flood keeps no more than this much unsent
constexpr size_t kFloodBuffer = 8192;

}  // namespace

BootloaderServer::BootloaderServer(const BootloaderDevice& device, Log log) : device_(device), log_(std::move(log)) {
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
}

BootloaderServer::~BootloaderServer() {
  for (int fd : {listener_, wake_[0], wake_[1]})
    if (fd >= 0) close(fd);
}

bool BootloaderServer::Listen(int port, std::string& error) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int yes = 1;
  if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof addr;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  if (wake_[0] < 0) {
    close(fd);
    error = "cannot make the stop pipe";
    return false;
  }
  listener_ = fd;
  port_ = ntohs(addr.sin_port);
  return true;
}

void BootloaderServer::Stop() {
  char byte = 1;
  if (wake_[1] >= 0) (void)!write(wake_[1], &byte, 1);
}

bool BootloaderServer::Run(int64_t lifetimeMs) {
  const int64_t endMs = NowMs() + lifetimeMs;
  for (;;) {
    const int64_t now = NowMs();
    if (now >= endMs) return false;
    pollfd fds[] = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    const int ready = poll(fds, 2, static_cast<int>(endMs - now));
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    if (fds[0].revents & POLLIN) return true;
    if (!(fds[1].revents & POLLIN)) continue;
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) continue;
    log_("connect");
    const bool goOn = Serve(fd, endMs);
    close(fd);
    if (!goOn) return true;
  }
}

bool BootloaderServer::Serve(int fd, int64_t endMs) {
  HostStream stream;
  std::string pending;  // framed, not yet sent
  bool flooding = false, restarting = false;
  uint64_t flooded = 0;
  auto end = [&](const std::string& why) {
    if (flooding) log_("flood of " + std::to_string(flooded) + " lines");
    log_(why);
    return true;
  };
  for (;;) {
    const int64_t now = NowMs();
    if (now >= endMs) return end("disconnect (lifetime over)");
    while (flooding && pending.size() < kFloodBuffer)
      pending += FramedForHost(BootloaderDevice::FloodMessage(flooded++));
    if (restarting && pending.empty()) return end("restart");
    pollfd fds[] = {{wake_[0], POLLIN, 0}, {fd, static_cast<short>(POLLIN | (pending.empty() ? 0 : POLLOUT)), 0}};
    const int ready = poll(fds, 2, static_cast<int>(endMs - now));
    if (ready < 0 && errno != EINTR) return end("disconnect (poll: " + std::string(std::strerror(errno)) + ")");
    if (ready <= 0) continue;
    if (fds[0].revents & POLLIN) {
      end("disconnect (stopped)");
      return false;
    }
    if (fds[1].revents & POLLOUT) {
      const ssize_t n = send(fd, pending.data(), pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno != EAGAIN && errno != EINTR) return end("disconnect");
      if (n > 0) pending.erase(0, static_cast<size_t>(n));
    }
    if (!(fds[1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buffer[4096];
    const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return end("disconnect");
    stream.Feed(buffer, static_cast<size_t>(n));
    for (;;) {
      std::string got;
      const HostStream::Event event = stream.Next(got);
      if (event == HostStream::Event::kNeedMore) break;
      if (event == HostStream::Event::kBadHandshake) return end("bad handshake " + Printable(got));
      if (event == HostStream::Event::kTooLong) return end("too long command");
      if (event == HostStream::Event::kHandshake) {
        log_("handshake " + got);
        pending += kDeviceHandshake;
        continue;
      }
      log_("command " + Printable(got));
      // (a restarting device reads no more)
      if (restarting) continue;
      const BootloaderDevice::Reply reply = device_.Answer(got);
      for (const std::string& message : reply.messages) pending += FramedForHost(message);
      flooding = flooding || reply.flood;
      restarting = reply.endLink;
    }
  }
}

}  // namespace phone
