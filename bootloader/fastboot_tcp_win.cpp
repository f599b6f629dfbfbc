// (Winsock's header must come before the one that windows.h brings)
#include <winsock2.h>
#include <ws2tcpip.h>

#include "bootloader/fastboot_tcp_win.h"

#include "bootloader/fastboot_tcp_framing.h"

namespace {

// Winsock for as long as its owner lives (the library counts its users)
class WinsockUse {
 public:
  WinsockUse() {
    WSADATA data;
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  ~WinsockUse() {
    if (started_) WSACleanup();
  }
  WinsockUse(const WinsockUse&) = delete;
  WinsockUse& operator=(const WinsockUse&) = delete;
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

class ScopedSocket {
 public:
  explicit ScopedSocket(SOCKET socket = INVALID_SOCKET) : socket_(socket) {}
  ~ScopedSocket() { reset(); }
  ScopedSocket(const ScopedSocket&) = delete;
  ScopedSocket& operator=(const ScopedSocket&) = delete;
  SOCKET get() const { return socket_; }
  SOCKET release() {
    const SOCKET socket = socket_;
    socket_ = INVALID_SOCKET;
    return socket;
  }
  void reset(SOCKET socket = INVALID_SOCKET) {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
    socket_ = socket;
  }

 private:
  SOCKET socket_;
};

class AddressList {
 public:
  AddressList() = default;
  ~AddressList() {
    if (list_) FreeAddrInfoW(list_);
  }
  AddressList(const AddressList&) = delete;
  AddressList& operator=(const AddressList&) = delete;
  ADDRINFOW** out() { return &list_; }
  const ADDRINFOW* get() const { return list_; }

 private:
  ADDRINFOW* list_ = nullptr;
};

// milliseconds left until the deadline of GetTickCount64 (0 when it passed)
int Left(ULONGLONG deadline) {
  const ULONGLONG now = GetTickCount64();
  return now >= deadline ? 0 : static_cast<int>(deadline - now);
}

// Waits until the socket can be read (or written); false when the time ran out.
bool WaitFor(SOCKET socket, bool write, int ms) {
  fd_set ready, failed;
  FD_ZERO(&ready);
  FD_SET(socket, &ready);
  FD_ZERO(&failed);
  FD_SET(socket, &failed);
  timeval wait{ms / 1000, ms % 1000 * 1000};
  return select(0, write ? nullptr : &ready, write ? &ready : nullptr, &failed, &wait) > 0;
}

bool IsGoneError(int error) {
  return error == WSAECONNRESET || error == WSAECONNABORTED || error == WSAESHUTDOWN || error == WSAENETRESET ||
         error == WSAENOTCONN || error == WSAETIMEDOUT || error == WSAEHOSTUNREACH || error == WSAENETUNREACH;
}

class TcpTransport : public FastbootTransport {
 public:
  TcpTransport(std::unique_ptr<WinsockUse> winsock, SOCKET socket)
      : winsock_(std::move(winsock)), socket_(socket) {}

  TransportStatus Send(const std::string& message, int timeoutMs) override {
    return SendBytes(FramedMessage(message), GetTickCount64() + timeoutMs);
  }

  TransportStatus Receive(std::string& message, int timeoutMs) override {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
      switch (reader_.Next(message)) {
        case TcpStreamReader::Result::Message:
          return TransportStatus::Ok;
        case TcpStreamReader::Result::TooLong:
          return TransportStatus::TooLong;
        case TcpStreamReader::Result::Handshake:
        case TcpStreamReader::Result::BadHandshake:
          return TransportStatus::Error;
        case TcpStreamReader::Result::NeedMore:
          break;
      }
      const TransportStatus read = ReadSome(deadline);
      if (read != TransportStatus::Ok) return read;
    }
  }

  // the handshake both ways: ours first, then the bootloader's
  TransportStatus Handshake(ULONGLONG deadline) {
    const TransportStatus sent = SendBytes(kTcpHandshake, deadline);
    if (sent != TransportStatus::Ok) return sent;
    for (;;) {
      std::string first;
      switch (reader_.Next(first)) {
        case TcpStreamReader::Result::Handshake:
          return TransportStatus::Ok;
        case TcpStreamReader::Result::NeedMore:
          break;
        default:
          return TransportStatus::Error;
      }
      const TransportStatus read = ReadSome(deadline);
      if (read != TransportStatus::Ok) return read;
    }
  }

 private:
  TransportStatus SendBytes(const std::string& bytes, ULONGLONG deadline) {
    if (gone_) return TransportStatus::Gone;
    size_t at = 0;
    while (at < bytes.size()) {
      const int n = send(socket_.get(), bytes.data() + at, static_cast<int>(bytes.size() - at), 0);
      if (n > 0) {
        at += static_cast<size_t>(n);
        continue;
      }
      const int error = WSAGetLastError();
      if (error != WSAEWOULDBLOCK) return Failed(error);
      const int left = Left(deadline);
      if (left == 0 || !WaitFor(socket_.get(), true, left)) return TransportStatus::TimedOut;
    }
    return TransportStatus::Ok;
  }

  // what has come, fed to the reader; waits for it until the deadline
  TransportStatus ReadSome(ULONGLONG deadline) {
    if (gone_) return TransportStatus::Gone;
    const int left = Left(deadline);
    if (left == 0 || !WaitFor(socket_.get(), false, left)) return TransportStatus::TimedOut;
    char chunk[512];
    const int n = recv(socket_.get(), chunk, sizeof chunk, 0);
    if (n > 0) {
      reader_.Feed(chunk, static_cast<size_t>(n));
      return TransportStatus::Ok;
    }
    if (n == 0) {
      gone_ = true;
      return TransportStatus::Gone;
    }
    const int error = WSAGetLastError();
    // (select said readable, yet nothing: wait again)
    if (error == WSAEWOULDBLOCK) return TransportStatus::Ok;
    return Failed(error);
  }

  TransportStatus Failed(int error) {
    if (!IsGoneError(error)) return TransportStatus::Error;
    gone_ = true;
    return TransportStatus::Gone;
  }

  std::unique_ptr<WinsockUse> winsock_;  // (outlives the socket)
  ScopedSocket socket_;
  TcpStreamReader reader_;
  bool gone_ = false;
};

// Connects one address, non-blocking, within the deadline. WSAETIMEDOUT when the
// time ran out, another error code when it failed, 0 when connected.
int ConnectOne(SOCKET socket, const ADDRINFOW& address, ULONGLONG deadline) {
  u_long nonBlocking = 1;
  if (ioctlsocket(socket, FIONBIO, &nonBlocking) != 0) return WSAGetLastError();
  if (connect(socket, address.ai_addr, static_cast<int>(address.ai_addrlen)) == 0) return 0;
  const int error = WSAGetLastError();
  if (error != WSAEWOULDBLOCK) return error;
  const int left = Left(deadline);
  if (left == 0 || !WaitFor(socket, true, left)) return WSAETIMEDOUT;
  int result = 0;
  int size = sizeof result;
  if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&result), &size) != 0)
    return WSAGetLastError();
  return result;
}

}  // namespace

