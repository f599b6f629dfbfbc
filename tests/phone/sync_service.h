// The emulated phone's "sync:" service: the file transfer requests of push and
// pull. Each request is a 4-byte id and a little-endian 32-bit length, then (for
// STAT, LIST, SEND, RECV and DATA) that many bytes; DONE's word is a file time and
// QUIT's is 0. Requests arrive in the stream's WRTE data in any pieces: one may
// span several packets, several may share one.
//
//   STAT path        -> STAT mode size mtime (zeros when absent)
//   LIST path        -> DENT mode size mtime namelen name … DONE
//   SEND "path,mode", DATA…, DONE mtime  -> OKAY 0, or FAIL message
//   RECV path        -> DATA… DONE 0, or FAIL message
//   QUIT             -> the stream ends
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "phone_files.h"
#include "phone_profile.h"

namespace phone {

constexpr uint32_t kSyncMaxPath = 1024;
constexpr uint32_t kSyncMaxData = 64 * 1024;
constexpr size_t kSyncMaxFile = 64 * 1024 * 1024;

class SyncSession {
 public:
  using Log = std::function<void(const std::string&)>;

  // One answer and how long the phone waits before it sends it.
  struct Answer {
    std::string bytes;
    int64_t delayMs = 0;
  };

  SyncSession(const PhoneProfile& profile, PhoneFiles& files, Log log);

  // Takes request bytes as they arrive; returns the answers of every request
  // completed by them, in order.
  std::vector<Answer> Feed(const std::string& bytes, uint32_t nowSeconds);
  // After QUIT or a failed request: the stream is to be closed once the answers are out.
  bool ended() const { return ended_; }

 private:
  enum class State { kIdle, kReceiving, kDiscarding };

  void Handle(const std::string& id, uint32_t word, const std::string& payload, uint32_t now,
              std::vector<Answer>& answers);
  void Stat(const std::string& path, std::vector<Answer>& answers);
  void List(const std::string& path, std::vector<Answer>& answers);
  void Send(const std::string& request, std::vector<Answer>& answers);
  void Receive(const std::string& path, std::vector<Answer>& answers);
  void Fail(const std::string& message, std::vector<Answer>& answers);

  const PhoneProfile& profile_;
  PhoneFiles& files_;
  Log log_;
  std::string buffer_;
  State state_ = State::kIdle;
  std::string sendPath_;
  PhoneFile sendFile_;
  std::string sendError_;
  bool ended_ = false;
};

}  // namespace phone
