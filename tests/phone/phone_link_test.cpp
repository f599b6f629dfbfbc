// The link's framing and the stream rules of the emulated phone.
#include <gtest/gtest.h>

#include "adb_message.h"
#include "phone_connection.h"

namespace phone {
namespace {

std::string Msg(uint32_t command, uint32_t arg0, uint32_t arg1, const std::string& data = "") {
  return EncodeMessage(AdbMessage{command, arg0, arg1, data});
}

std::vector<AdbMessage> Decode(const std::string& bytes) {
  MessageReader reader;
  reader.Feed(bytes.data(), bytes.size());
  std::vector<AdbMessage> out;
  AdbMessage m;
  while (reader.Next(m) == MessageReader::Result::kMessage) out.push_back(m);
  return out;
}

TEST(PhoneLinkFraming, HeaderWordsChecksumAndMagic) {
  std::string bytes = Msg(kWrte, 7, 9, std::string("\x01\xff", 2));
  ASSERT_EQ(bytes.size(), kHeaderSize + 2);
  EXPECT_EQ(bytes.substr(0, 4), "WRTE");
  EXPECT_EQ(ReadLe32(&bytes[4]), 7u);
  EXPECT_EQ(ReadLe32(&bytes[8]), 9u);
  EXPECT_EQ(ReadLe32(&bytes[12]), 2u);
  EXPECT_EQ(ReadLe32(&bytes[16]), 0x100u);  // bytes summed unsigned
  EXPECT_EQ(ReadLe32(&bytes[20]), kWrte ^ 0xFFFFFFFFu);
}

TEST(PhoneLinkFraming, MessagesCutAnywhereOrSharingAFeed) {
  std::string stream = Msg(kOpen, 1, 0, std::string("shell:id\0", 9)) + Msg(kOkay, 1, 2) + Msg(kWrte, 1, 2, "abc");
  for (size_t piece : {size_t(1), size_t(5), size_t(23), stream.size()}) {
    MessageReader reader;
    std::vector<AdbMessage> got;
    AdbMessage m;
    for (size_t at = 0; at < stream.size(); at += piece) {
      reader.Feed(stream.data() + at, std::min(piece, stream.size() - at));
      while (reader.Next(m) == MessageReader::Result::kMessage) got.push_back(m);
    }
    ASSERT_EQ(got.size(), 3u) << "pieces of " << piece;
    EXPECT_EQ(got[0].data, std::string("shell:id\0", 9));
    EXPECT_EQ(got[1].command, kOkay);
    EXPECT_EQ(got[2].data, "abc");
  }
}

TEST(PhoneLinkFraming, BrokenHeadersEndTheStream) {
  std::string badMagic = Msg(kOkay, 1, 2);
  badMagic[20] ^= 1;
  std::string badSum = Msg(kWrte, 1, 2, "abc");
  badSum[16] ^= 1;
  std::string tooLong = Msg(kWrte, 1, 2).substr(0, 12);
  AppendLe32(tooLong, kMaxIncomingData + 1);
  AppendLe32(tooLong, 0);
  AppendLe32(tooLong, kWrte ^ 0xFFFFFFFFu);
  std::string noSum = Msg(kWrte, 1, 2, "abc");
  for (int i = 16; i < 20; ++i) noSum[i] = 0;  // a host that skips checksums sends 0
  EXPECT_EQ(Decode(noSum).size(), 1u);
  for (const std::string& bytes : {badMagic, badSum, tooLong}) {
    MessageReader reader;
    reader.Feed(bytes.data(), bytes.size());
    AdbMessage m;
    EXPECT_EQ(reader.Next(m), MessageReader::Result::kBroken);
    EXPECT_FALSE(reader.error().empty());
  }
}

class PhoneLinkTest : public ::testing::Test {
 protected:
  static constexpr int64_t kStarted = PhoneConnection::kShellStartMs;
  PhoneLinkTest() {
    profile.properties["ro.product.model"] = "测试手机 X1";
    profile.properties["ro.long"] = std::string(600, 'v');
    profile.delays["su"] = 1000;
  }
  std::vector<AdbMessage> Send(const std::string& bytes, int64_t now = 0) {
    return Decode(link.Receive(bytes.data(), bytes.size(), now));
  }
  std::string Open(uint32_t hostId, const std::string& service) {
    return Msg(kOpen, hostId, 0, service + std::string(1, '\0'));
  }
  void Connect(uint32_t hostMaxData = 256) {
    Send(Msg(kCnxn, 0x01000001, hostMaxData, std::string("host::features=shell_v2,cmd\0", 28)));
  }

