#include "tests/bootloader/scripted_transport.h"

TransportStatus ScriptedTransport::Send(const std::string& message, int) {
  if (sendStatus_ == TransportStatus::Ok) sent_.push_back(message);
  return sendStatus_;
}

TransportStatus ScriptedTransport::Receive(std::string& message, int timeoutMs) {
  waits_.push_back(timeoutMs);
  const bool scripted = !steps_.empty();
  ScriptStep* next = scripted ? &steps_.front() : (repeat_ ? &*repeat_ : nullptr);
  if (!next || next->delayMs > timeoutMs) {
    now_ += timeoutMs;
    // (a step still to come is that much nearer)
    if (scripted) next->delayMs -= timeoutMs;
    return TransportStatus::TimedOut;
  }
  now_ += next->delayMs;
  const ScriptStep step = *next;
  if (scripted) steps_.pop_front();
  if (step.status == TransportStatus::Ok) message = step.message;
  return step.status;
}

ScriptStep Says(std::string message, int64_t delayMs) { return {TransportStatus::Ok, std::move(message), delayMs}; }
ScriptStep Fails(TransportStatus status, int64_t delayMs) { return {status, "", delayMs}; }
