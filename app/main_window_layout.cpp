#include "app/main_window_layout.h"

const wchar_t kMainWindowTitle[] = L"Qelvo安卓手机信息查询工具V1.0";
const wchar_t kNoticeTitle[] = L"提示";
const wchar_t kHiddenMenuTitle[] = L"自动更新截图";
const wchar_t kAutoRefreshItemText[] = L"自动刷新";
const wchar_t kCopyAllItemText[] = L"复制全部信息";
const wchar_t kMoreFactsItemText[] = L"更多信息…";
const wchar_t kSaveReportItemText[] = L"保存报告…";
const wchar_t kWirelessConnectItemText[] = L"无线连接…";
const wchar_t kSwitchToWirelessItemText[] = L"切换到无线";
const wchar_t kForgetWirelessItemText[] = L"忘记无线手机";
const wchar_t kAllPhonesItemText[] = L"所有手机…";
const wchar_t kRebootToSystemItemText[] = L"重启进入系统";
const wchar_t kAutoReadItemText[] = L"插入手机时自动读取";

// Relies on the ids running without a gap from kCaptionModel (1009) to kValueRadio (1024), eight
// captions and then eight values. An id inserted between them would count as a field.
bool IsFieldControl(int id) { return id >= kCaptionModel && id <= kValueRadio; }

std::wstring FieldsAsText(const std::vector<std::wstring>& captions, const std::vector<std::wstring>& values) {
  std::wstring text;
  // Stops at the shorter list, so a caption without a value is left out. "CID:" with "X1" becomes
  // "CID: X1" and a line break.
  for (size_t i = 0; i < captions.size() && i < values.size(); ++i) {
    text += captions[i] + L" " + values[i];
    text += L"\r\n";
  }
  return text;
}

namespace {

ControlSpec Button(ControlId id, const char* name, int x, const wchar_t* text, int width = 72) {
  return {id, name, ControlKind::PushButton, 0, x, 515, width, 40, text, true, LabelFont::Default, 0};
}
ControlSpec Caption(ControlId id, const char* name, int y, int width, const wchar_t* text) {
  return {id, name, ControlKind::Label, 0, 16, y, width, 24, text, true, LabelFont::Caption14,
          kCaptionLabelColor};
}
// Starts empty. It begins at 109, past a caption's right edge at 16 + 80 = 96, and ends at 376,
// short of the group box at 392.
ControlSpec Value(ControlId id, const char* name, int y) {
  return {id, name, ControlKind::Label, 0, 109, y, 267, 24, L"", true, LabelFont::Value12,
          kValueLabelColor};
}
// The control is 8 high but paints one row in its middle, so y = 134 shows its line at 138.
ControlSpec Line(ControlId id, const char* name, int y) {
  return {id, name, ControlKind::Line, 0, 16, y, 348, 8, L"", true, LabelFont::Default, kSeparatorColor};
}

}  // namespace

const std::vector<ControlSpec>& MainWindowControls() {
  // A parent must come before its child, as with kGroupBox before kDrawingPanel and kLine8 before
  // kLine9. A child's x and y count from its parent's corner.
  static const std::vector<ControlSpec> controls = {
      Button(kReadInfoButton, "按钮_读取信息", 392, L"读取信息"),
      Button(kSaveScreenButton, "按钮_屏幕截图", 472, L"屏幕截图"),
      Button(kRefreshScreenButton, "按钮_刷新屏幕", 552, L"刷新屏幕"),
      Button(kMenuButton, "按钮1", 624, L"\u25BC", 16),
      {kGroupBox, "分组框1", ControlKind::GroupBox, 0, 392, 88, 264, 424, L"", true, LabelFont::Default, 0},
      {kDrawingPanel, "画板1", ControlKind::DrawingPanel, kGroupBox, 2, 9, 260, 412, L"", true,
       LabelFont::Default, 0},
      {kFeedbackEdit, "编辑框_反馈", ControlKind::EditBox, 0, 64, 24, 456, 56, L"", false,
       LabelFont::Default, 0},
      {kFeedbackLabel, "标签反馈", ControlKind::Label, 0, 568, 48, 40, 24, L"", false, LabelFont::Default,
       0},
      Caption(kCaptionModel, "标签1", 104, 64, L"手机型号:"),
      Caption(kCaptionBootloader, "标签5", 156, 80, L"bootloader:"),
      Caption(kCaptionMaker, "标签4", 208, 80, L"厂商:"),
      Caption(kCaptionRoot, "标签3", 260, 80, L"是否ROOT:"),
      Caption(kCaptionAndroid, "标签6", 312, 80, L"安卓版本:"),
      Caption(kCaptionKernel, "标签7", 364, 80, L"内部版本:"),
      Caption(kCaptionCid, "标签9", 416, 80, L"CID:"),
      Caption(kCaptionRadio, "标签10", 472, 80, L"RADIO:"),
      Value(kValueModel, "手机型号", 104),
      Value(kValueBootloader, "bootloader", 156),
      Value(kValueMaker, "厂商", 208),
      Value(kValueRoot, "是否ROOT", 260),
      Value(kValueAndroid, "Android版本", 312),
      Value(kValueKernel, "内部版本", 364),
      Value(kValueCid, "CID", 416),
      Value(kValueRadio, "RADIO", 472),
      Line(kLine1, "外形框1", 134),
      Line(kLine2, "外形框2", 186),
      Line(kLine3, "外形框3", 238),
      Line(kLine4, "外形框4", 290),
      Line(kLine5, "外形框5", 342),
      Line(kLine7, "外形框7", 398),
      Line(kLine8, "外形框8", 455),
      Line(kLine11, "外形框11", 512),
      {kLine9, "外形框9", ControlKind::Line, kLine8, 8, 8, 248, 8, L"", true, LabelFont::Default,
       kSeparatorColor},
      {kSkinCaption, "标签2", ControlKind::Label, 0, 16, 528, 24, 20, L"皮肤", true, LabelFont::Default,
       0x00000000},
      {kSkinCombo, "组合框_皮肤设置", ControlKind::ComboBox, 0, 48, 528, 88, 20, L"", true,
       LabelFont::Default, 0},
  };
  return controls;
}

// Gives null for an id without a table entry, such as the menu items from 2001 on. The pointer
// stays valid because the table does not change.
const ControlSpec* FindControlSpec(ControlId id) {
  for (const ControlSpec& c : MainWindowControls())
    if (c.id == id) return &c;
  return nullptr;
}

const std::vector<std::wstring>& SkinComboItems() {
  static const std::vector<std::wstring> items = {L"皮肤1", L"皮肤2", L"皮肤3", L"自定义皮肤"};
  return items;
}

DisplayScale FittingScale(DisplayScale wanted, int workWidth, int workHeight) {
  DisplayScale scale = wanted;
  while (scale.dpi > DisplayScale::kBaseDpi &&
         (scale.Px(kMainWindowWidth) > workWidth || scale.Px(kMainWindowHeight) > workHeight))
    --scale.dpi;
  return scale;
}

Point MenuPopupOrigin(Point cursor, DisplayScale scale) {
  return {cursor.x - scale.Px(75), cursor.y + scale.Px(30)};
}
