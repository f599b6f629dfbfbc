// Every phone that the bridge lists, one row each, for the window of all
// phones: what the list says of a phone, and what one command asked of it
// adds (its more facts and whether it is rooted).
#pragma once

#include <string>
#include <vector>

#include "phone/device_list.h"
#include "phone/more_facts.h"

// The command asked of each ready phone (named in ANDROID_SERIAL): the more
// facts' script with the root check at its end, in the same quotes. Root comes
// last: a phone whose su waits for a tap loses only that answer when the
// command is ended at its time limit.
extern const wchar_t kRosterCommand[];

struct RosterRow {
  std::wstring serial;          // as the bridge lists it
  std::wstring model;           // the listed model when plain, else the phone's ro.product.model; "未知" until known
  std::wstring state;           // one short sentence in Chinese: "就绪", "未授权：…", "已断开", ...
  std::wstring connection;      // "USB", the address of a phone connected by it ("192.168.1.5:5555"), or "Wi-Fi"
  std::wstring android;         // ro.build.version.release, "未知" until answered
  std::wstring battery;         // the battery level ("87%"), "未知" until answered
  std::wstring batteryHealth;   // the full charge's share of the design ("91%"), "未知" until answered or untold
  std::wstring root;            // "是", "否", or "未知" (not answered, or su never finished)
  std::vector<MoreFact> facts;  // empty until the phone answered (and when it is gone)
  bool ready = false;           // listed as "device": the only state in which a phone can be asked
  bool gone = false;            // the bridge said that the phone is no longer attached
};

// A phone's row from the list alone: nothing asked yet.
RosterRow RosterRowFromListing(const AttachedPhone& phone);

// Puts what kRosterCommand printed (as the bridge printed it: "\r\n" line
// ends, its server's notes perhaps before it) into the row:
// - the bridge says the phone is not there: gone, state "已断开", no facts;
// - the phone did not run the command (no first marker): the values stay as
//   they were, and the state says "未应答" with the bridge's first line after
//   it, cut short ("未应答：error: closed"), or alone when it printed nothing;
// - otherwise the facts, the Android version, the battery level and health
//   (the fact "电池健康度"), the model when the list's was not plain, and
//   root: "是" when the root section has "uid=0" (any letter case), "否" when
//   su said something else, "未知" when the section is missing or empty (su
//   still waited when the command ended).
// Any text gives an answer; what cannot be read stays "未知".
void TakeRosterAnswer(RosterRow& row, const std::wstring& output);
