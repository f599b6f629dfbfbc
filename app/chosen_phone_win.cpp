#include "app/chosen_phone_win.h"

#include <atomic>
#include <mutex>

#include "app/form_controls_win.h"
#include "app/main_window_win.h"
#include "commands/command_runner_win.h"
#include "commands/quitting_win.h"
#include "phone/device_list.h"

namespace {

// (the automatic refresh's worker reads it too)
std::mutex guard;
std::wstring chosen;
std::wstring keptForNextRead;
std::atomic<int> chosenPhoneWork{0};

}  // namespace

std::wstring ChosenPhone() {
  std::lock_guard<std::mutex> lock(guard);
  return chosen;
}

void ChoosePhone(const std::wstring& serial) {
  std::lock_guard<std::mutex> lock(guard);
  chosen = serial;
}

void KeepPhoneForNextRead(const std::wstring& serial) {
  std::lock_guard<std::mutex> lock(guard);
  keptForNextRead = serial;
}

std::wstring TakePhoneKeptForNextRead() {
  std::lock_guard<std::mutex> lock(guard);
  std::wstring serial;
  serial.swap(keptForNextRead);
  return serial;
}

ChosenPhoneWork::ChosenPhoneWork() { ++chosenPhoneWork; }
ChosenPhoneWork::~ChosenPhoneWork() { --chosenPhoneWork; }
bool ChosenPhoneWorkRuns() { return chosenPhoneWork > 0; }

bool RunForPhone(const std::wstring& commandLine, const std::wstring& phone, int stepCode) {
  return CommandRunner(commandLine, phone, mainForm.编辑框_反馈, mainForm.标签反馈, stepCode) && !Quitting();
}

bool PhoneIsGone(const std::wstring& output, const std::wstring& phone) { return SaysPhoneNotFound(output, phone); }

std::wstring PhoneGoneText(const std::wstring& phone) { return L"手机 " + phone + L" 已断开"; }

std::wstring PhoneGoneSentence(const std::wstring& phone) {
  return PhoneGoneText(phone) + L"：仍显示它断开前的信息；请重新连接它，或点击“读取信息”读取现在连接的手机";
}
