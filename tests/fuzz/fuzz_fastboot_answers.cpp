// The bootloader's answers and their framing over TCP. The input is a
// bootloader's script, a line a message (a line's first byte 0x01 is silence,
// 0x02 the device gone, 0x03 a failed link, 0x04 a length over the bound,
// 0x05 N the rest after N x 100 ms, 0x06 the rest again and again without
// end), played on a clock of the target's own to a session that asks
// getvar:all, getvar:product and reboot, and to a whole read; then the same
// bytes as a TCP stream. What must hold for any input:
// - every command ends within its bounds (time, messages), with OKAY and no
//   reason or with a reason; a session that ended sends nothing more;
// - every INFO line kept has at most 60 bytes; every command sent at most 64;
// - the stream reader gives the same whatever the pieces, never a message
//   over 64 bytes, and gives back whole every message it framed.
#include <algorithm>
#include <string>
#include <vector>

#include "bootloader/bootloader_read.h"
#include "bootloader/fastboot_session.h"
#include "bootloader/fastboot_tcp_framing.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

const SessionBounds kBounds{5000, 30000, 4096};

struct Step {
  TransportStatus status = TransportStatus::Ok;
  std::string message;
  int64_t delayMs = 0;
  bool forever = false;
};

std::vector<Step> Script(const std::string& bytes) {
  std::vector<Step> steps;
  size_t begin = 0;
  while (begin < bytes.size()) {
    size_t end = bytes.find('\n', begin);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(begin, end - begin);
    begin = end + 1;
    Step step;
    const unsigned char first = line.empty() ? 0 : static_cast<unsigned char>(line[0]);
    if (first >= 1 && first <= 4) {
      const TransportStatus kinds[] = {TransportStatus::TimedOut, TransportStatus::Gone, TransportStatus::Error,
                                       TransportStatus::TooLong};
      step.status = kinds[first - 1];
    } else if (first == 5 && line.size() >= 2) {
      step.delayMs = static_cast<unsigned char>(line[1]) * 100;
      step.message = line.substr(2);
    } else if (first == 6) {
      step.forever = true;
      step.message = line.substr(1);
    } else {
      step.message = line;
    }
    steps.push_back(step);
    if (step.forever) break;
  }
  return steps;
}

class ScriptTransport : public FastbootTransport {
 public:
  explicit ScriptTransport(std::vector<Step> steps) : steps_(std::move(steps)) {}
  TransportStatus Send(const std::string& message, int timeoutMs) override {
    Check(message.size() <= 64, "no command over 64 bytes is sent");
    Check(timeoutMs > 0 && timeoutMs <= kBounds.answerMs, "a send waits within the answer's bound");
    ++sends;
    return TransportStatus::Ok;
  }
  TransportStatus Receive(std::string& message, int timeoutMs) override {
    Check(timeoutMs > 0 && timeoutMs <= kBounds.answerMs, "a receive waits within the answer's bound");
    ++receives;
    if (next_ >= steps_.size()) return Silence(timeoutMs);
    Step& step = steps_[next_];
    if (step.status == TransportStatus::TimedOut) {
      ++next_;
      return Silence(timeoutMs);
    }
    if (step.delayMs > timeoutMs) {
      step.delayMs -= timeoutMs;
      return Silence(timeoutMs);
    }
    now += step.delayMs;
    message = step.message;
    const TransportStatus status = step.status;
    if (!step.forever) ++next_;
    return status;
  }
  int64_t now = 0;
  size_t sends = 0, receives = 0;

