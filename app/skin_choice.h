// What a stored skin choice means.
#pragma once

#include <string>

enum class StoredSkinKind {
  BuiltIn,   // "1", "2" or "3": the combo box item and built-in picture
  Picture,   // a path with ":\": that picture file
  Nothing,   // anything else: built-in picture 1 stays
};

struct StoredSkin {
  StoredSkinKind kind;
  int item;  // 0, 1 or 2 for BuiltIn
};

// Compares exactly and case-sensitively.
StoredSkin InterpretStoredSkin(const std::wstring& value);

extern const wchar_t kConfigSection[];  // "Qelvo手机信息查询工具"
extern const wchar_t kConfigKey[];      // "皮肤"
