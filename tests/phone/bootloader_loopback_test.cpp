// The program's bootloader session and read (bootloader/) against the
// emulated bootloader over a real socket on 127.0.0.1: in-process (the server
// in a thread of its own, for at most 30 s), and the emulator program itself.
// Every wait is bounded.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "bootloader/bootloader_read.h"
#include "bootloader/fastboot_session.h"
#include "bootloader_device.h"
#include "bootloader_server.h"
#include "posix_fastboot_transport.h"

extern char** environ;

namespace phone {
namespace {

const std::string kAnswers = BOOTLOADER_ANSWERS_DIR;

// The emulated bootloader on a free loopback port, served by a thread of its
// own; stopped and joined at the end of the test.
class LoopbackBootloader {
 public:
  LoopbackBootloader(const std::string& answers, BootloaderMode mode) {
    std::vector<std::string> lines;
    std::string error;
    EXPECT_TRUE(LoadBootloaderAnswers(kAnswers + "/" + answers, lines, error)) << error;
    device_ = std::make_unique<BootloaderDevice>(lines, mode);
    server_ = std::make_unique<BootloaderServer>(*device_, [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex_);
      log_.push_back(line);
      logged_.notify_all();
    });
    const bool listening = server_->Listen(0, error);
    EXPECT_TRUE(listening) << error;
    if (listening) thread_ = std::thread([this] { server_->Run(30000); });
  }
  ~LoopbackBootloader() {
    server_->Stop();
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return server_->port(); }
  // The log once it has a line `last` (within waitMs), or as it is then.
  std::vector<std::string> LogUntil(const std::string& last, int waitMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    logged_.wait_for(lock, std::chrono::milliseconds(waitMs),
                     [&] { return std::find(log_.begin(), log_.end(), last) != log_.end(); });
    return log_;
  }

