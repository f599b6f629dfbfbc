#include "app/arrival_wait.h"

#include "app/unplugged_phone.h"

bool ArrivalWait::Begin(const std::wstring& path) {
  const bool began = !Waiting();
  if (began) {
    before_ = ready_;
    newPhones_.clear();
    arrivedPaths_.clear();
    asksLeft_ = kMostAsks;
    asksMade_ = 0;
  }
  if (!path.empty()) arrivedPaths_.push_back(path);
  return began;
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
  ++asksMade_;
  if (!newPhones_.empty()) {
    asksLeft_ = 0;
    return Next::Read;
  }
  return --asksLeft_ > 0 ? Next::Ask : Next::GiveUp;
}

std::wstring ArrivalWait::NewBootloader(const std::vector<std::wstring>& bootloaderPaths) {
  for (const std::wstring& path : bootloaderPaths)
    for (const std::wstring& arrived : arrivedPaths_)
      if (SameLetters(path, arrived)) {
        asksLeft_ = 0;
        arrivedPaths_.clear();
        return path;
      }
  return L"";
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
