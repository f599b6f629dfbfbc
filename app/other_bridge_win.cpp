#include "app/other_bridge_win.h"

#include "commands/bridge_server_win.h"
#include "commands/command_runner_win.h"
#include "phone/other_bridge.h"

// Its program tells whose it is; where the system does not name the owner of
// the port (Wine), a version other than this program's bridge's does.
std::wstring OtherProgramsBridge() {
  const std::optional<PortListener> listener = ListenerOnLoopbackPort(kBridgeServerPort);
  if (!listener) return L"";
  const bool ownerKnown = listener->processId != 0;
  if (ownerKnown && IsSameProgramPath(listener->imagePath, BridgeFolder() + L"adb.exe")) return L"";
  const int version = AskServerVersion(kBridgeServerPort).value_or(0);
  if (!ownerKnown && (version == 0 || version == kOwnBridgeServerVersion)) return L"";
  return OtherBridgeSentence(listener->imagePath, listener->processId, version);
}
