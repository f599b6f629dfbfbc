// A bootloader played from a script, on a clock of the test's own: each step
// is an answer (or a failure of the link) after some milliseconds; a step that
// would come later than the session waits makes that wait time out (the clock
// moves on by the wait), and after the script the device is silent, or says
// one message over and over.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "bootloader/fastboot_transport.h"

struct ScriptStep {
  TransportStatus status = TransportStatus::Ok;
  std::string message;  // for Ok
  int64_t delayMs = 0;  // after the last step (or the command)
};

class ScriptedTransport : public FastbootTransport {
 public:
  ScriptedTransport() = default;
  explicit ScriptedTransport(std::vector<ScriptStep> steps) : steps_(steps.begin(), steps.end()) {}

  void Add(ScriptStep step) { steps_.push_back(std::move(step)); }
  // After the script: this message again and again, each after delayMs.
  void RepeatForever(std::string message, int64_t delayMs) {
    repeat_ = ScriptStep{TransportStatus::Ok, std::move(message), delayMs};
  }
  // What Send answers.
  void FailSends(TransportStatus status) { sendStatus_ = status; }

  TransportStatus Send(const std::string& message, int timeoutMs) override;
  TransportStatus Receive(std::string& message, int timeoutMs) override;

  int64_t now() const { return now_; }
  const std::vector<std::string>& sent() const { return sent_; }
  const std::vector<int>& waits() const { return waits_; }  // each Receive's bound
  size_t stepsLeft() const { return steps_.size(); }

 private:
  std::deque<ScriptStep> steps_;
  std::optional<ScriptStep> repeat_;
  TransportStatus sendStatus_ = TransportStatus::Ok;
  int64_t now_ = 0;
  std::vector<std::string> sent_;
  std::vector<int> waits_;
};

// Steps of the usual kinds.
ScriptStep Says(std::string message, int64_t delayMs = 0);
ScriptStep Fails(TransportStatus status, int64_t delayMs = 0);
