#include "app/bootloader_win.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "app/choice_menu_win.h"
#include "app/config_file_win.h"
#include "app/form_controls_win.h"
#include "app/main_window_layout.h"
#include "app/main_window_win.h"
#include "app/more_facts_win.h"
#include "app/skin_setup_win.h"
#include "bootloader/attached_bootloader.h"
#include "bootloader/bootloader_read.h"
#include "bootloader/bootloader_text.h"
#include "bootloader/fastboot_session.h"
#include "bootloader/fastboot_tcp_win.h"
#include "bootloader/fastboot_winusb_win.h"
#include "commands/message_pump_win.h"
#include "commands/quitting_win.h"
#include "commands/runner_gate_win.h"

namespace {

const wchar_t kBootloaderSection[] = L"bootloader";
const wchar_t kAddressKey[] = L"address";
const wchar_t kBusyText[] = L"正在读取或截图，请稍后再试";
const wchar_t kRebootQuestion[] = L"让手机从引导程序重新启动，进入安卓系统？";
const wchar_t kRebootingText[] = L"已让手机重新启动，进入安卓系统：启动完成后即可读取";
const wchar_t kRebootRefusedText[] = L"引导程序拒绝了重启：";

// Which bootloader: one on USB (its device path) or one on the network.
struct BootloaderTarget {
  std::wstring usbPath;
  std::optional<BootloaderAddress> network;
  std::wstring menuText;
};

// The bootloader that the last read asked and that answered; nothing after a
// read of anything else.
std::optional<BootloaderTarget> lastRead;
// The bootloader on USB that the next read asks (it arrived).
std::wstring keptForNextRead;
// What this run gave or forgot last (it holds also when config.ini cannot be
// written); until then config.ini tells.
std::optional<std::optional<BootloaderAddress>> addressThisRun;

// Waits in short slices, so that a program that is closing does not wait for
// a bootloader's bound (up to a whole command's) before it ends.
class QuitAwareTransport : public FastbootTransport {
 public:
  explicit QuitAwareTransport(std::unique_ptr<FastbootTransport> link) : link_(std::move(link)) {}
  TransportStatus Send(const std::string& message, int timeoutMs) override {
    return Quitting() ? TransportStatus::Error : link_->Send(message, timeoutMs);
  }
  TransportStatus Receive(std::string& message, int timeoutMs) override {
    constexpr int kSliceMs = 250;
    for (int left = timeoutMs;;) {
      if (Quitting()) return TransportStatus::Error;
      const int slice = left < kSliceMs ? left : kSliceMs;
      const TransportStatus status = link_->Receive(message, slice);
      left -= slice;
      if (status != TransportStatus::TimedOut || left <= 0) return status;
    }
  }

 private:
  std::unique_ptr<FastbootTransport> link_;
};

std::unique_ptr<FastbootTransport> OpenTarget(const BootloaderTarget& target, std::wstring& reason) {
  std::unique_ptr<FastbootTransport> link = target.network
                                                ? ConnectTcpBootloader(*target.network, kTcpConnectLimitMs, reason)
                                                : OpenUsbBootloader(target.usbPath, reason);
  if (!link) return nullptr;
  return std::make_unique<QuitAwareTransport>(std::move(link));
}

std::vector<BootloaderTarget> AttachedTargets() {
  std::vector<BootloaderTarget> targets;
  for (const AttachedBootloader& usb : ListUsbBootloaders())
    targets.push_back({usb.devicePath, std::nullopt, BootloaderMenuText(usb)});
  if (const auto address = RememberedBootloader())
    targets.push_back({L"", address, L"引导程序 " + BootloaderAddressText(*address)});
  return targets;
}

// The bootloaders in a menu below the read button, as the phones are; nothing
// when it was dismissed.
std::optional<BootloaderTarget> AskWhichBootloader(const std::vector<BootloaderTarget>& targets) {
  std::vector<std::wstring> items;
  for (const BootloaderTarget& target : targets) items.push_back(target.menuText);
  const std::optional<size_t> picked = PickBelowReadButton(items);
  if (!picked) return std::nullopt;
  return targets[*picked];
}

// One session with the bootloader, off the window's thread (the window keeps
// answering): its variables, or why there are none.
BootloaderRead ReadTarget(const BootloaderTarget& target) {
  BootloaderRead read;
  RunOffThisThread([&] {
    std::wstring reason;
    std::unique_ptr<FastbootTransport> link = OpenTarget(target, reason);
    if (!link) {
      read.status = read.reason = reason;
      return;
    }
    FastbootSession session(*link);
    read = ReadBootloader(session);
  });
  return read;
}

// The field's text, in the usual colour where the bootloader told it: its red
// came from the bridge's "no phone" in this read, which was no answer of this
// phone (as a row asked again for the phone picked loses its red).
void ShowField(ControlId id, const BootloaderField& field) {
  HWND label = FormControl(id);
  SetWindowTextW(label, field.text.c_str());
  if (!field.unknown) SetLabelTextColor(label, kValueLabelColor);
}

void ShowFacts(const BootloaderFacts& facts) {
  ShowField(kValueModel, facts.model);
  ShowField(kValueBootloader, facts.bootloader);
  ShowField(kValueMaker, facts.maker);
  ShowField(kValueRoot, facts.root);
  ShowField(kValueAndroid, facts.android);
  ShowField(kValueKernel, facts.kernel);
  ShowField(kValueCid, facts.cid);
  ShowField(kValueRadio, facts.radio);
}

// Every variable that the bootloader gave, for the window of more facts and
// the report.
std::vector<MoreFact> VariablesAsFacts(const BootloaderRead& read) {
  std::vector<MoreFact> facts;
  facts.push_back({L"状态", L"引导程序（fastboot）"});
  facts.push_back({L"Bootloader 锁", read.facts.lockText});
  for (const BootloaderVariable& v : read.variables)
    facts.push_back({ShownText(v.name), v.value.empty() ? std::wstring(L"（空）") : ShownText(v.value)});
  return facts;
}

const wchar_t kFastbootState[] = L"fastboot";

RosterRow RowOfTarget(const BootloaderTarget& target, const BootloaderRead& read) {
  RosterRow row;
  row.serial = read.facts.serial.empty() ? target.menuText : read.facts.serial;
  const std::string* product = FindVariable(read.variables, "product");
  row.model = product && !product->empty() ? ShownText(*product) : std::wstring(kBootloaderUnknownText);
  row.state = read.answered ? std::wstring(kFastbootState) : std::wstring(kFastbootState) + L"：" + read.status;
  row.connection = target.network ? BootloaderAddressText(*target.network) : L"USB";
  row.android = row.battery = row.batteryHealth = row.root = kBootloaderUnknownText;
  if (read.answered) row.facts = VariablesAsFacts(read);
  return row;
}

}  // namespace

