// The session under scripted bootloaders: every way an answer can end, each
// within its bounds, and what a command that ended the session leaves.
#include "bootloader/fastboot_session.h"

#include <gtest/gtest.h>

#include "tests/bootloader/bootloader_fixtures.h"
#include "tests/bootloader/scripted_transport.h"

namespace {

const SessionBounds kBounds{5000, 30000, 4096};

struct ScriptedSession {
  explicit ScriptedSession(std::vector<ScriptStep> steps) : device(std::move(steps)) {}
  ScriptedTransport device;
  FastbootSession session{device, kBounds, [this] { return device.now(); }};
};

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

TEST(FastbootSession, EachWayAnAnswerEnds) {
  struct Case {
    const char* name;
    std::vector<ScriptStep> script;
    ReplyOutcome outcome;
    std::string text;
    std::vector<std::string> info;
    std::wstring reasonHas;  // empty: no reason
    bool usableAfter;
  };
  const std::string longest = "INFO" + std::string(60, 'x');
  const std::vector<Case> cases = {
      {"okay with its value", {Says("OKAYsprocket")}, ReplyOutcome::Okay, "sprocket", {}, L"", true},
      {"okay after information",
       {Says("INFOpartition-size:boot_a: 0x4000000"), Says("INFOno colon here"), Says("INFO"), Says("OKAY")},
       ReplyOutcome::Okay, "", {"partition-size:boot_a: 0x4000000", "no colon here", ""}, L"", true},
      {"a message of 64 bytes is whole", {Says(longest), Says("OKAY")}, ReplyOutcome::Okay, "",
       {std::string(60, 'x')}, L"", true},
      {"failed, the session goes on", {Says("FAILGetVar Variable Not found")}, ReplyOutcome::Failed,
       "GetVar Variable Not found", {}, L"引导程序拒绝了命令：GetVar Variable Not found", true},
      {"failed without words", {Says("FAIL")}, ReplyOutcome::Failed, "", {}, L"引导程序拒绝了命令", true},
      {"a tag of no kind", {Says("INFOa"), Says("WHAT is this")}, ReplyOutcome::Unrecognized, "", {"a"},
       L"（“WHAT is this”）", false},
      {"a tag in lower case", {Says("okay")}, ReplyOutcome::Unrecognized, "", {}, L"“okay”", false},
      {"shorter than a tag", {Says("OK")}, ReplyOutcome::Unrecognized, "", {}, L"“OK”", false},
      {"bytes of no text", {Says(std::string("\x00\xff\x01OKAY", 7))}, ReplyOutcome::Unrecognized, "", {},
       L"“\\x00\\xFF\\x01OKAY”", false},
      {"an empty message", {Says("")}, ReplyOutcome::Unrecognized, "", {}, L"空的回答", false},
      {"a message of 65 bytes", {Says("INFOfirst"), Says(longest + "x")}, ReplyOutcome::TooLong, "", {"first"},
       L"超过 64 字节", false},
      {"a length over the bound, left unread", {Fails(TransportStatus::TooLong)}, ReplyOutcome::TooLong, "", {},
       L"超过 64 字节", false},
      {"silence", {}, ReplyOutcome::NoAnswer, "", {}, L"引导程序没有回答（5 秒）", false},
      {"silence after information", {Says("INFOone"), Says("INFOtwo")}, ReplyOutcome::NoAnswer, "",
       {"one", "two"}, L"引导程序没有回答（5 秒）", false},
      {"the answer after its bound", {Says("OKAY", 5001)}, ReplyOutcome::NoAnswer, "", {}, L"没有回答", false},
      {"the answer at its bound", {Says("OKAYlate", 5000)}, ReplyOutcome::Okay, "late", {}, L"", true},
      {"gone in the middle", {Says("INFOone"), Fails(TransportStatus::Gone)}, ReplyOutcome::Gone, "", {"one"},
       L"引导程序已断开", false},
      {"the link fails", {Fails(TransportStatus::Error)}, ReplyOutcome::LinkError, "", {}, L"连接出错", false},
      {"data wanted", {Says("DATA00001000")}, ReplyOutcome::UnexpectedData, "", {}, L"接收4096 字节的数据", false},
      {"data of no size", {Says("DATAxyz")}, ReplyOutcome::UnexpectedData, "", {}, L"接收数据", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSession run(c.script);
    const FastbootReply reply = run.session.GetVar("product");
    EXPECT_EQ(run.device.sent(), std::vector<std::string>{"getvar:product"});
    EXPECT_EQ(reply.outcome, c.outcome);
    EXPECT_EQ(reply.text, c.text);
    EXPECT_EQ(reply.info, c.info);
    if (c.reasonHas.empty()) EXPECT_EQ(reply.reason, L"");
    else EXPECT_TRUE(Has(reply.reason, c.reasonHas)) << Utf8(reply.reason);
    EXPECT_EQ(run.session.usable(), c.usableAfter);
    EXPECT_EQ(run.session.endReason(), c.usableAfter ? L"" : reply.reason);
    // no wait beyond a message's bound, no command beyond its own
    for (int wait : run.device.waits()) EXPECT_LE(wait, kBounds.answerMs);
    EXPECT_LE(run.device.now(), kBounds.commandMs);
  }
}

TEST(FastbootSession, TextPiecesAreJoined) {
  ScriptedSession run({Says("TEXTpart one, "), Says("TEXTpart two"), Says("INFOline"), Says("OKAY")});
  const FastbootReply reply = run.session.Run("oem help");
  EXPECT_EQ(reply.printed, "part one, part two");
  EXPECT_EQ(reply.info, std::vector<std::string>{"line"});
}

// A device that never stops: at once (the count ends it), or a line just
// inside each message's bound (the command's bound ends it).
TEST(FastbootSession, EndlessInformationEndsAtItsBounds) {
  {
    ScriptedSession run({});
    run.device.RepeatForever("INFOpartition-size:boot_a: 0x4000000", 0);
    const FastbootReply reply = run.session.GetVarAll();
    EXPECT_EQ(reply.outcome, ReplyOutcome::TooManyLines);
    EXPECT_EQ(reply.info.size(), kBounds.maxInfoLines);
    EXPECT_EQ(run.device.waits().size(), kBounds.maxInfoLines + 1);
    EXPECT_TRUE(Has(reply.reason, L"超过 4096 行")) << Utf8(reply.reason);
  }
  {
    ScriptedSession run({});
    run.device.RepeatForever("TEXT.", 0);
    EXPECT_EQ(run.session.Run("oem log").outcome, ReplyOutcome::TooManyLines);
  }
  {
    ScriptedSession run({});
    run.device.RepeatForever("INFOslow", 4900);
    const FastbootReply reply = run.session.GetVarAll();
    EXPECT_EQ(reply.outcome, ReplyOutcome::AnswerTooSlow);
    EXPECT_EQ(reply.info.size(), 6u);  // 6 x 4.9 s, then the last 0.6 s of the 30
    EXPECT_EQ(run.device.now(), kBounds.commandMs);
    EXPECT_EQ(run.device.waits().back(), 600);
    EXPECT_TRUE(Has(reply.reason, L"30 秒内没有结束")) << Utf8(reply.reason);
  }
}

TEST(FastbootSession, AnEndedSessionSendsNothingMore) {
  ScriptedSession run({Says("BAD!"), Says("OKAYnever read")});
  const FastbootReply first = run.session.GetVar("product");
  ASSERT_EQ(first.outcome, ReplyOutcome::Unrecognized);
  const FastbootReply second = run.session.GetVar("serialno");
  EXPECT_EQ(second.outcome, ReplyOutcome::SessionOver);
  EXPECT_EQ(second.reason, first.reason);
  EXPECT_EQ(run.device.sent().size(), 1u);
  EXPECT_EQ(run.device.stepsLeft(), 1u);
}

TEST(FastbootSession, ACommandOverTheBoundIsNotSent) {
  ScriptedSession run({Says("OKAYyes")});
  const FastbootReply reply = run.session.GetVar(std::string(57, 'n'));  // 7 + 57 = 64 bytes: sent
  EXPECT_TRUE(reply.okay());
  const FastbootReply over = run.session.GetVar(std::string(58, 'n'));
  EXPECT_EQ(over.outcome, ReplyOutcome::NotSent);
  EXPECT_TRUE(run.session.usable());
  EXPECT_EQ(run.device.sent().size(), 1u);
}

TEST(FastbootSession, ASendThatFailsEndsTheSession) {
  for (TransportStatus status : {TransportStatus::Gone, TransportStatus::TimedOut, TransportStatus::Error}) {
    ScriptedSession run({Says("OKAY")});
    run.device.FailSends(status);
    const FastbootReply reply = run.session.GetVar("product");
    EXPECT_NE(reply.outcome, ReplyOutcome::Okay);
    EXPECT_FALSE(reply.reason.empty());
    EXPECT_FALSE(run.session.usable());
    EXPECT_TRUE(run.device.waits().empty());
  }
}

TEST(FastbootSession, RebootEndsTheSessionAfterItsOkay) {
  ScriptedSession run({Says("OKAY"), Says("OKAYafter")});
  EXPECT_TRUE(run.session.Reboot().okay());
  EXPECT_EQ(run.device.sent(), std::vector<std::string>{"reboot"});
  EXPECT_FALSE(run.session.usable());
  const FastbootReply after = run.session.GetVar("product");
  EXPECT_EQ(after.outcome, ReplyOutcome::SessionOver);
  EXPECT_TRUE(Has(after.reason, L"重新启动")) << Utf8(after.reason);
}

}  // namespace
