#include "phone/wireless_phone.h"

#include <cwchar>

#include "phone/bridge_notes.h"
#include "phone/device_list.h"
#include "phone/phone_query.h"
#include "phone/read_diagnosis.h"

const wchar_t kSwitchToTcpCommand[] = L"adb tcpip 5555";
const wchar_t kWifiAddressCommand[] = L"adb shell ip -f inet addr show wlan0";
const wchar_t kWifiAddressFallbackCommand[] = L"adb shell ifconfig wlan0";

namespace {

bool Has(const std::wstring& text, const wchar_t* words) { return text.find(words) != std::wstring::npos; }

// A decimal number of 1 to `maxDigits` digits at `pos`, no sign; -1 when there is none.
long NumberAt(const std::wstring& text, size_t& pos, size_t maxDigits) {
  const size_t start = pos;
  long value = 0;
  while (pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9' && pos - start < maxDigits)
    value = value * 10 + (text[pos++] - L'0');
  if (pos == start || (pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9')) return -1;
  return value;
}

// Four numbers 0-255 with dots between, from `pos`; the text of them, or empty.
std::wstring Ipv4At(const std::wstring& text, size_t& pos) {
  std::wstring address;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos >= text.size() || text[pos] != L'.') return L"";
      ++pos;
    }
    const long n = NumberAt(text, pos, 3);
    if (n < 0 || n > 255) return L"";
    address += (part > 0 ? L"." : L"") + std::to_wstring(n);
  }
  return address;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == 0x3000; }

}  // namespace

std::wstring PhoneAddressFromText(const std::wstring& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  const std::wstring typed = text.substr(begin, end - begin);
  size_t pos = 0;
  const std::wstring host = Ipv4At(typed, pos);
  if (host.empty()) return L"";
  long port = kDefaultPhonePort;
  if (pos < typed.size()) {
    if (typed[pos] != L':') return L"";
    ++pos;
    port = NumberAt(typed, pos, 5);
    if (port < 1 || port > 65535) return L"";
  }
  if (pos != typed.size()) return L"";
  return host + L":" + std::to_wstring(port);
}

std::wstring ConnectCommand(const std::wstring& address) { return L"adb connect " + address; }
std::wstring DisconnectCommand(const std::wstring& address) { return L"adb disconnect " + address; }

ConnectOutcome JudgeConnect(const std::wstring& output) {
  // (the bridge ends with 0 whatever happened: only its words tell)
  if (Has(output, L"already connected to ")) return ConnectOutcome::Connected;
  // a phone that is there but does not let the computer in: the bridge waits
  // for it a while, then gives up with "failed to connect"
  if (Has(output, L"failed to connect to ") || Has(output, L"failed to authenticate") || Has(output, L"unauthorized"))
    return ConnectOutcome::NeedsAuthorization;
  if (Has(output, L"(10061)") || Has(output, L"refused")) return ConnectOutcome::Refused;
  // Wine has no words for 10060: "Error 317 while retrieving message for error
  // 10060"; Windows ends its own with "(10060)". (A bare 10060 may be the port.)
  if (Has(output, L"error 10060") || Has(output, L"(10060)") || Has(output, L"timed out"))
    return ConnectOutcome::TimedOut;
  if (Has(output, L"connected to ") && !Has(output, L"unable") && !Has(output, L"error"))
    return ConnectOutcome::Connected;
  return ConnectOutcome::Failed;
}

std::wstring ConnectSentence(ConnectOutcome outcome, const std::wstring& address) {
  switch (outcome) {
    case ConnectOutcome::Connected: return L"已连接无线手机 " + address;
    case ConnectOutcome::Refused:
      return L"无线手机 " + address + L" 拒绝连接：请在手机上打开无线调试，或先用数据线切换到无线";
    case ConnectOutcome::TimedOut: return L"连接无线手机 " + address + L" 超时：请确认手机与电脑在同一网络";
    case ConnectOutcome::NeedsAuthorization:
      return L"无线手机 " + address + L" 需要授权：请在手机上允许调试（或先完成配对），然后重试";
    case ConnectOutcome::Failed: break;
  }
  return L"无法连接无线手机 " + address;
}

std::wstring WifiAddressFromOutput(const std::wstring& output) {
  for (const wchar_t* marker : {L"inet addr:", L"inet ", L": ip "}) {
    size_t at = 0;
    while ((at = output.find(marker, at)) != std::wstring::npos) {
      size_t pos = at + std::wcslen(marker);
      const std::wstring address = Ipv4At(output, pos);
      if (!address.empty() && address.rfind(L"127.", 0) != 0 && address != L"0.0.0.0") return address;
      at = pos;
    }
  }
  return L"";
}

bool SaysToolMissing(const std::wstring& output) {
  return Has(output, L"inaccessible or not found") || Has(output, L": not found");
}

std::wstring SwitchFailedSentence(const std::wstring& output) {
  const std::wstring head = L"切换到无线失败：";
  if (SaysMoreThanOnePhone(output)) return head + L"连接了不止一部手机，请只留要切换的手机在数据线上";
  if (const wchar_t* sentence = NotReadySentence(JudgeNotReady({output}))) return head + sentence;
  return head + TrimOutput(WithoutBridgeNotes(output));
}
