#include "app/arrival_wait.h"

#include "app/unplugged_phone.h"

bool ArrivalWait::Begin() {
  if (Waiting()) return false;
  before_ = ready_;
  asksLeft_ = kMostAsks;
  return true;
}

ArrivalWait::Next ArrivalWait::OnList(const std::vector<AttachedPhone>& phones) {
  if (!Waiting()) return Next::GiveUp;
  ready_.clear();
  newPhones_.clear();
  for (const AttachedPhone& phone : phones) {
    if (phone.state != L"device") continue;
    ready_.insert(phone.serial);
    if (!before_.count(phone.serial)) newPhones_.push_back(phone.serial);
  }
  if (!newPhones_.empty()) {
    asksLeft_ = 0;
    return Next::Read;
  }
  return --asksLeft_ > 0 ? Next::Ask : Next::GiveUp;
}

void ArrivalWait::NoteRemoval(const std::wstring& path, const std::wstring& chosen) {
  const std::wstring serial = UsbSerialFromInterfacePath(path);
  for (auto it = ready_.begin(); it != ready_.end();) {
    // the phone that the path names (in any case of letters), or the chosen
    // one for a path that names none
    const bool gone = serial.empty() ? *it == chosen && RemovalIsOfPhone(path, chosen) : RemovalIsOfPhone(path, *it);
    it = gone ? ready_.erase(it) : ++it;
  }
}

void ArrivalWait::NoteRead(const std::wstring& serial) {
  if (serial.empty()) return;
  ready_.insert(serial);
  before_.insert(serial);
}
