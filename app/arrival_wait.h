// The wait after a phone's USB interface arrived: the bridge is asked for its
// list of phones until it lists a ready phone that it did not list ready
// before the arrival; then that phone is read. Plain bookkeeping: the window's
// timer asks, this decides.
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

  // A phone's interface arrived. A wait begins with the phones known to be
  // ready now; while one goes on, arrivals add nothing (a burst of them gives
  // one wait). True when a wait began.
  bool Begin();
  bool Waiting() const { return asksLeft_ > 0; }
  // Ends the wait without a read (the program is closing).
  void End() { asksLeft_ = 0; }
  // The new ready phones of the list that ended the wait with Read, in its order.
  const std::vector<std::wstring>& NewPhones() const { return newPhones_; }

  enum class Next { Ask, Read, GiveUp };
  // One answer of the bridge's list during a wait: Read when it lists a ready
  // phone that was not ready before the arrival, GiveUp after the last ask
  // without one, else Ask again. Either of the first two ends the wait. The
  // list's ready phones are the ones known to be ready from here on.
  Next OnList(const std::vector<AttachedPhone>& phones);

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
  int asksLeft_ = 0;
};
