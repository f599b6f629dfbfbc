#include "phone/read_diagnosis.h"

const wchar_t kRootCheckTimedOutText[] =
    L"检查 ROOT 超时：手机上可能正在显示授权提示，请在手机上允许或拒绝后再读取";

namespace {

bool Has(const std::wstring& text, const wchar_t* words) { return text.find(words) != std::wstring::npos; }

}  // namespace

NotReadyReason JudgeNotReady(const std::vector<std::wstring>& outputs) {
  // the most telling answer wins: a phone that is there but not ready says
  // more than the commands that found none
  bool unauthorized = false, offline = false, none = false, bridge = false;
  for (const std::wstring& out : outputs) {
    unauthorized |= Has(out, L"unauthorized");
    offline |= Has(out, L"device offline") || Has(out, L"device still connecting");
    none |= Has(out, L"no devices/emulators found") || Has(out, L"no devices found") ||
            Has(out, L"device not found");
    // (a kill-server that finds no server prints "cannot connect to daemon at
    // tcp:5037: ..." without "error:", and that is no failure)
    bridge |= Has(out, L"error: cannot connect to daemon") || Has(out, L"could not start server") ||
              Has(out, L"failed to start daemon") || Has(out, L"could not be started") ||
              Has(out, L"could not be made") || Has(out, L"不是内部或外部命令") ||
              Has(out, L"is not recognized as an internal or external command");
  }
  if (unauthorized) return NotReadyReason::Unauthorized;
  if (offline) return NotReadyReason::Offline;
  if (bridge) return NotReadyReason::BridgeFailed;
  if (none) return NotReadyReason::NoPhone;
  return NotReadyReason::None;
}

const wchar_t* NotReadySentence(NotReadyReason reason) {
  switch (reason) {
    case NotReadyReason::NoPhone:
      return L"未检测到手机：请连接手机并在开发者选项中打开 USB 调试";
    case NotReadyReason::Unauthorized:
      return L"手机未授权：请在手机上允许 USB 调试的提示，然后重新读取";
    case NotReadyReason::Offline:
      return L"手机处于离线状态：请重新插拔数据线，然后重新读取";
    case NotReadyReason::BridgeFailed:
      return L"调试桥无法启动：请关闭其他手机助手软件，然后重新读取";
    case NotReadyReason::None:
      break;
  }
  return nullptr;
}
