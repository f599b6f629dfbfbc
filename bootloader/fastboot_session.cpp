#include "bootloader/fastboot_session.h"

#include <algorithm>
#include <chrono>

#include "bootloader/bootloader_text.h"
#include "bootloader/fastboot_answer.h"

namespace {

// "5", "0.5", "2.5": the seconds of a bound, as a sentence says them
std::wstring SecondsText(int ms) {
  std::wstring text = std::to_wstring(ms / 1000);
  if (ms % 1000 != 0) text += L"." + std::to_wstring(ms % 1000 / 100);
  return text;
}

std::wstring FailedReason(const std::string& text) {
  const std::wstring said = ShownText(TrimmedBytes(text));
  return said.empty() ? L"引导程序拒绝了命令" : L"引导程序拒绝了命令：" + said;
}

std::wstring DataReason(const std::string& text) {
  const std::optional<uint32_t> size = DataSize(text);
  const std::wstring what = size ? std::to_wstring(*size) + L" 字节的数据" : L"数据";
  return L"引导程序要求接收" + what + L"，本程序只读取信息，读取已停止";
}

}  // namespace

int64_t FastbootSession::SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

FastbootSession::FastbootSession(FastbootTransport& transport, SessionBounds bounds, Clock clock)
    : transport_(transport), bounds_(bounds), clock_(std::move(clock)) {}

FastbootReply FastbootSession::Ended(FastbootReply reply, ReplyOutcome outcome, std::wstring reason) {
  reply.outcome = outcome;
  reply.reason = std::move(reason);
  if (outcome != ReplyOutcome::Okay && outcome != ReplyOutcome::Failed && outcome != ReplyOutcome::NotSent &&
      usable_) {
    usable_ = false;
    endReason_ = reply.reason;
  }
  return reply;
}

FastbootReply FastbootSession::Run(const std::string& command) {
  FastbootReply reply;
  if (!usable_) return Ended(std::move(reply), ReplyOutcome::SessionOver, endReason_);
  if (command.size() > kFastbootMaxMessage)
    return Ended(std::move(reply), ReplyOutcome::NotSent, L"命令超过 64 字节，没有发送给引导程序");

  const std::wstring noAnswer =
      L"引导程序没有回答（" + SecondsText(bounds_.answerMs) + L" 秒）：请确认手机仍停在引导程序界面，然后重新读取";
  const std::wstring tooSlow = L"引导程序的回答在 " + SecondsText(bounds_.commandMs) + L" 秒内没有结束，读取已停止";
  auto fromTransport = [&](TransportStatus status) {
    switch (status) {
      case TransportStatus::TimedOut:
        return Ended(std::move(reply), ReplyOutcome::NoAnswer, noAnswer);
      case TransportStatus::Gone:
        return Ended(std::move(reply), ReplyOutcome::Gone, L"引导程序已断开：手机可能已重新启动，或数据线已松开");
      case TransportStatus::TooLong:
        return Ended(std::move(reply), ReplyOutcome::TooLong,
                     L"引导程序发来的消息超过 64 字节，不是引导程序的回答，读取已停止");
      case TransportStatus::Ok:
      case TransportStatus::Error:
        break;
    }
    return Ended(std::move(reply), ReplyOutcome::LinkError, L"与引导程序的连接出错：请重新连接手机，然后重新读取");
  };

  const int64_t deadline = clock_() + bounds_.commandMs;
  const TransportStatus sent = transport_.Send(command, std::min(bounds_.answerMs, bounds_.commandMs));
  if (sent != TransportStatus::Ok) return fromTransport(sent);
  size_t messages = 0;
  for (;;) {
    const int64_t left = deadline - clock_();
    if (left <= 0) return Ended(std::move(reply), ReplyOutcome::AnswerTooSlow, tooSlow);
    // the last wait of a command is cut to what is left of its bound
    const bool cut = left < bounds_.answerMs;
    std::string message;
    const TransportStatus got = transport_.Receive(message, cut ? static_cast<int>(left) : bounds_.answerMs);
    if (got == TransportStatus::TimedOut && cut) return Ended(std::move(reply), ReplyOutcome::AnswerTooSlow, tooSlow);
    if (got != TransportStatus::Ok) return fromTransport(got);
    if (message.size() > kFastbootMaxMessage) return fromTransport(TransportStatus::TooLong);

    FastbootAnswer answer = ReadAnswer(message);
    switch (answer.tag) {
      case AnswerTag::Info:
      case AnswerTag::Text:
        if (++messages > bounds_.maxInfoLines)
          return Ended(std::move(reply), ReplyOutcome::TooManyLines,
                       L"引导程序的信息超过 " + std::to_wstring(bounds_.maxInfoLines) + L" 行，读取已停止");
        if (answer.tag == AnswerTag::Info) reply.info.push_back(std::move(answer.text));
        else reply.printed += answer.text;
        break;
      case AnswerTag::Okay:
        reply.text = std::move(answer.text);
        return Ended(std::move(reply), ReplyOutcome::Okay, L"");
      case AnswerTag::Fail: {
        std::wstring reason = FailedReason(answer.text);
        reply.text = std::move(answer.text);
        return Ended(std::move(reply), ReplyOutcome::Failed, std::move(reason));
      }
      case AnswerTag::Data:
        return Ended(std::move(reply), ReplyOutcome::UnexpectedData, DataReason(answer.text));
      case AnswerTag::Unknown:
        return Ended(std::move(reply), ReplyOutcome::Unrecognized,
                     message.empty() ? L"引导程序发来了空的回答，读取已停止"
                                     : L"引导程序的回答无法识别（“" + QuotedBytes(message, 16) + L"”），读取已停止");
    }
  }
}

FastbootReply FastbootSession::Reboot() {
  FastbootReply reply = Run("reboot");
  if (reply.okay() && usable_) {
    usable_ = false;
    endReason_ = L"手机正在重新启动，与引导程序的会话已结束";
  }
  return reply;
}
