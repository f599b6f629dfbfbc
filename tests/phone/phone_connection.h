// One link from the bridge server to the emulated phone, without the socket:
// bytes from the host go in, bytes for the host come out.
//
// The host's CNXN is answered as the profile's state says: with the phone's CNXN
// and banner (a device); with an AUTH token (an unauthorized phone, which then
// answers every signature and public key with a new token and never connects;
// the token for a public key comes after kPublicKeyPauseMs, as from a phone whose
// "allow?" question nobody confirms, so a host that keeps offering its key is
// not answered in a tight loop);
// or not at all (an offline phone, which reads on and stays silent). Each OPEN gets
// OKAY(our id, host id) and a stream; the stream's output goes out as WRTE
// packets, one at a time — the next only after the host's OKAY — and a CLSE when
// the service is done, also only after the host's OKAY of the last packet. A
// shell command answers no sooner than kShellStartMs after its OPEN, as a
// phone's command runs as a process of its own: its OKAY, its output and its
// CLSE never reach the host in one write (the bridge's server under Wine, on
// a slow machine, once lost the end of a stream whose OKAY and CLSE came so). The services: "shell:" and "exec:", "sync:", and
// "tcpip:PORT" (which says that the phone restarts in TCP mode). Every WRTE
// from the host is answered with OKAY. An answer that the profile delays is
// held back until its time has come, without holding up the other streams.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "adb_message.h"
#include "phone_files.h"
#include "phone_profile.h"
#include "sync_service.h"

namespace phone {

class PhoneConnection {
 public:
  using Log = std::function<void(const std::string&)>;

  static constexpr int64_t kPublicKeyPauseMs = 1000;
  static constexpr int64_t kShellStartMs = 15;

  PhoneConnection(const PhoneProfile& profile, PhoneFiles& files, Log log);

  // Bytes read from the host; returns the bytes to write back.
  std::string Receive(const char* bytes, size_t count, int64_t nowMs);
  // Sends held answers whose time has come.
  std::string Tick(int64_t nowMs);
  // When the next held answer is due (-1 when none is waiting).
  int64_t NextDueMs() const;
  // The host's bytes were not the protocol: the link must end.
  bool broken() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  size_t streamCount() const { return streams_.size(); }

 private:
  struct Segment {
    std::string bytes;
    int64_t dueMs = 0;
    bool close = false;  // the stream ends here
  };
  struct Stream {
    uint32_t remoteId = 0;
    std::unique_ptr<SyncSession> sync;  // null for a shell stream
    std::deque<Segment> pending;
    bool awaitingOkay = false;
  };

  void Handle(const AdbMessage& m, int64_t nowMs, std::string& out);
  void Connect(const AdbMessage& m, std::string& out);
  void Auth(const AdbMessage& m, int64_t nowMs, std::string& out);
  std::string Token();
  void Open(const AdbMessage& m, int64_t nowMs, std::string& out);
  void Write(const AdbMessage& m, int64_t nowMs, std::string& out);
  void Queue(Stream& s, std::string bytes, int64_t dueMs, bool close);
  // Sends what the stream may send now; false when the stream has ended.
  bool Flush(uint32_t localId, Stream& s, int64_t nowMs, std::string& out);

  const PhoneProfile& profile_;
  PhoneFiles& files_;
  Log log_;
  MessageReader reader_;
  bool connected_ = false;
  bool handshakeSeen_ = false;
  uint32_t tokenCount_ = 0;
  int64_t tokenDueMs_ = -1;  // a token held back for a public key
  uint32_t maxData_ = 4096;
  uint32_t nextId_ = 1;
  std::map<uint32_t, Stream> streams_;
  std::string error_;
};

}  // namespace phone
