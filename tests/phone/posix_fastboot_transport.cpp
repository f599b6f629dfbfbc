#include "posix_fastboot_transport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace phone {

namespace {

std::chrono::steady_clock::time_point Deadline(int ms) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

}  // namespace

PosixFastbootTransport::PosixFastbootTransport(int port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

PosixFastbootTransport::~PosixFastbootTransport() {
  if (fd_ >= 0) close(fd_);
}

bool PosixFastbootTransport::Handshake(int waitMs) {
  std::string theirs;
  if (!connected_ || !SendAll(kTcpHandshake)) return false;
  const auto end = Deadline(waitMs);
  for (;;) {
    const TcpStreamReader::Result r = reader_.Next(theirs);
    if (r == TcpStreamReader::Result::Handshake) return true;
    if (r != TcpStreamReader::Result::NeedMore || ReadSome(end) != TransportStatus::Ok) return false;
  }
}

TransportStatus PosixFastbootTransport::Send(const std::string& message, int) {
  return SendAll(FramedMessage(message)) ? TransportStatus::Ok : TransportStatus::Gone;
}

TransportStatus PosixFastbootTransport::Receive(std::string& message, int timeoutMs) {
  const auto end = Deadline(timeoutMs);
  for (;;) {
    switch (reader_.Next(message)) {
      case TcpStreamReader::Result::Message:
        return TransportStatus::Ok;
      case TcpStreamReader::Result::TooLong:
        return TransportStatus::TooLong;
      case TcpStreamReader::Result::NeedMore:
        break;
      default:
        return TransportStatus::Error;
    }
    const TransportStatus read = ReadSome(end);
    if (read != TransportStatus::Ok) return read;
  }
}

bool PosixFastbootTransport::SendAll(const std::string& bytes) {
  return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

TransportStatus PosixFastbootTransport::ReadSome(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  pollfd p{fd_, POLLIN, 0};
  if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return TransportStatus::TimedOut;
  char buffer[512];
  const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
  if (n == 0) return TransportStatus::Gone;
  if (n < 0) return errno == ECONNRESET ? TransportStatus::Gone : TransportStatus::Error;
  reader_.Feed(buffer, static_cast<size_t>(n));
  return TransportStatus::Ok;
}

}  // namespace phone
