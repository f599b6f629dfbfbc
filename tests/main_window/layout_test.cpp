#include "app/main_window_layout.h"
#include "app/model_field.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(MenuPopupOrigin, OpensLeftOfAndBelowTheCursorAtTheWindowsScale) {
  struct Case {
    int dpi, x, y;
  };
  for (const Case& c : {Case{96, 425, 430}, Case{120, 406, 438}, Case{144, 387, 445}, Case{192, 350, 460}}) {
    const Point p = MenuPopupOrigin({500, 400}, DisplayScale{c.dpi});
    EXPECT_EQ(p.x, c.x) << c.dpi;
    EXPECT_EQ(p.y, c.y) << c.dpi;
  }
}

// The window is whole on its monitor: a work area too small for it at the
// monitor's scale gets the largest scale that fits (never below 100%).
TEST(FittingScale, TheMonitorsScaleOrTheLargestThatFits) {
  struct Case {
    int dpi, workWidth, workHeight, expected;
  };
  const Case cases[] = {
      {96, 1366, 728, 96},    {120, 1366, 728, 119},  {144, 1366, 728, 119}, {192, 1366, 728, 119},
      {192, 1920, 1040, 170}, {192, 3840, 2120, 192}, {144, 1920, 1040, 144}, {144, 900, 1200, 129},
      {120, 640, 480, 96},    {192, 640, 480, 96},
  };
  for (const Case& c : cases) {
    const DisplayScale scale = FittingScale(DisplayScale{c.dpi}, c.workWidth, c.workHeight);
    EXPECT_EQ(scale.dpi, c.expected) << c.dpi << " on " << c.workWidth << "x" << c.workHeight;
    if (c.expected > 96) {
      EXPECT_LE(scale.Px(kMainWindowWidth), c.workWidth);
      EXPECT_LE(scale.Px(kMainWindowHeight), c.workHeight);
    }
  }
}

TEST(MainWindowControls, NamesAreUniqueAndContainersComeFirst) {
  std::set<std::string> names;
  std::set<int> created;
  for (const ControlSpec& c : MainWindowControls()) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    if (c.parent) {
      EXPECT_TRUE(created.count(c.parent)) << c.name;
    }
    created.insert(c.id);
  }
  EXPECT_EQ(names.size(), 35u);
}

// What Ctrl+C puts on the clipboard: the eight fields in the window's order.
TEST(FieldsAsText, OneCaptionValueLineEachInTheWindowsOrder) {
  std::vector<std::wstring> captions, values;
  std::vector<int> fieldIds;
  for (const ControlSpec& c : MainWindowControls())
    if (IsFieldControl(c.id)) fieldIds.push_back(c.id);
  ASSERT_EQ(fieldIds.size(), 16u);
  for (const ControlSpec& c : MainWindowControls())
    if (c.id >= kCaptionModel && c.id <= kCaptionRadio) captions.push_back(c.text);
  EXPECT_EQ(captions.front(), L"手机型号:");
  EXPECT_EQ(captions.back(), L"RADIO:");
  values = {L"Pixel 7(emulator-5554)", L"unknown", L"Google", L"否", L"14", L"6.1.0", L"未知", L"g5300"};
  EXPECT_EQ(FieldsAsText(captions, values),
            L"手机型号: Pixel 7(emulator-5554)\r\nbootloader: unknown\r\n厂商: Google\r\n是否ROOT: 否\r\n"
            L"安卓版本: 14\r\n内部版本: 6.1.0\r\nCID: 未知\r\nRADIO: g5300\r\n");
  EXPECT_FALSE(IsFieldControl(kReadInfoButton));
  EXPECT_FALSE(IsFieldControl(kLine1));
}

TEST(SplitModelField, ModelAndTheSerialInTheLastBrackets) {
  struct Case {
    std::wstring text, model, serial;
  };
  for (const Case& c : std::vector<Case>{
           {L"测试手机 X1(emulator-5554)", L"测试手机 X1", L"emulator-5554"},
           {L"Phone (Pro)(R58N12)", L"Phone (Pro)", L"R58N12"},
           {L"未知(emulator-5554)", L"未知", L"emulator-5554"},
           {L"未知", L"未知", L""},
           {L"Phone (Pro)", L"Phone ", L"Pro"},
           {L"", L"", L""},
           {L"x)", L"x)", L""},
       }) {
    const ModelAndSerial parts = SplitModelField(c.text);
    EXPECT_EQ(parts.model, c.model);
    EXPECT_EQ(parts.serial, c.serial);
  }
}