 private:
  TransportStatus Silence(int timeoutMs) {
    now += timeoutMs;
    return TransportStatus::TimedOut;
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
};

void CheckReply(const FastbootReply& reply, const ScriptTransport& device, int64_t begun, size_t receivesBefore) {
  Check(reply.okay() == reply.reason.empty(), "a reason exactly where the command did not succeed");
  Check(reply.info.size() <= kBounds.maxInfoLines, "no more INFO lines than the bound");
  for (const std::string& line : reply.info) Check(line.size() <= 60, "an INFO line has at most 60 bytes");
  Check(reply.printed.size() <= kBounds.maxInfoLines * 60, "no more text than the bound");
  Check(device.now - begun <= kBounds.commandMs, "a command ends within its time bound");
  Check(device.receives - receivesBefore <= kBounds.maxInfoLines + 1, "a command reads a bounded number of messages");
}

void PlaySession(const std::vector<Step>& steps) {
  ScriptTransport device(steps);
  FastbootSession session(device, kBounds, [&device] { return device.now; });
  for (int command = 0; command < 3; ++command) {
    const bool usableBefore = session.usable();
    const size_t sendsBefore = device.sends, receivesBefore = device.receives;
    const int64_t begun = device.now;
    const FastbootReply reply =
        command == 0 ? session.GetVarAll() : command == 1 ? session.GetVar("product") : session.Reboot();
    CheckReply(reply, device, begun, receivesBefore);
    if (!usableBefore) {
      Check(reply.outcome == ReplyOutcome::SessionOver, "an ended session answers at once");
      Check(device.sends == sendsBefore && device.receives == receivesBefore, "an ended session sends nothing");
    }
    if (!session.usable()) Check(!session.endReason().empty(), "an ended session says why");
  }

  ScriptTransport again(steps);
  FastbootSession readSession(again, kBounds, [&again] { return again.now; });
  const BootloaderRead read = ReadBootloader(readSession);
  Check(!read.status.empty(), "a read says something");
  Check(again.now <= 8 * kBounds.commandMs, "a read ends within the bounds of its commands");
  for (const BootloaderField* field : {&read.facts.model, &read.facts.bootloader, &read.facts.cid, &read.facts.radio})
    Check(!field->text.empty(), "every field shows something");
}

// what the reader gives for the stream in pieces of the sizes given (in turn)
std::vector<std::string> ReadStream(const std::string& stream, const std::vector<size_t>& pieces) {
  TcpStreamReader reader;
  std::vector<std::string> got;
  size_t at = 0, turn = 0;
  while (at < stream.size()) {
    const size_t n = std::min(pieces[turn++ % pieces.size()], stream.size() - at);
    reader.Feed(stream.data() + at, n);
    at += n;
    for (;;) {
      std::string out;
      const TcpStreamReader::Result r = reader.Next(out);
      if (r == TcpStreamReader::Result::NeedMore) break;
      if (r == TcpStreamReader::Result::Message) Check(out.size() <= 64, "no message over 64 bytes");
      got.push_back(std::to_string(static_cast<int>(r)) + ":" + out);
      if (r == TcpStreamReader::Result::BadHandshake || r == TcpStreamReader::Result::TooLong) {
        std::string again;
        Check(reader.Next(again) == r, "a refused stream stays refused");
        return got;
      }
    }
  }
  return got;
}

void PlayStream(const std::string& bytes, const std::vector<Step>& steps) {
  const std::vector<std::string> whole = ReadStream(bytes, {bytes.size() + 1});
  Check(ReadStream(bytes, {1}) == whole, "the same messages byte by byte");
  Check(ReadStream(bytes, {3, 7, 1, 64, 2}) == whole, "the same messages in pieces");

  // what this program frames comes back whole, up to the first that is too long
  std::string framed = kTcpHandshake;
  std::vector<std::string> expected = {std::to_string(static_cast<int>(TcpStreamReader::Result::Handshake)) + ":FB01"};
  for (const Step& step : steps) {
    framed += FramedMessage(step.message);
    const bool tooLong = step.message.size() > 64;
    expected.push_back(std::to_string(static_cast<int>(tooLong ? TcpStreamReader::Result::TooLong
                                                               : TcpStreamReader::Result::Message)) +
                       ":" + (tooLong ? "" : step.message));
    if (tooLong) break;
  }
  Check(ReadStream(framed, {5, 1, 13}) == expected, "framed messages read back as they were");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<Step> steps = Script(bytes);
  PlaySession(steps);
  PlayStream(bytes, steps);
  return 0;
}
