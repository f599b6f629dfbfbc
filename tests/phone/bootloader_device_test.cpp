// The emulated bootloader's answers in each mode and its end of the stream.
#include "bootloader_device.h"

#include <gtest/gtest.h>

namespace phone {
namespace {

const std::vector<std::string> kLines = {"product: sprocket", "partition-size:boot_a: 0x4000000", "unlocked:no",
                                         "meid:"};

TEST(BootloaderDevice, AnswersOfEachMode) {
  struct Case {
    BootloaderMode mode;
    std::string command;
    std::vector<std::string> messages;
    bool flood, endLink;
  };
  const std::string hundred = "INFO" + std::string(96, 'L');
  for (const Case& c : std::vector<Case>{
           {BootloaderMode::kNormal, "getvar:all",
            {"INFOproduct: sprocket", "INFOpartition-size:boot_a: 0x4000000", "INFOunlocked:no", "INFOmeid:", "OKAY"},
            false, false},
           {BootloaderMode::kNormal, "getvar:product", {"OKAYsprocket"}, false, false},
           {BootloaderMode::kNormal, "getvar:partition-size:boot_a", {"OKAY0x4000000"}, false, false},
           {BootloaderMode::kNormal, "getvar:unlocked", {"OKAYno"}, false, false},
           {BootloaderMode::kNormal, "getvar:meid", {"OKAY"}, false, false},
           {BootloaderMode::kNormal, "getvar:serialno", {"FAILGetVar Variable Not found"}, false, false},
           {BootloaderMode::kNormal, "getvar:partition-size", {"FAILGetVar Variable Not found"}, false, false},
           {BootloaderMode::kNormal, "reboot", {"OKAY"}, false, true},
           {BootloaderMode::kNormal, "flash:boot", {"FAILunknown command"}, false, false},
           {BootloaderMode::kHang, "getvar:all", {}, false, false},
           {BootloaderMode::kFail, "getvar:all", {"FAILnot allowed in this mode"}, false, false},
           {BootloaderMode::kFail, "reboot", {"FAILnot allowed in this mode"}, false, false},
           {BootloaderMode::kFlood, "getvar:all", {}, true, false},
           {BootloaderMode::kFlood, "getvar:product", {"OKAYsprocket"}, false, false},
           {BootloaderMode::kLong, "getvar:all", {"INFOproduct: sprocket", hundred}, false, false},
           {BootloaderMode::kLong, "getvar:product", {"OKAY" + std::string(96, 'v')}, false, false},
       }) {
    SCOPED_TRACE(std::to_string(int(c.mode)) + " " + c.command);
    const BootloaderDevice::Reply reply = BootloaderDevice(kLines, c.mode).Answer(c.command);
    EXPECT_EQ(reply.messages, c.messages);
    EXPECT_EQ(reply.flood, c.flood);
    EXPECT_EQ(reply.endLink, c.endLink);
  }
  EXPECT_EQ(BootloaderDevice::FloodMessage(7), "INFOpartition-size:flood_7: 0x1000");
}

TEST(BootloaderDevice, TheHostsStreamInPieces) {
  const std::string stream = std::string("FB01") + std::string(7, '\0') + "\x0a" + "getvar:all" +
                             std::string(8, '\0') + std::string(7, '\0') + "\x06" + "reboot";
  for (size_t piece = 1; piece <= stream.size(); ++piece) {
    HostStream host;
    std::vector<std::string> got;
    for (size_t at = 0; at < stream.size(); at += piece) {
      host.Feed(stream.data() + at, std::min(piece, stream.size() - at));
      std::string out;
      for (HostStream::Event e; (e = host.Next(out)) != HostStream::Event::kNeedMore;)
        got.push_back((e == HostStream::Event::kHandshake ? "H:" : "C:") + out);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"H:FB01", "C:getvar:all", "C:", "C:reboot"})) << piece;
  }
  HostStream bad;
  bad.Feed("GET / HTTP/1.1\r\n", 16);
  std::string out;
  EXPECT_EQ(bad.Next(out), HostStream::Event::kBadHandshake);
  HostStream tooLong;
  const std::string longer = std::string("FB01") + std::string(7, '\0') + "\x41";
  tooLong.Feed(longer.data(), longer.size());
  EXPECT_EQ(tooLong.Next(out), HostStream::Event::kHandshake);
  EXPECT_EQ(tooLong.Next(out), HostStream::Event::kTooLong);
  EXPECT_EQ(FramedForHost("OKAY"), std::string(7, '\0') + "\x04OKAY");
}

TEST(BootloaderDevice, AnswerFilesAreRead) {
  std::vector<std::string> lines;
  std::string error;
  ASSERT_TRUE(LoadBootloaderAnswers(std::string(BOOTLOADER_ANSWERS_DIR) + "/ab_phone.txt", lines, error)) << error;
  EXPECT_EQ(lines.front(), "max-download-size: 0x10000000");
  EXPECT_EQ(lines.back(), "version: 0.4");
  EXPECT_FALSE(LoadBootloaderAnswers(std::string(BOOTLOADER_ANSWERS_DIR) + "/none.txt", lines, error));
}

}  // namespace
}  // namespace phone
