// The phone's handshake as the host sees it over a real socket on 127.0.0.1:
// a device connects, an unauthorized phone asks for a key and takes none, an
// offline phone reads and stays silent with the link open. Every wait is bounded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "adb_message.h"
#include "phone_connection.h"
#include "phone_server.h"

namespace phone {
namespace {

std::string Msg(uint32_t command, uint32_t arg0, uint32_t arg1, const std::string& data = "") {
  return EncodeMessage(AdbMessage{command, arg0, arg1, data});
}
const std::string kHostCnxn = Msg(kCnxn, 0x01000001, 256 * 1024, std::string("host::features=shell_v2,cmd\0", 28));

// The phone on a free loopback port, served by a thread of its own for at most
// 30 s; stopped and joined at the end of the test.
class LoopbackPhone {
 public:
  explicit LoopbackPhone(LinkState state) {
    profile_.state = state;
    profile_.properties["ro.product.model"] = "测试手机 X1";
    std::string error;
    listening_ = server_.Listen(0, error);
    EXPECT_TRUE(listening_) << error;
    if (listening_) thread_ = std::thread([this] { server_.Run(30000); });
  }
  ~LoopbackPhone() { End(); }
  // Stops the phone and waits for its end.
  void End() {
    server_.Stop();
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return server_.port(); }
  std::vector<std::string> log() {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }

 private:
  PhoneProfile profile_;
  std::mutex mutex_;
  std::vector<std::string> log_;
  PhoneServer server_{profile_, [this](const std::string& line) {
                        std::lock_guard<std::mutex> lock(mutex_);
                        log_.push_back(line);
                      }};
  bool listening_ = false;
  std::thread thread_;
};

// The host's end of one link.
class HostLink {
 public:
  explicit HostLink(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~HostLink() {
    if (fd_ >= 0) close(fd_);
  }
  bool connected() const { return connected_; }
  bool Send(const std::string& bytes) { return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size()); }

  // Reads until one whole message has come, the phone closes the link or
  // `waitMs` has passed. false when no message came.
  bool Next(AdbMessage& out, int waitMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
      if (reader_.Next(out) == MessageReader::Result::kMessage) return true;
      int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
      if (left <= 0 || closed_) return false;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) continue;
      char buffer[4096];
      ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) closed_ = true;
      else reader_.Feed(buffer, n);
    }
  }
  // True when the phone closed its end (seen within `waitMs`).
  bool ClosedWithin(int waitMs) {
    AdbMessage ignored;
    while (Next(ignored, waitMs)) {
    }
    return closed_;
  }

 private:
  int fd_;
  bool connected_ = false;
  bool closed_ = false;
  MessageReader reader_;
};

TEST(PhoneLoopback, FirstAnswerToTheHostsHandshakeFollowsTheState) {
  struct Case {
    LinkState state;
    bool answers;
    uint32_t command, arg0;
    size_t dataSize;
  } cases[] = {
      {LinkState::kDevice, true, kCnxn, kLinkVersion, 0},
      {LinkState::kUnauthorized, true, kAuth, kAuthToken, kAuthTokenSize},
      {LinkState::kOffline, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.state));
    LoopbackPhone phone(c.state);
    HostLink host(phone.port());
    ASSERT_TRUE(host.connected());
    ASSERT_TRUE(host.Send(kHostCnxn));
    AdbMessage m;
    bool answered = host.Next(m, c.answers ? 3000 : 500);
    ASSERT_EQ(answered, c.answers);
    if (!answered) continue;
    EXPECT_EQ(m.command, c.command) << CommandName(m.command);
    EXPECT_EQ(m.arg0, c.arg0);
    if (c.command == kCnxn) EXPECT_NE(m.data.find("ro.product.model=测试手机 X1"), std::string::npos) << m.data;
    else EXPECT_EQ(m.data.size(), c.dataSize);
  }
}

TEST(PhoneLoopback, UnauthorizedPhoneRefusesEverySignatureAndKeyAndOpensNoStream) {
  LoopbackPhone phone(LinkState::kUnauthorized);
  HostLink host(phone.port());
  ASSERT_TRUE(host.connected());
  ASSERT_TRUE(host.Send(kHostCnxn));
  AdbMessage m;
  ASSERT_TRUE(host.Next(m, 3000));
  ASSERT_EQ(m.command, kAuth);
  std::string lastToken = m.data;
  const std::string key = std::string(700, 'K') + " host@qelvo" + std::string(1, '\0');
  for (const AdbMessage& offer : {AdbMessage{kAuth, kAuthSignature, 0, std::string(256, '\x5A')},
                                  AdbMessage{kAuth, kAuthPublicKey, 0, key},
                                  AdbMessage{kAuth, kAuthSignature, 0, std::string(256, '\x11')}}) {
    auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(host.Send(EncodeMessage(offer)));
    ASSERT_TRUE(host.Next(m, 3000)) << "no answer to AUTH " << offer.arg0;
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    if (offer.arg0 == kAuthPublicKey) EXPECT_GE(waited.count(), PhoneConnection::kPublicKeyPauseMs - 50);
    else EXPECT_LT(waited.count(), PhoneConnection::kPublicKeyPauseMs / 2);
    EXPECT_EQ(m.command, kAuth) << CommandName(m.command);
    EXPECT_EQ(m.arg0, kAuthToken);
    EXPECT_EQ(m.data.size(), kAuthTokenSize);
    EXPECT_NE(m.data, lastToken) << "a new token for each request";
    lastToken = m.data;
  }
  // still not connected: a stream is not opened
  ASSERT_TRUE(host.Send(Msg(kOpen, 1, 0, std::string("shell:id\0", 9))));
  EXPECT_FALSE(host.Next(m, 300)) << CommandName(m.command);
  EXPECT_EQ(phone.log(), (std::vector<std::string>{"connect host::features=shell_v2,cmd", "auth signature (refused)",
                                                    "auth public key (refused)", "auth signature (refused)"}));
}

TEST(PhoneLoopback, OfflinePhoneReadsTheHandshakeAndKeepsTheLinkOpenInSilence) {
  LoopbackPhone phone(LinkState::kOffline);
  HostLink host(phone.port());
  ASSERT_TRUE(host.connected());
  ASSERT_TRUE(host.Send(kHostCnxn));
  // a second CNXN, as the host sends when it tries again, and a stray OPEN
  ASSERT_TRUE(host.Send(kHostCnxn + Msg(kOpen, 1, 0, std::string("shell:id\0", 9))));
  EXPECT_FALSE(host.ClosedWithin(800)) << "the phone closed the link or answered";
  auto log = phone.log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "connect host::features=shell_v2,cmd"), 2) << "the CNXN was read";
  EXPECT_EQ(std::count(log.begin(), log.end(), "disconnect"), 0);

  // a host that gives up closes its link, and the phone lets it go
  {
    HostLink other(phone.port());
    ASSERT_TRUE(other.connected());
    ASSERT_TRUE(other.Send(kHostCnxn));
  }
  bool dropped = false;
  for (int i = 0; i < 60 && !dropped; ++i) {
    log = phone.log();
    dropped = std::count(log.begin(), log.end(), "disconnect") == 1;
    if (!dropped) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(dropped) << "the closed link was not let go within 3 s";

  // the first link ends only with the phone
  EXPECT_FALSE(host.ClosedWithin(100));
  phone.End();
  EXPECT_TRUE(host.ClosedWithin(3000));
}

}  // namespace
}  // namespace phone