 private:
  std::unique_ptr<BootloaderDevice> device_;
  std::unique_ptr<BootloaderServer> server_;
  std::mutex mutex_;
  std::condition_variable logged_;
  std::vector<std::string> log_;
  std::thread thread_;
};

// short bounds: a silent bootloader costs the test half a second
const SessionBounds kBounds{500, 5000, 4096};

TEST(BootloaderLoopback, AReadOfAllVariablesThenReboot) {
  LoopbackBootloader bootloader("ab_phone.txt", BootloaderMode::kNormal);
  PosixFastbootTransport host(bootloader.port());
  ASSERT_TRUE(host.Handshake(3000));
  FastbootSession session(host, kBounds);
  const BootloaderRead read = ReadBootloader(session);
  EXPECT_EQ(read.reason, L"");
  EXPECT_EQ(read.lines.size(), 44u);
  EXPECT_EQ(read.facts.model.text, L"sprocket(2B181FDH300R4Y)");
  EXPECT_EQ(read.facts.bootloader.text, L"sprocket-1.2-9284351");
  EXPECT_EQ(read.facts.lock, BootloaderLock::Unlocked);

  const FastbootReply product = session.GetVar("product");
  EXPECT_EQ(product.text, "sprocket");
  EXPECT_EQ(session.GetVar("cid").outcome, ReplyOutcome::Failed);
  EXPECT_TRUE(session.Reboot().okay());
  std::string after;
  EXPECT_EQ(host.Receive(after, 3000), TransportStatus::Gone) << "the device goes after reboot's OKAY";
  EXPECT_EQ(bootloader.LogUntil("restart", 3000),
            (std::vector<std::string>{"connect", "handshake FB01", "command getvar:all", "command getvar:product",
                                      "command getvar:cid", "command reboot", "restart"}));
}

TEST(BootloaderLoopback, EachBadModeEndsTheCommandWithItsReason) {
  struct Case {
    BootloaderMode mode;
    ReplyOutcome outcome;
    size_t infoLines;
  };
  for (const Case& c : {Case{BootloaderMode::kHang, ReplyOutcome::NoAnswer, 0},
                        Case{BootloaderMode::kFail, ReplyOutcome::Failed, 0},
                        Case{BootloaderMode::kFlood, ReplyOutcome::TooManyLines, 4096},
                        Case{BootloaderMode::kLong, ReplyOutcome::TooLong, 1}}) {
    SCOPED_TRACE(int(c.mode));
    LoopbackBootloader bootloader("cid_phone.txt", c.mode);
    PosixFastbootTransport host(bootloader.port());
    ASSERT_TRUE(host.Handshake(3000));
    FastbootSession session(host, kBounds);
    const auto begun = std::chrono::steady_clock::now();
    const FastbootReply reply = session.GetVarAll();
    const auto took = std::chrono::steady_clock::now() - begun;
    EXPECT_EQ(reply.outcome, c.outcome);
    EXPECT_EQ(reply.info.size(), c.infoLines);
    EXPECT_FALSE(reply.reason.empty());
    EXPECT_LT(took, std::chrono::milliseconds(kBounds.commandMs + 1000));
    EXPECT_EQ(session.usable(), c.outcome == ReplyOutcome::Failed);
  }
}

// A bootloader that refuses everything: a read that asks each variable, gets
// none and says so.
TEST(BootloaderLoopback, ARefusingBootloaderGivesNoFacts) {
  LoopbackBootloader bootloader("cid_phone.txt", BootloaderMode::kFail);
  PosixFastbootTransport host(bootloader.port());
  ASSERT_TRUE(host.Handshake(3000));
  FastbootSession session(host, kBounds);
  const BootloaderRead read = ReadBootloader(session);
  EXPECT_FALSE(read.answered);
  EXPECT_EQ(read.reason, L"");
  EXPECT_EQ(read.status, L"手机处于引导程序（fastboot）模式，但引导程序没有给出任何信息");
  EXPECT_TRUE(read.facts.model.unknown);
  EXPECT_EQ(bootloader.LogUntil("command getvar:secure", 3000).size(), 10u);  // connect, handshake, 8 commands
}

// The program itself: started on a free port, asked, ended by its own pid.
TEST(BootloaderLoopback, TheEmulatorProgramAnswersAndLogs) {
  char folder[] = "/tmp/bootloader-emulator-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string log = std::string(folder) + "/events.log";
  const std::string vars = kAnswers + "/few_vars_phone.txt";
  const char* argv[] = {BOOTLOADER_EMULATOR, "--vars", vars.c_str(), "--log", log.c_str(), "--port", "0",
                        "--lifetime", "30", nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, BOOTLOADER_EMULATOR, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  auto readLog = [&] {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  // the log, once `done` holds for it (looked at every 10 ms, for at most 10 s)
  auto logWhen = [&](const std::function<bool(const std::vector<std::string>&)>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::string> lines = readLog();
    while (!done(lines) && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      lines = readLog();
    }
    return lines;
  };
  // the first line names the port, once it listens
  const std::string listening = "listening 127.0.0.1:";
  const std::vector<std::string> first =
      logWhen([&](const std::vector<std::string>& lines) { return !lines.empty() && lines[0].rfind(listening, 0) == 0; });
  const int port = first.empty() ? 0 : std::atoi(first[0].c_str() + listening.size());
  ASSERT_GT(port, 0) << (first.empty() ? "no log" : first[0]);
  {
    PosixFastbootTransport host(port);
    ASSERT_TRUE(host.Handshake(3000));
    FastbootSession session(host, kBounds);
    const BootloaderRead read = ReadBootloader(session);
    EXPECT_EQ(read.facts.model.text, L"k69v1_64_k419(0123456789ABCDEF)");
    EXPECT_EQ(read.facts.lock, BootloaderLock::Locked);
  }
  logWhen([](const std::vector<std::string>& lines) { return !lines.empty() && lines.back() == "disconnect"; });
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = -1;
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end;)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  if (!WIFEXITED(status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  const std::vector<std::string> lines = readLog();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{"connect", "handshake FB01", "command getvar:all", "disconnect", "end (signal)"}));
  std::remove(log.c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace phone