std::unique_ptr<FastbootTransport> ConnectTcpBootloader(const BootloaderAddress& address, int limitMs,
                                                        std::wstring& reason) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limitMs);
  const std::wstring name = BootloaderAddressText(address);
  auto winsock = std::make_unique<WinsockUse>();
  if (!winsock->started()) {
    reason = L"网络无法使用，不能连接 " + name;
    return nullptr;
  }
  ADDRINFOW hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  AddressList addresses;
  if (GetAddrInfoW(address.host.c_str(), std::to_wstring(address.port).c_str(), &hints, addresses.out()) != 0 ||
      !addresses.get()) {
    reason = L"找不到 " + address.host + L"：请检查地址";
    return nullptr;
  }
  int lastError = WSAECONNREFUSED;
  for (const ADDRINFOW* one = addresses.get(); one; one = one->ai_next) {
    ScopedSocket socket(::socket(one->ai_family, one->ai_socktype, one->ai_protocol));
    if (socket.get() == INVALID_SOCKET) {
      lastError = WSAGetLastError();
      continue;
    }
    lastError = ConnectOne(socket.get(), *one, deadline);
    if (lastError != 0) {
      if (Left(deadline) == 0) break;
      continue;
    }
    auto transport = std::make_unique<TcpTransport>(std::move(winsock), socket.release());
    const TransportStatus handshake = transport->Handshake(deadline);
    if (handshake == TransportStatus::Ok) return transport;
    reason = handshake == TransportStatus::TimedOut
                 ? name + L" 接受了连接，但在 " + std::to_wstring(limitMs / 1000) + L" 秒内没有以引导程序的握手回答"
                 : name + L" 的回答不是引导程序的握手：该端口上的程序不是处于引导程序模式的手机";
    return nullptr;
  }
  if (lastError == WSAETIMEDOUT)
    reason = L"连接 " + name + L" 超时（" + std::to_wstring(limitMs / 1000) + L" 秒）：请确认手机与电脑在同一网络";
  else if (lastError == WSAECONNREFUSED)
    reason = L"连接 " + name + L" 被拒绝：手机的引导程序没有在该端口等待连接";
  else
    reason = L"无法连接 " + name + L"（错误 " + std::to_wstring(lastError) + L"）";
  return nullptr;
}
