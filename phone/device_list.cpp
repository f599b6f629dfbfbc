#include "phone/device_list.h"

#include "phone/bridge_notes.h"
#include "phone/phone_query.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r'; }

std::vector<std::wstring> Words(const std::wstring& line) {
  std::vector<std::wstring> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    if (end > i) words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

// The states that the bridge lists a phone in; "no" begins "no permissions (…)".
// A line whose second word is none of these is the bridge's own (a failure to
// start its server, "could not read ok from ADB Server"), never a phone.
bool IsPhoneState(const std::wstring& word) {
  static const wchar_t* const kStates[] = {L"device",    L"offline",      L"unauthorized", L"connecting",
                                            L"authorizing", L"bootloader", L"recovery",     L"sideload",
                                            L"rescue",    L"host",         L"unknown",      L"no"};
  for (const wchar_t* state : kStates)
    if (word == state) return true;
  return false;
}

std::wstring TrimmedLine(std::wstring line) {
  while (!line.empty() && line.back() == L'\r') line.pop_back();
  return line;
}

}  // namespace

std::vector<AttachedPhone> ParseDeviceList(const std::wstring& output) {
  std::vector<AttachedPhone> phones;
  size_t start = 0;
  while (start <= output.size()) {
    size_t end = output.find(L'\n', start);
    if (end == std::wstring::npos) end = output.size();
    const std::wstring line = output.substr(start, end - start);
    start = end + 1;
    // a phone's line: its serial, then its state, then key:value details
    const std::vector<std::wstring> words = Words(line);
    if (words.size() < 2 || words[0][0] == L'*' || !IsPhoneState(words[1]) || IsBridgeNote(TrimmedLine(line)))
      continue;
    AttachedPhone phone{words[0], words[1], L""};
    // "no permissions (...)" and the like: the state is all words before the details
    size_t k = 2;
    for (; k < words.size() && words[k].find(L':') == std::wstring::npos; ++k) phone.state += L" " + words[k];
    for (; k < words.size(); ++k) {
      if (words[k].rfind(L"model:", 0) != 0) continue;
      phone.model = words[k].substr(6);
      phone.modelPlain = !phone.model.empty() && phone.model.find(L'_') == std::wstring::npos;
      for (wchar_t& c : phone.model)
        if (c == L'_') c = L' ';
    }
    phones.push_back(phone);
  }
  return phones;
}

std::wstring MenuModelFromAnswer(const std::wstring& output) {
  const std::wstring answer = TrimOutput(WithoutBridgeNotes(output));
  if (HasErrorWord(answer)) return L"";
  return TrimOutput(answer.substr(0, answer.find(L'\n')));
}

std::wstring PhoneMenuText(const AttachedPhone& phone) {
  std::wstring text = phone.model.empty() ? phone.serial : phone.model + L" (" + phone.serial + L")";
  if (phone.state != L"device") text += L" [" + phone.state + L"]";
  return text;
}

bool SaysMoreThanOnePhone(const std::wstring& output) {
  return output.find(L"more than one device") != std::wstring::npos;
}

bool SaysPhoneNotFound(const std::wstring& output, const std::wstring& serial) {
  return !serial.empty() && output.find(L"device '" + serial + L"' not found") != std::wstring::npos;
}
