#include "commands/output_pipe_win.h"

#include <string>

namespace {

// A name of this process's own: the pipe exists only between this process and
// the child it starts, and a second instance under the name is refused.
std::wstring NewPipeName() {
  static LONG made = 0;
  return L"\\\\.\\pipe\\qelvo-output-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(InterlockedIncrement(&made));
}

}  // namespace

OutputPipe::~OutputPipe() {
  if (!pending_) return;
  DWORD count = 0;
  CancelIo(read_.get());
  GetOverlappedResult(read_.get(), &overlapped_, &count, TRUE);
}

bool OutputPipe::Open(SECURITY_ATTRIBUTES& writeEndAttributes, DWORD& error) {
  const std::wstring name = NewPipeName();
  read_.reset(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                               PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
                               64 * 1024, 0, nullptr));
  if (!read_) {
    error = GetLastError();
    return false;
  }
  write_.reset(CreateFileW(name.c_str(), GENERIC_WRITE, 0, &writeEndAttributes, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (write_) event_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!write_ || !event_) {
    error = GetLastError();
    return false;
  }
  overlapped_.hEvent = event_.get();
  StartRead();
  return true;
}

void OutputPipe::StartRead() {
  if (ReadFile(read_.get(), buffer_, kChunkBytes, nullptr, &overlapped_) || GetLastError() == ERROR_IO_PENDING)
    pending_ = true;
  else
    ended_ = true;
}

void OutputPipe::TakeCompleted(const std::function<void(const char*, DWORD)>& chunk,
                               const std::function<bool()>& more) {
  while (pending_) {
    DWORD count = 0;
    if (!GetOverlappedResult(read_.get(), &overlapped_, &count, FALSE)) {
      if (GetLastError() == ERROR_IO_INCOMPLETE) return;
      pending_ = false;  // the pipe's end (every writer gone), or a failure
      ended_ = true;
      return;
    }
    pending_ = false;
    chunk(buffer_, count);
    StartRead();
    if (!more()) return;
  }
}
