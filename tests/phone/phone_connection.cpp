#include "phone_connection.h"

#include <algorithm>
#include <ctime>

#include "shell_service.h"

namespace phone {

namespace {

std::string Message(uint32_t command, uint32_t arg0, uint32_t arg1, std::string data = std::string()) {
  return EncodeMessage(AdbMessage{command, arg0, arg1, std::move(data)});
}

// The text of a service name or banner, which the host ends with a zero byte.
std::string CString(const std::string& data) { return data.substr(0, data.find('\0')); }

uint32_t NowSeconds() { return static_cast<uint32_t>(std::time(nullptr)); }

}  // namespace

PhoneConnection::PhoneConnection(const PhoneProfile& profile, PhoneFiles& files, Log log)
    : profile_(profile), files_(files), log_(std::move(log)) {}

std::string PhoneConnection::Receive(const char* bytes, size_t count, int64_t nowMs) {
  std::string out;
  reader_.Feed(bytes, count);
  AdbMessage m;
  for (;;) {
    MessageReader::Result r = reader_.Next(m);
    if (r == MessageReader::Result::kNeedMore) break;
    if (r == MessageReader::Result::kBroken) {
      error_ = reader_.error();
      break;
    }
    Handle(m, nowMs, out);
  }
  return out;
}

void PhoneConnection::Handle(const AdbMessage& m, int64_t nowMs, std::string& out) {
  if (m.command == kCnxn) return Connect(m, out);
  if (m.command == kAuth && !connected_) return Auth(m, nowMs, out);
  if (!connected_) return;  // streams before the handshake mean nothing here
  auto stream = streams_.find(m.arg1);
  switch (m.command) {
    case kOpen:
      return Open(m, nowMs, out);
    case kWrte:
      return Write(m, nowMs, out);
    case kOkay:
      if (stream != streams_.end() && stream->second.remoteId == m.arg0) {
        stream->second.awaitingOkay = false;
        if (!Flush(stream->first, stream->second, nowMs, out)) streams_.erase(stream);
      }
      return;
    case kClse:
      if (stream != streams_.end() && stream->second.remoteId == m.arg0) streams_.erase(stream);
      return;
    default:
      return;
  }
}

void PhoneConnection::Connect(const AdbMessage& m, std::string& out) {
  log_("connect " + CString(m.data));
  streams_.clear();  // a new handshake starts the link afresh
  handshakeSeen_ = true;
  tokenDueMs_ = -1;
  if (profile_.state == LinkState::kOffline) return;  // read, never answered
  if (profile_.state == LinkState::kUnauthorized) {
    out += Message(kAuth, kAuthToken, 0, Token());
    return;
  }
  connected_ = true;
  maxData_ = std::min<uint32_t>(m.arg1 ? m.arg1 : 4096, kLinkMaxData);
  maxData_ = std::max<uint32_t>(maxData_, 256);
  out += Message(kCnxn, kLinkVersion, kLinkMaxData, profile_.Banner());
}

void PhoneConnection::Auth(const AdbMessage& m, int64_t nowMs, std::string& out) {
  // Only an unauthorized phone asks for a key, and it takes none: whatever the
  // host signs or offers, the answer is a new token.
  if (!handshakeSeen_ || profile_.state != LinkState::kUnauthorized) return;
  if (m.arg0 == kAuthSignature) {
    log_("auth signature (refused)");
  } else if (m.arg0 == kAuthPublicKey) {
    log_("auth public key (refused)");
    if (tokenDueMs_ < 0) tokenDueMs_ = nowMs + kPublicKeyPauseMs;
    return;
  } else {
    return;
  }
  out += Message(kAuth, kAuthToken, 0, Token());
}

std::string PhoneConnection::Token() {
  // Different on every link and for every request, as a phone's random token is.
  uint64_t x = (static_cast<uint64_t>(NowSeconds()) << 32) ^ reinterpret_cast<uintptr_t>(this) ^ ++tokenCount_;
  std::string token;
  while (token.size() < kAuthTokenSize) {
    x += 0x9E3779B97F4A7C15ULL;  // splitmix64
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    for (int i = 0; i < 8 && token.size() < kAuthTokenSize; ++i) token.push_back(static_cast<char>(z >> (8 * i)));
  }
  return token;
}

void PhoneConnection::Open(const AdbMessage& m, int64_t nowMs, std::string& out) {
  std::string service = CString(m.data);
  uint32_t remote = m.arg0;
  std::string command;
  bool shell = false;
  for (const char* prefix : {"shell:", "exec:"}) {
    size_t n = std::char_traits<char>::length(prefix);
    if (service.compare(0, n, prefix) == 0) {
      shell = true;
      command = service.substr(n);
    }
  }
  // "adb tcpip PORT": the phone says that it restarts its daemon on that TCP
  // port (it goes on answering here as before)
  const bool tcpip = service.compare(0, 6, "tcpip:") == 0;
  if (!shell && !tcpip && service != "sync:") {
    log_("open " + service + " (not offered)");
    out += Message(kClse, 0, remote);
    return;
  }
  uint32_t local = nextId_++;
  Stream& s = streams_[local];
  s.remoteId = remote;
  out += Message(kOkay, local, remote);
  if (tcpip) {
    const std::string port = service.substr(6);
    log_("tcpip " + port);
    const bool number = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
    Queue(s, number ? "restarting in TCP mode port: " + port + "\n" : "invalid port\n", nowMs, true);
  } else if (shell) {
    log_("shell " + command);
    ShellAnswer answer = RunShellCommand(command, profile_, files_, NowSeconds());
    Queue(s, std::move(answer.output), nowMs + std::max(answer.delayMs, kShellStartMs), true);
  } else {
    log_("sync");
    s.sync = std::make_unique<SyncSession>(profile_, files_, log_);
  }
  if (!Flush(local, s, nowMs, out)) streams_.erase(local);
}

void PhoneConnection::Write(const AdbMessage& m, int64_t nowMs, std::string& out) {
  auto it = streams_.find(m.arg1);
  if (it == streams_.end() || it->second.remoteId != m.arg0) return;
  Stream& s = it->second;
  out += Message(kOkay, m.arg1, m.arg0);
  if (s.sync && !s.sync->ended()) {
    for (auto& answer : s.sync->Feed(m.data, NowSeconds())) Queue(s, std::move(answer.bytes), nowMs + answer.delayMs, false);
    if (s.sync->ended()) Queue(s, std::string(), nowMs, true);
  }
  if (!Flush(it->first, s, nowMs, out)) streams_.erase(it);
}

void PhoneConnection::Queue(Stream& s, std::string bytes, int64_t dueMs, bool close) {
  if (!s.pending.empty()) dueMs = std::max(dueMs, s.pending.back().dueMs);  // answers keep their order
  s.pending.push_back(Segment{std::move(bytes), dueMs, close});
}

bool PhoneConnection::Flush(uint32_t localId, Stream& s, int64_t nowMs, std::string& out) {
  while (!s.awaitingOkay && !s.pending.empty() && nowMs >= s.pending.front().dueMs) {
    Segment& seg = s.pending.front();
    if (!seg.bytes.empty()) {
      size_t n = std::min<size_t>(seg.bytes.size(), maxData_);
      out += Message(kWrte, localId, s.remoteId, seg.bytes.substr(0, n));
      seg.bytes.erase(0, n);
      s.awaitingOkay = true;
      if (seg.bytes.empty() && !seg.close) s.pending.pop_front();
    } else if (seg.close) {
      out += Message(kClse, localId, s.remoteId);
      return false;
    } else {
      s.pending.pop_front();
    }
  }
  return true;
}

std::string PhoneConnection::Tick(int64_t nowMs) {
  std::string out;
  if (tokenDueMs_ >= 0 && nowMs >= tokenDueMs_) {
    tokenDueMs_ = -1;
    out += Message(kAuth, kAuthToken, 0, Token());
  }
  for (auto it = streams_.begin(); it != streams_.end();)
    it = Flush(it->first, it->second, nowMs, out) ? std::next(it) : streams_.erase(it);
  return out;
}

int64_t PhoneConnection::NextDueMs() const {
  int64_t due = tokenDueMs_;
  for (const auto& entry : streams_) {
    const Stream& s = entry.second;
    if (s.awaitingOkay || s.pending.empty()) continue;
    if (due < 0 || s.pending.front().dueMs < due) due = s.pending.front().dueMs;
  }
  return due;
}

}  // namespace phone
