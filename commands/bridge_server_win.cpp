// (Winsock's header must come before the one that windows.h brings)
#include <winsock2.h>

#include "commands/bridge_server_win.h"

#include <iphlpapi.h>

#include <cstring>
#include <vector>

#include "commands/server_reply.h"
#include "common/scoped_win.h"

namespace {

constexpr DWORD kAnswerWaitMs = 1000;

// the table keeps ports in network order, in the low 16 bits
unsigned short PortOfRow(DWORD rowPort) {
  // Swaps the two low bytes and drops the rest: port 5037 is 0x13AD, reads as 0xAD13 from the
  // table, and comes back as 0x13AD.
  return static_cast<unsigned short>(((rowPort & 0xFF) << 8) | ((rowPort >> 8) & 0xFF));
}

// In network order the first byte in memory is the first dotted part, so all of 127.x.x.x passes;
// zero is a listener on every address.
bool IsLoopbackOrAny(DWORD networkOrderAddress) {
  const BYTE* bytes = reinterpret_cast<const BYTE*>(&networkOrderAddress);
  return networkOrderAddress == 0 || bytes[0] == 127;
}

std::wstring ImagePathOf(DWORD processId) {
  ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process.get()) return L"";
  wchar_t path[MAX_PATH * 2] = L"";
  // Goes in as the buffer's capacity in characters and comes back as the path's length without its
  // zero, which then bounds the returned string.
  DWORD size = MAX_PATH * 2;
  return QueryFullProcessImageNameW(process.get(), 0, path, &size) ? std::wstring(path, size) : L"";
}

// Winsock for the time of one question
class WinsockSession {
 public:
  WinsockSession() {
    WSADATA data;
    // Only a successful start may be paired with a cleanup, so the destructor goes by this result.
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  ~WinsockSession() {
    if (started_) WSACleanup();
  }
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

class ScopedSocket {
 public:
  explicit ScopedSocket(SOCKET socket) : socket_(socket) {}
  ~ScopedSocket() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
  }
  ScopedSocket(const ScopedSocket&) = delete;
  ScopedSocket& operator=(const ScopedSocket&) = delete;
  SOCKET get() const { return socket_; }

 private:
  SOCKET socket_;
};

}  // namespace

std::optional<PortListener> ListenerOnLoopbackPort(unsigned short port) {
  DWORD size = 0;
  if (GetExtendedTcpTable(nullptr, &size, FALSE, AF_INET, TCP_TABLE_OWNER_PID_LISTENER, 0) !=
      ERROR_INSUFFICIENT_BUFFER)
    return std::nullopt;
  // The table can grow between the two calls, hence room for 16 more rows; if it outgrows even
  // that, the second call fails and the answer is nothing.
  std::vector<BYTE> buffer(size + 16 * sizeof(MIB_TCPROW_OWNER_PID));
  size = static_cast<DWORD>(buffer.size());
  if (GetExtendedTcpTable(buffer.data(), &size, FALSE, AF_INET, TCP_TABLE_OWNER_PID_LISTENER, 0) != NO_ERROR)
    return std::nullopt;
  const auto* table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(buffer.data());
  for (DWORD i = 0; i < table->dwNumEntries; ++i) {
    const MIB_TCPROW_OWNER_PID& row = table->table[i];
    if (PortOfRow(row.dwLocalPort) != port || !IsLoopbackOrAny(row.dwLocalAddr)) continue;
    // The first matching row wins. A process that cannot be opened is still reported, with its id
    // and an empty path.
    return PortListener{row.dwOwningPid, ImagePathOf(row.dwOwningPid)};
  }
  return std::nullopt;
}

std::optional<int> AskServerVersion(unsigned short port) {
  WinsockSession winsock;
  if (!winsock.started()) return std::nullopt;
  // Declared after the Winsock session and so destroyed before it: the socket is closed while
  // Winsock is still up, on every return path.
  ScopedSocket connection(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  if (connection.get() == INVALID_SOCKET) return std::nullopt;
  const DWORD wait = kAnswerWaitMs;
  setsockopt(connection.get(), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait), sizeof wait);
  setsockopt(connection.get(), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&wait), sizeof wait);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return std::nullopt;
  const int requestLength = static_cast<int>(std::strlen(kServerVersionRequest));
  if (send(connection.get(), kServerVersionRequest, requestLength, 0) != requestLength) return std::nullopt;
  // one bound for the whole answer: a listener that gives a byte at a time
  // must not hold the window a second a byte
  const ULONGLONG deadline = GetTickCount64() + kAnswerWaitMs;
  std::string reply;
  char chunk[16];
  // Stops at 12 bytes or more: with 11 already held, one more chunk of 16 can make the reply 27
  // long.
  while (reply.size() < 12) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) break;
    const long left = static_cast<long>(deadline - now);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(connection.get(), &readable);
    // Seconds and microseconds: 1000 ms left gives 1 and 0, 250 ms gives 0 and 250000. The set is
    // refilled each round too, because select overwrites it.
    timeval wait{left / 1000, left % 1000 * 1000};
    if (select(0, &readable, nullptr, nullptr, &wait) != 1) break;
    const int got = recv(connection.get(), chunk, sizeof chunk, 0);
    // Zero is the other side closing, a negative value an error; whatever arrived before is still
    // judged below.
    if (got <= 0) break;
    reply.append(chunk, got);
  }
  const int version = ServerVersionFromReply(reply);
  if (version < 0) return std::nullopt;
  return version;
}
