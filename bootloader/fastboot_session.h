// A conversation with a phone's bootloader: one command at a time, each
// answered by INFO and TEXT messages and then OKAY or FAIL. Every answer is
// bounded in size, in number and in time, so no device (a silent one, one that
// trickles lines forever, one that sends garbage) holds the program; whatever
// ends a command early says why in a sentence for the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bootloader/fastboot_transport.h"

struct SessionBounds {
  int answerMs = 5000;          // for each message of an answer
  int commandMs = 30000;        // for the whole answer of one command
  size_t maxInfoLines = 4096;   // INFO and TEXT messages of one command
};

enum class ReplyOutcome {
  Okay,             // OKAY: the command succeeded
  Failed,           // FAIL: the device refused the command; the session goes on
  NotSent,          // the command is longer than the protocol allows; the session goes on
  // Each of these ends the session (what the device says next would belong
  // to a command that is over):
  NoAnswer,         // silent for SessionBounds::answerMs
  AnswerTooSlow,    // the command's answer took longer than SessionBounds::commandMs
  Gone,             // the device went away
  LinkError,        // the link failed
  TooLong,          // a message longer than the protocol allows
  Unrecognized,     // a message with no tag of the protocol
  UnexpectedData,   // DATA: the device wants bytes that this program never sends
  TooManyLines,     // more than SessionBounds::maxInfoLines messages
  SessionOver,      // an earlier command ended the session (or the phone is restarting)
};

struct FastbootReply {
  ReplyOutcome outcome = ReplyOutcome::SessionOver;
  std::string text;               // OKAY's or FAIL's text (a getvar's value)
  std::vector<std::string> info;  // every INFO line, in order, as the device sent it
  std::string printed;            // the TEXT messages, joined
  std::wstring reason;            // why it did not succeed, for the user; empty for Okay
  bool okay() const { return outcome == ReplyOutcome::Okay; }
};

class FastbootSession {
 public:
  // milliseconds of a steady clock (the tests pass one of their own)
  using Clock = std::function<int64_t()>;
  static int64_t SteadyMs();

  explicit FastbootSession(FastbootTransport& transport, SessionBounds bounds = {}, Clock clock = SteadyMs);
  FastbootSession(const FastbootSession&) = delete;
  FastbootSession& operator=(const FastbootSession&) = delete;

  // Sends the command and reads its answer to the end.
  FastbootReply Run(const std::string& command);
  FastbootReply GetVar(const std::string& name) { return Run("getvar:" + name); }  // OKAY's text is the value
  FastbootReply GetVarAll() { return Run("getvar:all"); }                           // the INFO lines
  // After its OKAY the phone restarts: the session is over.
  FastbootReply Reboot();

  // False once a command ended the session; every later command then ends at
  // once, as SessionOver with the first reason.
  bool usable() const { return usable_; }
  const std::wstring& endReason() const { return endReason_; }

 private:
  FastbootReply Ended(FastbootReply reply, ReplyOutcome outcome, std::wstring reason);

  FastbootTransport& transport_;
  SessionBounds bounds_;
  Clock clock_;
  bool usable_ = true;
  std::wstring endReason_;
};
