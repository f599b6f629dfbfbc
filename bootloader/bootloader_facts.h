// What the window shows of a phone in its bootloader, from the bootloader's
// variables: the same eight fields as a read of a phone in Android, and a
// status sentence that says where the phone is and whether its bootloader is
// unlocked.
#pragma once

#include <string>
#include <vector>

#include "bootloader/bootloader_variables.h"

// The variables that the fields come from (a bootloader that gives no
// "getvar:all" is asked for each of these): serialno, product,
// version-bootloader, version-baseband, cid, unlocked, secure.
extern const char* const kFactVariables[7];

struct BootloaderField {
  std::wstring text;    // "未知" when unknown
  bool unknown = true;  // shown in red, as a field that a phone did not answer
};

enum class BootloaderLock { Unlocked, Locked, Unknown };

struct BootloaderFacts {
  // "PRODUCT(SERIAL)" as a read of a phone in Android writes the model field
  // (app/model_field.h splits it): "PRODUCT" without a serial, "未知(SERIAL)"
  // without a product.
  BootloaderField model;
  BootloaderField bootloader;  // version-bootloader
  BootloaderField maker;       // no bootloader says its maker: always unknown
  BootloaderField root;        // nothing to tell in the bootloader: always unknown
  BootloaderField android;     // always unknown
  BootloaderField kernel;      // always unknown
  BootloaderField cid;         // cid
  BootloaderField radio;       // version-baseband
  std::wstring serial;         // serialno; empty when missing
  BootloaderLock lock = BootloaderLock::Unknown;
  std::wstring lockText;       // "未锁定", "已锁定" or "未知" (the words of the more facts' "Bootloader 锁")
  std::wstring status;         // the status line's sentence
};

// "unlocked" (yes/no) decides the lock; without it "secure" does (secure: no
// is a bootloader that checks nothing, as an unlocked one). Values are read in
// any letter case; an empty or missing value is unknown.
BootloaderFacts FactsFromVariables(const std::vector<BootloaderVariable>& variables);

// The lock alone.
BootloaderLock LockFromVariables(const std::vector<BootloaderVariable>& variables);

extern const wchar_t kBootloaderUnknownText[];  // "未知"
