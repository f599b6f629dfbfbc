/*
 * Maps the stored text to a kind and a zero-based item: "2" gives built-in item 1, while "4" or
 * "01" gives Nothing.
 */
#include "app/skin_choice.h"

const wchar_t kConfigSection[] = L"Qelvo手机信息查询工具";
const wchar_t kConfigKey[] = L"皮肤";

StoredSkin InterpretStoredSkin(const std::wstring& value) {
  if (value == L"1") return {StoredSkinKind::BuiltIn, 0};
  if (value == L"2") return {StoredSkinKind::BuiltIn, 1};
  if (value == L"3") return {StoredSkinKind::BuiltIn, 2};
  if (value.find(L":\\") != std::wstring::npos) return {StoredSkinKind::Picture, 0};
  return {StoredSkinKind::Nothing, 0};
}
