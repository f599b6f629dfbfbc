// "保存报告…": the eight fields, the more facts, the last screenshot, the
// read's time and the program in one file that the user picks (HTML, or
// plain text when the name ends in .txt).
#include <windows.h>

#include <string>
#include <vector>

#include "app/device_handlers_win.h"
#include "app/file_dialog_win.h"
#include "app/form_controls_win.h"
#include "app/local_time_win.h"
#include "app/main_window_layout.h"
#include "app/main_window_win.h"
#include "app/model_field.h"
#include "app/more_facts_win.h"
#include "report/device_report.h"
#include "screen/screen_store.h"

namespace {

const wchar_t kReportDialogTitle[] = L"Qelvo保存设备报告";
const wchar_t kReportProgram[] = L"Qelvo 手机信息查询工具 V1.0";
const wchar_t kNothingReadText[] = L"还没有读取过手机，请先读取信息。";
const wchar_t kReportFailedText[] = L"报告保存失败：";
const wchar_t kNoScreenText[] = L"本次读取没有截到屏幕";

// The date in the file's name: 20261213-165207.
std::wstring NameDate() { return LocalTimeText(L"%04u%02u%02u-%02u%02u%02u"); }

DeviceReport ReportOfLastRead() {
  DeviceReport report;
  for (int id = kCaptionModel; id <= kCaptionRadio; ++id) {
    std::wstring caption = GetControlText(FormControl(ControlId(id)));
    if (!caption.empty() && caption.back() == L':') caption.pop_back();
    const std::wstring value = GetControlText(FormControl(ControlId(kValueModel + (id - kCaptionModel))));
    report.fields.push_back({caption, value});
  }
  for (const MoreFact& fact : KeptMoreFacts()) report.facts.push_back({fact.caption, fact.value});
  // the screen of this read (or of a capture after it), never one from before
  report.screen = LastCaptureFailed() ? nullptr : LastCapturedScreen();
  if (!report.screen) report.noScreen = kNoScreenText;
  report.readTime = KeptReadTime();
  report.program = kReportProgram;
  return report;
}

}  // namespace

void OnSaveReportSelected() {
  if (KeptReadTime().empty()) {
    MessageBoxW(mainForm.window, kNothingReadText, kNoticeTitle, MB_OK | MB_ICONINFORMATION);
    return;
  }
  const ModelAndSerial phone = SplitModelField(GetControlText(mainForm.手机型号));
  const std::wstring name = ReportFileName(phone.model, phone.serial, NameDate());
  FileDialogRequest request;
  request.owner = mainForm.window;
  request.title = kReportDialogTitle;
  request.filter = L"网页报告 (*.html)\0*.html;*.htm\0文本报告 (*.txt)\0*.txt\0";
  request.fileName = name.c_str();
  request.defaultExtension = L"html";
  const std::wstring file = AskForFileToSave(request);
  if (file.empty()) return;
  // what is written is what is shown now (a capture may have come meanwhile)
  std::string why;
  if (!WriteReport(std::filesystem::path(file), ReportOfLastRead(), &why))
    ShowSaveFailed(mainForm.window, kReportFailedText, why);
}
