#include "app/chosen_phone_win.h"

#include "app/form_controls_win.h"
#include "app/main_window_win.h"
#include "commands/command_runner_win.h"
#include "commands/quitting_win.h"
#include "phone/device_list.h"
#include "phone/phone_choice_win.h"

bool RunForChosenPhone(const std::wstring& commandLine, int stepCode) {
  if (!CommandRunner(commandLine, mainForm.编辑框_反馈, mainForm.标签反馈, stepCode) || Quitting()) return false;
  if (!SaysPhoneNotFound(GetControlText(mainForm.编辑框_反馈), ChosenPhone())) return true;
  ChoosePhone(L"");
  return CommandRunner(commandLine, mainForm.编辑框_反馈, mainForm.标签反馈, stepCode) && !Quitting();
}
