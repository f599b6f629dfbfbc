// The main window's form: size, place, colours and every control with its
// position, size, texts and looks. Plain data that the window is built from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/display_scale.h"

constexpr int kMainWindowX = 50;
constexpr int kMainWindowY = 50;
constexpr int kMainWindowWidth = 666;
constexpr int kMainWindowHeight = 586;
constexpr uint32_t kMainWindowColor = 0x00F1EDE2;  // 0x00BBGGRR
constexpr uint32_t kCaptionLabelColor = 0x00C06000;
constexpr uint32_t kValueLabelColor = 0x00008000;
constexpr uint32_t kSeparatorColor = 0x00D5C8A8;
constexpr uint32_t kUnknownColor = 0x000000FF;  // red
extern const wchar_t kMainWindowTitle[];
extern const wchar_t kNoticeTitle[];  // "提示", the title of the window's notice boxes

enum class ControlKind {
  PushButton,
  GroupBox,
  DrawingPanel,
  EditBox,
  Label,
  Line,
  ComboBox,
};

enum class LabelFont {
  Default,     // the system's default GUI font
  Caption14,   // "宋体", 14 pixels
  Value12,     // "宋体", 12 pixels
};

// Identifies each control; the comments give the control's name on the form.
enum ControlId : int {
  kReadInfoButton = 1001,   // 按钮_读取信息
  kSaveScreenButton,        // 按钮_屏幕截图
  kRefreshScreenButton,     // 按钮_刷新屏幕
  kMenuButton,              // 按钮1
  kGroupBox,                // 分组框1
  kDrawingPanel,            // 画板1
  kFeedbackEdit,            // 编辑框_反馈
  kFeedbackLabel,           // 标签反馈
  kCaptionModel,            // 标签1
  kCaptionBootloader,       // 标签5
  kCaptionMaker,            // 标签4
  kCaptionRoot,             // 标签3
  kCaptionAndroid,          // 标签6
  kCaptionKernel,           // 标签7
  kCaptionCid,              // 标签9
  kCaptionRadio,            // 标签10
  kValueModel,              // 手机型号
  kValueBootloader,         // bootloader
  kValueMaker,              // 厂商
  kValueRoot,               // 是否ROOT
  kValueAndroid,            // Android版本
  kValueKernel,             // 内部版本
  kValueCid,                // CID
  kValueRadio,              // RADIO
  kLine1, kLine2, kLine3, kLine4, kLine5, kLine7, kLine8, kLine11,  // 外形框1 … 外形框11
  kLine9,                   // 外形框9, inside 外形框8
  kSkinCaption,             // 标签2
  kSkinCombo,               // 组合框_皮肤设置
  kAutoRefreshItem = 2001,  // menu item "自动刷新"
  kCopyAllItem,             // "复制全部信息": the fields' right-click menu and Ctrl+C
  kMoreFactsItem,           // "更多信息…": the window of more facts
  kSaveReportItem,          // "保存报告…": the device report
  kWirelessConnectItem,     // "无线连接…": the read button's right-click menu
  kSwitchToWirelessItem,    // "切换到无线"
  kForgetWirelessItem,      // "忘记无线手机"
  kAllPhonesItem,           // "所有手机…": the window of all phones
  kRebootToSystemItem,      // "重启进入系统": the fields' menu, after a read of a bootloader
  kAutoReadItem,            // "插入手机时自动读取": the read button's right-click menu
};

struct ControlSpec {
  ControlId id;
  const char* name;  // the control's name on the form (UTF-8)
  ControlKind kind;
  int parent;        // 0: the main window; else the id of the containing control
  int x, y, width, height;
  std::wstring text;
  bool visible;
  LabelFont font;
  uint32_t textColor;
};

// Every control, in creation order (a container before what it holds).
const std::vector<ControlSpec>& MainWindowControls();
const ControlSpec* FindControlSpec(ControlId id);

// The combo box's items, item 0 selected at start.
const std::vector<std::wstring>& SkinComboItems();

// The hidden menu and its one item.
extern const wchar_t kHiddenMenuTitle[];
extern const wchar_t kAutoRefreshItemText[];
extern const wchar_t kCopyAllItemText[];  // "复制全部信息"
extern const wchar_t kMoreFactsItemText[];  // "更多信息…"
extern const wchar_t kSaveReportItemText[];  // "保存报告…"
extern const wchar_t kWirelessConnectItemText[];  // "无线连接…"
extern const wchar_t kSwitchToWirelessItemText[];  // "切换到无线"
extern const wchar_t kForgetWirelessItemText[];  // "忘记无线手机"
extern const wchar_t kAllPhonesItemText[];  // "所有手机…"
extern const wchar_t kRebootToSystemItemText[];  // "重启进入系统"
extern const wchar_t kAutoReadItemText[];  // "插入手机时自动读取"

// Whether a control is one of the eight fields: a caption or its value.
bool IsFieldControl(int id);

// The eight fields as text, one "caption value" line each in the window's
// order, from the captions as the window shows them ("手机型号:") and the
// values in the same order.
std::wstring FieldsAsText(const std::vector<std::wstring>& captions, const std::vector<std::wstring>& values);

// The scale that the window is laid out at on a monitor of `wanted` whose
// work area is that large: `wanted`, or where the whole window would not fit
// (200% on a 1366 x 768 screen) the largest scale at which it does; never
// below 100%.
DisplayScale FittingScale(DisplayScale wanted, int workWidth, int workHeight);

// Where the pop-up menu of the ▼ button opens for a cursor at (x, y), in a
// window laid out at `scale`.
struct Point {
  int x, y;
};
Point MenuPopupOrigin(Point cursor, DisplayScale scale = {});
