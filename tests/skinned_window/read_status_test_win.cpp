// The status line after a read: a sentence that says why nothing could be
// read, and the usual text back after a good read.
#include <gtest/gtest.h>

#include "app/main_window_win.h"
#include "app/read_status_win.h"
#include "app/skin_setup_win.h"
#include "phone/read_diagnosis.h"
#include "phone/usb_diagnosis.h"
#include "started_program_win.h"

namespace {

std::wstring StatusText() {
  const SkinWindow& record = MainRecord();
  return record.items[size_t(record.statusIndex - 1)].text;
}

void SetFields(const wchar_t* text) {
  for (int id = kValueModel; id <= kValueRadio; ++id) SetWindowTextW(FormControl(ControlId(id)), text);
}

TEST(ReadStatus, SaysWhyNothingWasReadAndGoesBackAfterAGoodRead) {
  ASSERT_NE(StartedMainWindow(), nullptr);
  SetFields(L"未知");
  ShowReadStatus({L"", L"error: device unauthorized.\r\nOtherwise check for a confirmation dialog on your device.\r\n"},
                 false);
  EXPECT_EQ(StatusText(), NotReadySentence(NotReadyReason::Unauthorized));
  // no phone listed: what the USB ports hold says why (Wine has no phone there)
  ShowReadStatus({L"error: no devices/emulators found\r\n"}, false);
  EXPECT_EQ(StatusText(), UsbFindingSentence(UsbFinding::NothingOfAPhone));
  // why nothing was read comes before another program's bridge
  ShowReadStatus({L"error: no devices/emulators found\r\n"}, false, L"", L"已结束另一个程序的调试桥");
  EXPECT_EQ(StatusText(), UsbFindingSentence(UsbFinding::NothingOfAPhone));

  // a field with a value: the phone was there, whatever else failed
  SetWindowTextW(mainForm.手机型号, L"X1");
  ShowReadStatus({L"error: device offline\r\n"}, false);
  EXPECT_EQ(StatusText(), kStatusLine);
  ShowReadStatus({L"X1\r\n", L""}, true);
  EXPECT_EQ(StatusText(), kRootCheckTimedOutText);
  ShowReadStatus({L"X1\r\n"}, false, L"", L"已结束另一个程序的调试桥");
  EXPECT_EQ(StatusText(), L"已结束另一个程序的调试桥");
  ShowReadStatus({L"X1\r\n"}, false);
  EXPECT_EQ(StatusText(), kStatusLine);
  SetFields(L"");
}

}  // namespace
