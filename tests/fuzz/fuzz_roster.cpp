// The roster's answer with its root section, for a ready phone: a state, root
// "是", "否" or "未知", a battery health "N%" or "未知", and no facts for a
// phone that is gone.
#include "phone/phone_query.h"
#include "phone/phone_roster.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring output = CommandText(data, size);
  for (const bool plain : {true, false}) {
    RosterRow row = RosterRowFromListing({L"emulator-5556", L"device", plain ? L"Pixel 7" : L"", plain});
    TakeRosterAnswer(row, output);
    Check(!row.state.empty() && !row.model.empty(), "a state and a model");
    Check(row.root == kRootedText || row.root == kNotRootedText || row.root == kUnknownText, "root 是, 否 or 未知");
    const std::wstring& health = row.batteryHealth;
    Check(health == kUnknownText || (health.size() >= 2 && health.size() <= 4 && health.back() == L'%' &&
                                     health.find_first_not_of(L"0123456789") == health.size() - 1),
          "a battery health of N% or 未知");
    if (row.gone) Check(row.facts.empty() && !row.ready, "a phone gone has no facts");
    if (plain && !row.gone) Check(row.model == L"Pixel 7", "the listed model stays");
  }
  return 0;
}