  PhoneProfile profile;
  PhoneFiles files;
  std::vector<std::string> log;
  PhoneConnection link{profile, files, [this](const std::string& line) { log.push_back(line); }};
};

TEST_F(PhoneLinkTest, HandshakeAnswersWithTheBannerWithoutATrailingZero) {
  auto out = Send(Msg(kCnxn, 0x01000001, 256 * 1024, std::string("host::\0", 7)));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, kCnxn);
  EXPECT_EQ(out[0].arg0, kLinkVersion);
  EXPECT_EQ(out[0].arg1, kLinkMaxData);
  EXPECT_EQ(out[0].data, "device::ro.product.name=;ro.product.model=测试手机 X1;ro.product.device=;features=cmd");
  EXPECT_EQ(log, std::vector<std::string>{"connect host::"});
}

TEST_F(PhoneLinkTest, StreamsBeforeTheHandshakeAreIgnored) {
  EXPECT_TRUE(Send(Open(1, "shell:id")).empty());
}

TEST_F(PhoneLinkTest, ShellOutputWaitsForOkayBetweenPacketsThenCloses) {
  Connect(256);
  auto out = Send(Open(5, "shell:getprop ro.long"));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, kOkay);
  uint32_t id = out[0].arg0;
  EXPECT_EQ(out[0].arg1, 5u);
  out = Decode(link.Tick(kStarted));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, kWrte);
  EXPECT_EQ(out[0].data.size(), 256u);  // the host's largest packet
  EXPECT_TRUE(Decode(link.Tick(kStarted + 1000)).empty()) << "no second packet before the host's OKAY";
  std::string all = out[0].data;
  for (int guard = 0; guard < 10; ++guard) {
    out = Send(Msg(kOkay, 5, id), kStarted + 1000);
    ASSERT_EQ(out.size(), 1u);
    if (out[0].command == kClse) break;
    all += out[0].data;
  }
  EXPECT_EQ(out[0].command, kClse);
  EXPECT_EQ(out[0].arg0, id);
  EXPECT_EQ(out[0].arg1, 5u);
  EXPECT_EQ(all, std::string(600, 'v') + "\n");
  EXPECT_EQ(link.streamCount(), 0u);
}

// A phone's shell command runs as a process: its answer, even an empty one,
// never comes in the same write as the stream's OKAY, and its end comes only
// after the host has taken its last packet.
TEST_F(PhoneLinkTest, AShellCommandAnswersOnlyOnceItsProcessHasStarted) {
  Connect();
  files.Write("/data/local/tmp/x", PhoneFile{"x", 0644, 0});
  files.Write("/data/local/tmp/y", PhoneFile{"y", 0644, 0});
  const struct {
    const char* service;
    const char* output;  // empty: the stream only closes
  } cases[] = {{"shell:rm -f /data/local/tmp/x", ""},
               {"shell:chmod 700 /data/local/tmp/y", ""},
               {"shell:getprop ro.product.model", "测试手机 X1\n"}};
  uint32_t hostId = 20;
  int64_t now = 100;
  for (const auto& c : cases) {
    auto out = Send(Open(++hostId, c.service), now);
    ASSERT_EQ(out.size(), 1u) << c.service;
    EXPECT_EQ(out[0].command, kOkay) << c.service;
    const uint32_t id = out[0].arg0;
    EXPECT_EQ(link.NextDueMs(), now + PhoneConnection::kShellStartMs) << c.service;
    EXPECT_TRUE(Decode(link.Tick(now + PhoneConnection::kShellStartMs - 1)).empty()) << c.service;
    out = Decode(link.Tick(now + PhoneConnection::kShellStartMs));
    ASSERT_EQ(out.size(), 1u) << c.service;
    if (*c.output) {
      EXPECT_EQ(out[0].command, kWrte) << c.service;
      EXPECT_EQ(out[0].data, c.output) << c.service;
      EXPECT_TRUE(Decode(link.Tick(now + 5000)).empty()) << "no CLSE before the host's OKAY: " << c.service;
      out = Send(Msg(kOkay, hostId, id), now + 5000);
      ASSERT_EQ(out.size(), 1u) << c.service;
    }
    EXPECT_EQ(out[0].command, kClse) << c.service;
    EXPECT_EQ(link.streamCount(), 0u) << c.service;
    now += 10000;
  }
  EXPECT_EQ(files.Find("/data/local/tmp/x"), nullptr);
  EXPECT_EQ(files.Find("/data/local/tmp/y")->mode, 0700u);
}

