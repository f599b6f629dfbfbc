// The wait after a phone's USB interface arrived: the bridge is asked for its
// list of phones until it lists a ready phone that it did not list ready
// before the arrival; then that phone is read. A phone in its bootloader is
// never listed by the bridge: from a few asks on, the bootloaders on USB are
// looked at too, and one whose interface arrived during the wait is read.
// Plain bookkeeping: the window's timer asks, this decides.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "phone/device_list.h"

class ArrivalWait {
 public:
  // How many lists one wait asks for at most (one every 500 ms: about 15 s
  // of asking).
  static constexpr int kMostAsks = 30;
  // From which ask on the bootloaders on USB are looked at: by then the
  // bridge's server holds a debugging interface that came (so looking at it
  // cannot take it from the server), or lists it.
  static constexpr int kBootloadersFromAsk = 4;

  // A phone's interface arrived. A wait begins with the phones known to be
  // ready now; while one goes on, arrivals add nothing (a burst of them gives
  // one wait, and their interfaces' paths are the wait's). True when a wait
  // began.
  bool Begin(const std::wstring& path = L"");
  bool Waiting() const { return asksLeft_ > 0; }
  // Ends the wait without a read (the program is closing).
  void End() { asksLeft_ = 0; }
  // The new ready phones of the list that ended the wait with Read, in its order.
  const std::vector<std::wstring>& NewPhones() const { return newPhones_; }
  // Whether the bootloaders on USB are to be looked at after the list just
  // answered (Ask or GiveUp, from the kBootloadersFromAsk-th ask on).
  bool LooksAtBootloaders() const { return newPhones_.empty() && asksMade_ >= kBootloadersFromAsk && !arrivedPaths_.empty(); }

  enum class Next { Ask, Read, GiveUp };
  // One answer of the bridge's list during a wait: Read when it lists a ready
  // phone that was not ready before the arrival, GiveUp after the last ask
  // without one, else Ask again. Either of the first two ends the wait. The
  // list's ready phones are the ones known to be ready from here on.
  Next OnList(const std::vector<AttachedPhone>& phones);
  // The bootloaders on USB now (their interfaces' paths): the first one whose
  // interface arrived during the wait (paths compared in any case of
  // letters), which ends the wait; empty when none did.
  std::wstring NewBootloader(const std::vector<std::wstring>& bootloaderPaths);

  // A phone's interface was removed while `chosen` was the chosen phone: the
  // phone that it was (see RemovalIsOfPhone) is no longer known to be ready,
  // so that it is read again when it comes back.
  void NoteRemoval(const std::wstring& path, const std::wstring& chosen);
  // A read read this phone: it is known to be ready, and no new phone for a
  // wait that goes on.
  void NoteRead(const std::wstring& serial);

 private:
  std::set<std::wstring> ready_;   // the phones known to be ready
  std::set<std::wstring> before_;  // those of the wait's arrival
  std::vector<std::wstring> newPhones_;
  std::vector<std::wstring> arrivedPaths_;  // the interfaces that came during the wait
  int asksLeft_ = 0;
  int asksMade_ = 0;
};