std::vector<RosterRow> AskBootloadersForRoster() {
  std::vector<RosterRow> rows;
  for (const BootloaderTarget& target : AttachedTargets()) {
    const BootloaderRead read = ReadTarget(target);
    if (Quitting()) break;
    rows.push_back(RowOfTarget(target, read));
  }
  return rows;
}

bool IsBootloaderRow(const RosterRow& row) { return row.state.compare(0, wcslen(kFastbootState), kFastbootState) == 0; }

std::vector<std::wstring> UsbBootloaderPaths() {
  std::vector<std::wstring> paths;
  RunOffThisThread([&] {
    for (const AttachedBootloader& usb : ListUsbBootloaders()) paths.push_back(usb.devicePath);
  });
  return paths;
}

void KeepBootloaderForNextRead(const std::wstring& devicePath) { keptForNextRead = devicePath; }

namespace {

bool ReadTheBootloader(const BootloaderTarget& target, std::wstring& status) {
  const BootloaderRead read = ReadTarget(target);
  if (Quitting()) return true;
  status = read.status;
  if (!read.answered) return true;
  ShowFacts(read.facts);
  KeepMoreFacts(VariablesAsFacts(read));
  lastRead = target;
  return true;
}

}  // namespace

bool ReadBootloaderInstead(std::wstring& status) {
  const std::vector<BootloaderTarget> targets = AttachedTargets();
  if (targets.empty()) return false;
  const std::optional<BootloaderTarget> target = targets.size() == 1 ? targets[0] : AskWhichBootloader(targets);
  if (!target) return false;
  return ReadTheBootloader(*target, status);
}

bool ReadKeptBootloader(std::wstring& status) {
  std::wstring path;
  path.swap(keptForNextRead);
  if (path.empty()) return false;
  const BootloaderTarget target{path, std::nullopt, L"引导程序 (USB)"};
  // no row of the bridge ran: every field begins as "未知"
  for (ControlId id : {kValueModel, kValueBootloader, kValueMaker, kValueRoot, kValueAndroid, kValueKernel, kValueCid,
                       kValueRadio}) {
    SetWindowTextW(FormControl(id), kBootloaderUnknownText);
    SetLabelTextColor(FormControl(id), kValueLabelColor);
  }
  return ReadTheBootloader(target, status);
}

bool AskBootloaderAgain(std::wstring& problem) {
  problem.clear();
  if (!lastRead) return false;
  RunnerSession session;
  if (!session.acquired()) return false;
  const BootloaderRead read = ReadTarget(*lastRead);
  if (Quitting()) return true;
  if (!read.answered) {
    problem = read.status;
    return true;
  }
  KeepMoreFacts(VariablesAsFacts(read));
  return true;
}

void ForgetBootloaderRead() { lastRead.reset(); }

bool LastReadWasBootloader() { return lastRead.has_value(); }

std::optional<BootloaderAddress> RememberedBootloader() {
  if (addressThisRun) return *addressThisRun;
  // (only an address as the program writes it is taken)
  return BootloaderAddressFromText(ReadConfigValue(kBootloaderSection, kAddressKey, L""));
}

void RememberBootloader(const BootloaderAddress& address) {
  addressThisRun = address;
  WriteConfigValue(kBootloaderSection, kAddressKey, BootloaderAddressText(address));
}

void ForgetBootloader() {
  addressThisRun = std::optional<BootloaderAddress>();
  RemoveConfigValue(kBootloaderSection, kAddressKey);
}

void OnRebootToSystemSelected() {
  if (!lastRead) return;
  if (MessageBoxW(mainForm.window, kRebootQuestion, kNoticeTitle, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  // (the runner is held: a read that asks the same bootloader meanwhile would
  // share its link)
  RunnerSession session;
  if (!session.acquired()) {
    SetMainStatusText(mainForm.window, kBusyText);
    return;
  }
  const BootloaderTarget target = *lastRead;
  std::wstring sentence;
  RunOffThisThread([&] {
    std::unique_ptr<FastbootTransport> link = OpenTarget(target, sentence);
    if (!link) return;
    FastbootSession bootloader(*link);
    const FastbootReply reply = bootloader.Reboot();
    if (reply.okay())
      sentence = kRebootingText;
    else
      sentence = reply.outcome == ReplyOutcome::Failed ? kRebootRefusedText + ShownText(reply.text) : reply.reason;
  });
  if (Quitting()) return;
  // the phone leaves its bootloader: nothing more to ask it there
  if (sentence == kRebootingText) lastRead.reset();
  SetMainStatusText(mainForm.window, sentence.c_str());
}
