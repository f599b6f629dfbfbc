/*
 * Answers a byte stream of file-transfer requests from the phone's storage. Feed collects the
 * bytes in buffer_, cuts whole requests off its front and hands each to Handle. STAT, LIST and
 * RECV are answered at once; SEND only moves state_ out of kIdle, after which DATA pieces gather
 * in sendFile_ until DONE writes the file. Fail and QUIT set ended_, and nothing later in the
 * stream is handled.
 */
#include "sync_service.h"

#include <cstdlib>

#include "adb_message.h"

namespace phone {

namespace {

// DONE's word is a time: read as a length, 1700000000 would break the size limit. Unknown ids
// count as bare 8-byte requests, so Handle can refuse them at once.
bool HasPayload(const std::string& id) {
  return id == "STAT" || id == "LIST" || id == "SEND" || id == "RECV" || id == "DATA";
}

std::string Record(const char* id, std::initializer_list<uint32_t> words) {
  std::string out(id, 4);
  for (uint32_t w : words) AppendLe32(out, w);
  return out;
}

}  // namespace

SyncSession::SyncSession(const PhoneProfile& profile, PhoneFiles& files, Log log)
    : profile_(profile), files_(files), log_(std::move(log)) {}

std::vector<SyncSession::Answer> SyncSession::Feed(const std::string& bytes, uint32_t nowSeconds) {
  std::vector<Answer> answers;
  buffer_ += bytes;
  size_t pos = 0;
  // ended_ is tested on every turn because QUIT or a failure may be followed by more requests in
  // the same bytes.
  while (!ended_ && buffer_.size() - pos >= 8) {
    std::string id = buffer_.substr(pos, 4);
    uint32_t word = ReadLe32(buffer_.data() + pos + 4);
    uint32_t length = HasPayload(id) ? word : 0;
    uint32_t limit = id == "DATA" ? kSyncMaxData : kSyncMaxPath;
    // Checked before the payload is awaited, so an oversized length fails on its header alone and
    // is never buffered. A DATA length of 65536 passes, 65537 fails.
    if (length > limit) {
      Fail(id + " request of " + std::to_string(length) + " bytes is too long", answers);
      break;
    }
    // The header stays in buffer_ with the partial payload and is parsed again next time: 14 bytes
    // of a request with length 10 leave 6 < 10, so it waits.
    if (buffer_.size() - pos - 8 < length) break;
    std::string payload = buffer_.substr(pos + 8, length);
    pos += 8 + length;
    Handle(id, word, payload, nowSeconds, answers);
  }
  buffer_.erase(0, pos);
  return answers;
}

void SyncSession::Handle(const std::string& id, uint32_t word, const std::string& payload, uint32_t now,
                         std::vector<Answer>& answers) {
  if (state_ != State::kIdle) {
    if (id == "DATA") {
      // Tested before appending, so sendFile_ never grows past kSyncMaxFile. Later DATA is
      // swallowed and the error waits for DONE.
      if (state_ == State::kReceiving && sendFile_.bytes.size() + payload.size() > kSyncMaxFile) {
        state_ = State::kDiscarding;
        sendError_ = "file too large for this phone";
      }
      if (state_ == State::kReceiving) sendFile_.bytes += payload;
      return;
    }
    if (id != "DONE") return Fail("expected DATA or DONE, got " + id, answers);
    State state = state_;
    state_ = State::kIdle;
    log_("sync DONE " + sendPath_ + " " + std::to_string(sendFile_.bytes.size()) + " bytes");
    if (state == State::kDiscarding) return Fail(sendError_, answers);
    // A zero time from the sender means the file gets the phone's current time.
    sendFile_.mtime = word ? word : now;
    if (!files_.Write(sendPath_, std::move(sendFile_))) return Fail("couldn't create file: Permission denied", answers);
    answers.push_back({Record("OKAY", {0}), profile_.Delay("push")});
    return;
  }
  if (id == "STAT") return Stat(payload, answers);
  if (id == "LIST") return List(payload, answers);
  if (id == "SEND") return Send(payload, answers);
  if (id == "RECV") return Receive(payload, answers);
  if (id == "QUIT") {
    log_("sync QUIT");
    ended_ = true;
    return;
  }
  Fail("unexpected sync request " + CommandName(ReadLe32(id.data())), answers);
}

void SyncSession::Stat(const std::string& path, std::vector<Answer>& answers) {
  log_("sync STAT " + path);
  if (files_.IsFolder(path)) {
    answers.push_back({Record("STAT", {kFolderTypeBit | 0771, 4096, 0}), 0});
  } else if (const PhoneFile* file = files_.Find(path)) {
    answers.push_back({Record("STAT", {kFileTypeBit | file->mode, uint32_t(file->bytes.size()), file->mtime}), 0});
  } else {
    answers.push_back({Record("STAT", {0, 0, 0}), 0});
  }
}

void SyncSession::List(const std::string& path, std::vector<Answer>& answers) {
  log_("sync LIST " + path);
  std::string out;
  for (const auto& full : files_.List(path)) {
    const PhoneFile* file = files_.Find(full);
    // "/data/local/tmp/a.png" gives "a.png"; without a slash, npos + 1 wraps to 0 and the whole
    // path is kept.
    std::string name = full.substr(full.rfind('/') + 1);
    out += Record("DENT", {kFileTypeBit | file->mode, uint32_t(file->bytes.size()), file->mtime, uint32_t(name.size())});
    out += name;
  }
  // Four zero words make the end record as long as a DENT header, 20 bytes, so a reader can use
  // one fixed size.
  out += Record("DONE", {0, 0, 0, 0});
  answers.push_back({out, 0});
}

// A refusal is not answered here: the sender streams its DATA without waiting, so the reason is
// kept in sendError_ until DONE.
void SyncSession::Send(const std::string& request, std::vector<Answer>&) {
  log_("sync SEND " + request);
  // The last comma splits, so a path may hold commas: "/sdcard/a,b,420" is path "/sdcard/a,b" and
  // decimal mode 420, which is 0644.
  size_t comma = request.rfind(',');
  sendPath_ = request.substr(0, comma);
  sendFile_ = PhoneFile{};
  sendFile_.mode = comma == std::string::npos ? 0644 : uint32_t(std::strtoul(request.c_str() + comma + 1, nullptr, 10));
  state_ = State::kReceiving;
  if (files_.IsFolder(sendPath_)) {
    state_ = State::kDiscarding;
    sendError_ = "couldn't create file: Is a directory";
  } else if (!files_.CanWrite(sendPath_)) {
    state_ = State::kDiscarding;
    sendError_ = "couldn't create file: Permission denied";
  }
}

void SyncSession::Receive(const std::string& path, std::vector<Answer>& answers) {
  log_("sync RECV " + path);
  const PhoneFile* file = files_.Find(path);
  if (!file) return Fail(files_.IsFolder(path) ? "open failed: Is a directory" : "open failed: No such file or directory", answers);
  std::string out;
  // 150000 bytes go out as 65536, 65536 and 18928; an empty file sends DONE alone.
  for (size_t at = 0; at < file->bytes.size(); at += kSyncMaxData) {
    std::string chunk = file->bytes.substr(at, kSyncMaxData);
    out += Record("DATA", {uint32_t(chunk.size())}) + chunk;
  }
  out += Record("DONE", {0});
  answers.push_back({out, profile_.Delay("pull")});
}

void SyncSession::Fail(const std::string& message, std::vector<Answer>& answers) {
  log_("sync FAIL " + message);
  answers.push_back({Record("FAIL", {uint32_t(message.size())}) + message, 0});
  ended_ = true;
}

}  // namespace phone
