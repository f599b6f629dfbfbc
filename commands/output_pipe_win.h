// The pipe that a command's output comes through, read without polling: the
// reading end is overlapped, so "output arrived" is an event that a wait can
// hold next to the child's end, the program's end and window messages.
#pragma once

#include <windows.h>

#include <functional>

#include "common/scoped_win.h"

class OutputPipe {
 public:
  // The most that one read takes: the chunks that the decoder is fed.
  static constexpr DWORD kChunkBytes = 1023;

  OutputPipe() = default;
  // A read still under way is cancelled and waited for: it writes into this object.
  ~OutputPipe();
  OutputPipe(const OutputPipe&) = delete;
  OutputPipe& operator=(const OutputPipe&) = delete;

  // Makes the pipe and starts the first read. The write end, for the child,
  // gets `writeEndAttributes`; the read end is never inherited. False with the
  // system's error code.
  bool Open(SECURITY_ATTRIBUTES& writeEndAttributes, DWORD& error);
  HANDLE writeEnd() const { return write_.get(); }
  void CloseWriteEnd() { write_.reset(); }

  // Set when a read has completed: with output, or at the pipe's end.
  HANDLE readEvent() const { return event_.get(); }
  // Every writer has gone (or reading failed): nothing more will come.
  bool ended() const { return ended_; }

  // Whether the read under way has completed, asking the system (a read can
  // complete a moment after the writer has gone).
  bool ReadHasCompleted() const {
    return pending_ && WaitForSingleObject(event_.get(), 0) == WAIT_OBJECT_0;
  }

  // Hands over each read that has completed, in order, as long as reads
  // complete without waiting and `more` says so; a new read is under way when
  // it returns (unless the pipe has ended).
  void TakeCompleted(const std::function<void(const char*, DWORD)>& chunk, const std::function<bool()>& more);

 private:
  void StartRead();

  ScopedHandle read_;
  ScopedHandle write_;
  ScopedHandle event_;
  OVERLAPPED overlapped_ = {};
  bool pending_ = false;
  bool ended_ = false;
  char buffer_[kChunkBytes] = {};
};
