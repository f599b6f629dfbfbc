#include "phone/phone_roster.h"

#include "phone/bridge_notes.h"
#include "phone/phone_query.h"

const wchar_t kRosterCommand[] = L"adb shell \"" QELVO_MORE_FACTS_SCRIPT L"; echo '==root=='; su -c id 2>&1\"";

namespace {

const wchar_t kRootMarker[] = L"==root==";

// The longest bridge line kept in the state of a phone that did not answer:
// the state is one cell of the window's list.
constexpr size_t kLongestStateLine = 60;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsHostCharacter(wchar_t c) {
  return IsDigit(c) || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'.' || c == L'-';
}

// "192.168.1.5:5555", "phone.lan:5555": what `adb connect` gave, the address itself.
bool IsAddressSerial(const std::wstring& serial) {
  const size_t colon = serial.rfind(L':');
  if (colon == std::wstring::npos || colon == 0 || serial.size() - colon - 1 > 5 || colon + 1 == serial.size())
    return false;
  for (size_t i = 0; i < serial.size(); ++i)
    if (i < colon ? !IsHostCharacter(serial[i]) : i > colon && !IsDigit(serial[i])) return false;
  return true;
}

// A phone that paired over Wi-Fi is listed by its mDNS service name.
bool IsMdnsSerial(const std::wstring& serial) {
  return serial.find(L"._adb-tls-connect._tcp") != std::wstring::npos ||
         serial.find(L"._adb._tcp") != std::wstring::npos;
}

std::wstring StateSentence(const std::wstring& state) {
  if (state == L"device") return L"就绪";
  if (state == L"unauthorized") return L"未授权：请在手机上允许 USB 调试";
  if (state == L"offline") return L"离线：请重新插线";
  if (state == L"connecting" || state == L"authorizing") return L"正在连接";
  return state;
}

// Where the root section begins: just after a line that ends with its marker
// (the tool before it may have left its last line without a line end); npos
// when the output has none.
size_t RootSectionStart(const std::wstring& output) {
  const size_t length = sizeof(kRootMarker) / sizeof(wchar_t) - 1;
  for (size_t at = output.find(kRootMarker); at != std::wstring::npos; at = output.find(kRootMarker, at + 1)) {
    const size_t end = at + length;
    if (end == output.size() || output[end] == L'\r' || output[end] == L'\n') return end;
  }
  return std::wstring::npos;
}

std::wstring FactValue(const std::vector<MoreFact>& facts, const std::wstring& caption) {
  for (const MoreFact& fact : facts)
    if (fact.caption == caption) return fact.value;
  return kUnknownText;
}

std::wstring KnownOr(const std::wstring& value, const std::wstring& otherwise) {
  return value.empty() ? otherwise : value;
}

// The bridge's first line that is not a note of its server, trimmed and cut
// short (never inside a character of two units).
std::wstring FirstBridgeLine(const std::wstring& output) {
  const std::wstring text = TrimOutput(WithoutBridgeNotes(output));
  std::wstring line = TrimOutput(text.substr(0, text.find(L'\n')));
  if (line.size() > kLongestStateLine) {
    size_t end = kLongestStateLine;
    if (line[end - 1] >= 0xD800 && line[end - 1] <= 0xDBFF) --end;
    line = line.substr(0, end) + L"…";
  }
  return line;
}

}  // namespace

RosterRow RosterRowFromListing(const AttachedPhone& phone) {
  RosterRow row;
  row.serial = phone.serial;
  row.model = phone.modelPlain ? phone.model : kUnknownText;
  row.state = StateSentence(phone.state);
  row.connection = IsMdnsSerial(phone.serial) ? L"Wi-Fi" : IsAddressSerial(phone.serial) ? phone.serial : L"USB";
  row.android = row.battery = row.batteryHealth = row.root = kUnknownText;
  row.ready = phone.state == L"device";
  return row;
}

void TakeRosterAnswer(RosterRow& row, const std::wstring& output) {
  if (SaysPhoneNotFound(output, row.serial)) {
    row.gone = true;
    row.ready = false;
    row.state = L"已断开";
    row.facts.clear();
    return;
  }
  if (!PhoneAnsweredMoreFacts(output)) {
    const std::wstring line = FirstBridgeLine(output);
    row.state = line.empty() ? L"未应答" : L"未应答：" + line;
    return;
  }
  const size_t rootStart = RootSectionStart(output);
  const std::wstring facts = output.substr(0, rootStart == std::wstring::npos ? output.size() : rootStart);
  row.facts = ParseMoreFacts(facts);
  row.android = KnownOr(MoreFactsProperty(facts, L"ro.build.version.release"), kUnknownText);
  if (row.model == kUnknownText) row.model = KnownOr(MoreFactsProperty(facts, L"ro.product.model"), kUnknownText);
  row.battery = FactValue(row.facts, L"电池电量");
  row.batteryHealth = FactValue(row.facts, L"电池健康度");
  const std::wstring su = rootStart == std::wstring::npos ? L"" : TrimOutput(output.substr(rootStart));
  row.root = su.empty() ? kUnknownText : SaysRooted(su) ? kRootedText : kNotRootedText;
}
