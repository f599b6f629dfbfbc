/*
 * Serves the links of a host from a single thread that sleeps in poll. Listen opens the loopback
 * socket and has to succeed before Run, which accepts links, passes received bytes to the link's
 * PhoneConnection and sends back what it returns. Answers that fall due later come out of Tick,
 * which Run calls on each link at the end of a round. Stop only writes a byte to a pipe that the
 * same poll watches.
 */
#include "phone_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "phone_connection.h"

namespace phone {

namespace {

// The steady clock does not move when the system time is set, so deadlines computed from it hold.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Sends every byte or says why not: the host stopped reading for the send limit
// (the socket's SO_SNDTIMEO), or the link is gone.
bool SendAll(int fd, const std::string& bytes, std::string& why) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed link into an EPIPE error; otherwise SIGPIPE would by
    // default end the whole process.
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      bool stalled = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
      why = stalled ? "the host read nothing for the send limit" : std::string("send: ") + std::strerror(errno);
      why += " (" + std::to_string(sent) + " of " + std::to_string(bytes.size()) + " bytes sent)";
      return false;
    }
    sent += n;
  }
  return true;
}

struct Link {
  int fd;
  PhoneConnection connection;
};

}  // namespace

PhoneServer::PhoneServer(const PhoneProfile& profile, Log log) : profile_(profile), log_(std::move(log)) {
  // A failed pipe is only marked here with -1; Listen reports it. The non-blocking write end keeps
  // Stop from hanging on a full pipe.
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
}

PhoneServer::~PhoneServer() {
  for (int fd : {listener_, wake_[0], wake_[1]})
    if (fd >= 0) close(fd);
}

bool PhoneServer::Listen(int port, std::string& error) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int yes = 1;
  if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof addr;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
    // The text is built before close, which may overwrite errno.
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
  // With port 0 the kernel chooses the port, so the number is taken from getsockname's answer and
  // not from the argument.
  port_ = ntohs(addr.sin_port);
  return true;
}

void PhoneServer::Stop() {
  char byte = 1;
  // Run does not read the byte back, so a Stop that comes before Run still ends it at its first
  // poll.
  if (wake_[1] >= 0) (void)!write(wake_[1], &byte, 1);
}

bool PhoneServer::Run(int64_t lifetimeMs) {
  std::map<int, std::unique_ptr<Link>> links;
  const int64_t endMs = NowMs() + lifetimeMs;
  // Every link that ends says "disconnect"; one that the phone gave up on says why first.
  auto drop = [&](std::map<int, std::unique_ptr<Link>>::iterator it, const std::string& why) {
    if (!why.empty()) log_("dropped link: " + why);
    close(it->first);
    log_("disconnect");
    return links.erase(it);
  };
  bool stopped = false;
  while (!stopped) {
    int64_t now = NowMs();
    if (now >= endMs) break;
    // Sleep until the earliest deadline: with 5000 ms of lifetime left and one link due in 200 ms,
    // poll waits 200 ms. A negative due time sets no deadline.
    int64_t wake = endMs;
    for (auto& entry : links) {
      int64_t due = entry.second->connection.NextDueMs();
      if (due >= 0 && due < wake) wake = due;
    }
    std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    for (auto& entry : links) fds.push_back({entry.first, POLLIN, 0});
    int ready = poll(fds.data(), fds.size(), static_cast<int>(std::max<int64_t>(0, wake - now)));
    if (ready < 0 && errno != EINTR) break;
    now = NowMs();
    if (ready > 0 && (fds[0].revents & POLLIN)) {
      stopped = true;
      break;
    }
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      // Accepting comes before the drops below, so the new descriptor cannot take the number of a
      // link that is still listed in fds. The new link is polled from the next round on.
      int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        // a host that stops reading ends its link
        timeval limit{static_cast<time_t>(sendLimitMs_ / 1000), static_cast<suseconds_t>(sendLimitMs_ % 1000 * 1000)};
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        links[fd] = std::make_unique<Link>(Link{fd, PhoneConnection(profile_, files_, log_)});
      }
    }
    for (size_t i = 2; ready > 0 && i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      auto it = links.find(fds[i].fd);
      char buffer[64 * 1024];
      ssize_t n = recv(fds[i].fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      std::string why;
      if (n == 0) {
        drop(it, "");  // the host closed it
        continue;
      }
      if (n < 0) {
        drop(it, std::string("recv: ") + std::strerror(errno));
        continue;
      }
      std::string out = it->second->connection.Receive(buffer, n, now);
      // The answer goes out before broken() is checked, so the host still gets the last bytes of a
      // link that is about to end.
      if (!SendAll(it->first, out, why)) {
        drop(it, why);
      } else if (it->second->connection.broken()) {
        log_("broken link: " + it->second->connection.error());
        drop(it, "");
      }
    }
    for (auto it = links.begin(); it != links.end();) {
      std::string out = it->second->connection.Tick(now), why;
      // An empty answer counts as sent, so idle links stay.
      it = SendAll(it->first, out, why) ? std::next(it) : drop(it, why);
    }
  }
  for (auto it = links.begin(); it != links.end();) it = drop(it, stopped ? "" : "the phone's lifetime is over");
  return stopped;
}

}  // namespace phone
