#include "bootloader/bootloader_facts.h"

#include "bootloader/bootloader_text.h"

const char* const kFactVariables[7] = {"serialno", "product", "version-bootloader", "version-baseband",
                                       "cid",      "unlocked", "secure"};
const wchar_t kBootloaderUnknownText[] = L"未知";

namespace {

BootloaderField Unknown() { return {kBootloaderUnknownText, true}; }

BootloaderField Field(const std::vector<BootloaderVariable>& variables, const char* name) {
  const std::string* value = FindVariable(variables, name);
  if (!value || value->empty()) return Unknown();
  return {ShownText(*value), false};
}

// yes/no (true/false, 1/0 as some write it); nothing for any other value
int YesOrNo(const std::vector<BootloaderVariable>& variables, const char* name) {
  const std::string* value = FindVariable(variables, name);
  if (!value) return -1;
  std::string lower;
  for (char c : *value) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  if (lower == "yes" || lower == "true" || lower == "1") return 1;
  if (lower == "no" || lower == "false" || lower == "0") return 0;
  return -1;
}

}  // namespace

BootloaderLock LockFromVariables(const std::vector<BootloaderVariable>& variables) {
  const int unlocked = YesOrNo(variables, "unlocked");
  if (unlocked >= 0) return unlocked ? BootloaderLock::Unlocked : BootloaderLock::Locked;
  const int secure = YesOrNo(variables, "secure");
  if (secure >= 0) return secure ? BootloaderLock::Locked : BootloaderLock::Unlocked;
  return BootloaderLock::Unknown;
}

BootloaderFacts FactsFromVariables(const std::vector<BootloaderVariable>& variables) {
  BootloaderFacts facts;
  const BootloaderField serial = Field(variables, "serialno");
  const BootloaderField product = Field(variables, "product");
  if (!serial.unknown) facts.serial = serial.text;
  if (serial.unknown) facts.model = product;
  else facts.model = {product.text + L"(" + serial.text + L")", false};
  facts.bootloader = Field(variables, "version-bootloader");
  facts.maker = facts.root = facts.android = facts.kernel = Unknown();
  facts.cid = Field(variables, "cid");
  facts.radio = Field(variables, "version-baseband");
  facts.lock = LockFromVariables(variables);
  switch (facts.lock) {
    case BootloaderLock::Unlocked:
      facts.lockText = L"未锁定";
      facts.status = L"手机处于引导程序（fastboot）模式：引导程序已解锁";
      break;
    case BootloaderLock::Locked:
      facts.lockText = L"已锁定";
      facts.status = L"手机处于引导程序（fastboot）模式：引导程序已锁定";
      break;
    case BootloaderLock::Unknown:
      facts.lockText = kBootloaderUnknownText;
      facts.status = L"手机处于引导程序（fastboot）模式：引导程序没有说明是否已解锁";
      break;
  }
  return facts;
}
