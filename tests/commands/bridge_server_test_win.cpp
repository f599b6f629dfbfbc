// Who listens on the bridge's port, and the version its server answers, with
// a listener of the test's own (on a free loopback port: the port's number is
// the function's argument, and 5037 belongs to the bridge's tests).
#include <winsock2.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "commands/bridge_server_win.h"

namespace {

class Listener {
 public:
  Listener() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(socket_, 4);
    int size = sizeof address;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() {
    closesocket(socket_);
    if (answering_.joinable()) answering_.join();
    WSACleanup();
  }
  unsigned short port() const { return port_; }
  // answers the next connection with `reply` once it sent its request, then
  // holds it open until the asker closes it
  // (gapMs above 0: a byte at a time, each after that pause)
  void AnswerOnce(const std::string& reply, DWORD gapMs = 0) {
    answering_ = std::thread([this, reply, gapMs] {
      SOCKET client = accept(socket_, nullptr, nullptr);
      if (client == INVALID_SOCKET) return;
      char request[64];
      const int got = recv(client, request, sizeof request, 0);
      if (got > 0) asked_.assign(request, got);
      if (gapMs == 0 && !reply.empty()) send(client, reply.data(), static_cast<int>(reply.size()), 0);
      for (size_t i = 0; gapMs > 0 && i < reply.size(); ++i) {
        Sleep(gapMs);
        if (send(client, &reply[i], 1, 0) != 1) break;
      }
      while (recv(client, request, sizeof request, 0) > 0) {
      }
      closesocket(client);
    });
  }
  std::string asked() const { return asked_; }

 private:
  SOCKET socket_ = INVALID_SOCKET;
  unsigned short port_ = 0;
  std::thread answering_;
  std::string asked_;
};

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

TEST(BridgeServer, TheListenerIsFoundWithItsProgram) {
  Listener listener;
  ASSERT_NE(listener.port(), 0);
  const std::optional<PortListener> found = ListenerOnLoopbackPort(listener.port());
  ASSERT_TRUE(found.has_value());
  if (UnderWine()) {
    // Wine lists the port but not its owner: the program is not known there
    EXPECT_EQ(found->processId, 0u);
    EXPECT_TRUE(found->imagePath.empty());
    return;
  }
  EXPECT_EQ(found->processId, GetCurrentProcessId());
  wchar_t self[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  EXPECT_EQ(_wcsicmp(found->imagePath.c_str(), self), 0) << "found " << std::string(found->imagePath.begin(), found->imagePath.end());
}

TEST(BridgeServer, NoListenerNoProgram) {
  unsigned short port;
  {
    Listener gone;
    port = gone.port();
  }
  EXPECT_FALSE(ListenerOnLoopbackPort(port).has_value());
  EXPECT_FALSE(AskServerVersion(port).has_value());
}

TEST(BridgeServer, TheServerSaysItsVersion) {
  Listener listener;
  listener.AnswerOnce("OKAY00040029");
  EXPECT_EQ(AskServerVersion(listener.port()), 41);
  EXPECT_EQ(listener.asked(), "000chost:version");
}

TEST(BridgeServer, AListenerThatIsNoServerGivesNoVersionAndNoWait) {
  for (const char* reply : {"", "FAIL0010unknown request", "HTTP/1.1 400 Bad Request\r\n"}) {
    Listener listener;
    listener.AnswerOnce(reply);
    const DWORD start = GetTickCount();
    EXPECT_FALSE(AskServerVersion(listener.port()).has_value()) << reply;
    // (the wait for an answer that never comes is bounded; a whole ten seconds
    // would be a hang)
    EXPECT_LT(GetTickCount() - start, 10000u) << reply;
  }
}

// A listener that answers a byte at a time holds the asker about a second in
// all, not a second a byte (twelve bytes: twelve seconds of a frozen window).
TEST(BridgeServer, TheVersionIsAskedWithinOneBoundForTheWholeAnswer) {
  Listener listener;
  listener.AnswerOnce("OKAY00040029", 500);
  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(AskServerVersion(listener.port()).has_value());
  EXPECT_LT(GetTickCount64() - start, 3000u);
}

}  // namespace
