// The main window's chosen phone: the serial that its read, its refresh (the
// automatic one too), its more facts and its switch to Wi-Fi are for. Each of
// them takes it when it begins and passes it with each of its commands
// (CommandRunner's `phone`); nothing else decides which phone a command asks.
#pragma once

#include <string>

// The chosen serial, empty when none is chosen (the bridge then asks the only
// phone there). Any thread.
std::wstring ChosenPhone();
// Chooses the phone (empty: none). The read chooses: it begins with the chosen
// phone and, once it knows it, makes the phone it reads the chosen one.
void ChoosePhone(const std::wstring& serial);

// A phone asked for while other work runs (a double click in the window of all
// phones during a read): the next read reads it, and the work running keeps
// its own phone.
void KeepPhoneForNextRead(const std::wstring& serial);
// The phone kept for the next read, taken (empty when none was kept).
std::wstring TakePhoneKeptForNextRead();

// Work for the chosen phone that holds the runner (a read, a capture: the
// automatic refresh's too), from when it has the runner until it frees it:
// while one lives, the phone's removal abandons it (AbandonHeldWork). Any
// thread; they nest (a read's capture).
class ChosenPhoneWork {
 public:
  ChosenPhoneWork();
  ~ChosenPhoneWork();
  ChosenPhoneWork(const ChosenPhoneWork&) = delete;
  ChosenPhoneWork& operator=(const ChosenPhoneWork&) = delete;
};
// Whether such work holds the runner now.
bool ChosenPhoneWorkRuns();

// Runs a command for `phone` (its output in the hidden output box). False when
// the runner refused it or the program is closing.
bool RunForPhone(const std::wstring& commandLine, const std::wstring& phone, int stepCode);

// Whether the bridge's output says that `phone` is no longer attached (never
// for no phone).
bool PhoneIsGone(const std::wstring& output, const std::wstring& phone);

// "手机 SERIAL 已断开", and what the status line says of a chosen phone that
// is gone (that, with what was shown kept and what to do).
std::wstring PhoneGoneText(const std::wstring& phone);
std::wstring PhoneGoneSentence(const std::wstring& phone);
