// The model field's text after a read, "MODEL(SERIAL)": its two parts.
#pragma once

#include <string>

struct ModelAndSerial {
  std::wstring model;
  std::wstring serial;  // empty when the text ends in no "(...)"
};

// "测试手机 X1(emulator-5554)" gives "测试手机 X1" and "emulator-5554"; the
// serial is what the last brackets hold, so a model with brackets of its own
// keeps them. A text without a serial is all model.
ModelAndSerial SplitModelField(const std::wstring& text);