TEST_F(PhoneLinkTest, DelayedAnswerDoesNotHoldUpOtherStreams) {
  Connect();
  auto out = Send(Open(1, "shell:su -c id"), 0);
  ASSERT_EQ(out.size(), 1u);  // OKAY only: the phone is "thinking"
  EXPECT_EQ(link.NextDueMs(), 1000);
  out = Send(Open(2, "shell:getprop ro.product.model"), 10);
  ASSERT_EQ(out.size(), 1u);
  out = Decode(link.Tick(10 + kStarted));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].data, "测试手机 X1\n");
  EXPECT_TRUE(Decode(link.Tick(999)).empty());
  out = Decode(link.Tick(1000));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].data, "/system/bin/sh: su: inaccessible or not found\n");
}

TEST_F(PhoneLinkTest, UnofferedServiceIsRefusedAndHostCloseForgetsTheStream) {
  Connect();
  auto out = Send(Open(3, "framebuffer:"));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, kClse);
  EXPECT_EQ(out[0].arg0, 0u);
  EXPECT_EQ(out[0].arg1, 3u);
  out = Send(Open(6, "shell:su -c id"));
  Send(Msg(kClse, 6, out[0].arg0));
  EXPECT_TRUE(Decode(link.Tick(5000)).empty());
  EXPECT_EQ(log.back(), "shell su -c id");
}

TEST_F(PhoneLinkTest, TcpipSaysItRestartsOnThePort) {
  Connect();
  const struct {
    const char* service;
    const char* answer;
  } cases[] = {{"tcpip:5555", "restarting in TCP mode port: 5555\n"},
               {"tcpip:5601", "restarting in TCP mode port: 5601\n"},
               {"tcpip:", "invalid port\n"},
               {"tcpip:55x5", "invalid port\n"}};
  uint32_t hostId = 10;
  for (const auto& c : cases) {
    auto out = Send(Open(++hostId, c.service));
    ASSERT_EQ(out.size(), 2u) << c.service;
    EXPECT_EQ(out[0].command, kOkay) << c.service;
    EXPECT_EQ(out[1].command, kWrte) << c.service;
    EXPECT_EQ(out[1].data, c.answer) << c.service;
    out = Send(Msg(kOkay, hostId, out[0].arg0));
    ASSERT_EQ(out.size(), 1u) << c.service;
    EXPECT_EQ(out[0].command, kClse) << c.service;
  }
  EXPECT_EQ(log.back(), "tcpip 55x5");
}

TEST_F(PhoneLinkTest, UnauthorizedPhoneHoldsTheTokenForAPublicKeyBack) {
  profile.state = LinkState::kUnauthorized;
  auto out = Send(Msg(kCnxn, 0x01000001, 4096, std::string("host::\0", 7)), 0);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, kAuth);
  // a key offered twice while the phone "asks": one token, after the pause
  EXPECT_TRUE(Send(Msg(kAuth, kAuthPublicKey, 0, "KEY"), 100).empty());
  EXPECT_TRUE(Send(Msg(kAuth, kAuthPublicKey, 0, "KEY"), 600).empty());
  EXPECT_EQ(link.NextDueMs(), 100 + PhoneConnection::kPublicKeyPauseMs);
  EXPECT_TRUE(Decode(link.Tick(99 + PhoneConnection::kPublicKeyPauseMs)).empty());
  out = Decode(link.Tick(100 + PhoneConnection::kPublicKeyPauseMs));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, kAuth);
  EXPECT_EQ(out[0].arg0, kAuthToken);
  EXPECT_EQ(link.NextDueMs(), -1);
  EXPECT_TRUE(Decode(link.Tick(5000)).empty());
  // an AUTH of an unknown kind is not answered, and no stream opens
  EXPECT_TRUE(Send(Msg(kAuth, 9, 0, "?"), 6000).empty());
  EXPECT_TRUE(Send(Open(1, "shell:id"), 6000).empty());
}

TEST_F(PhoneLinkTest, NewHandshakeStartsAfresh) {
  Connect();
  Send(Open(1, "shell:su -c id"));
  Connect();
  EXPECT_EQ(link.streamCount(), 0u);
  EXPECT_EQ(link.NextDueMs(), -1);
}

}  // namespace
}  // namespace phone
