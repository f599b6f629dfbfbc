#include "app/other_bridge_win.h"

#include "commands/bridge_server_win.h"
#include "commands/command_runner_win.h"
#include "phone/other_bridge.h"

// Its program tells whose it is; where the system does not name the owner of
// the port (Wine), a version other than this program's bridge's does. A
// listener that answers no version is no bridge that a read ends.
std::wstring OtherProgramsBridge() {
  const std::optional<PortListener> listener = ListenerOnLoopbackPort(kBridgeServerPort);
  if (!listener) return L"";
  const bool ownerKnown = listener->processId != 0;
  const bool ownProgram = ownerKnown && IsSameProgramPath(listener->imagePath, BridgeFolder() + L"adb.exe");
  // (this program's own server needs no asking)
  if (ownProgram) return L"";
  const int version = AskServerVersion(kBridgeServerPort).value_or(0);
  if (!IsOtherProgramsBridge(ownerKnown, ownProgram, version)) return L"";
  return OtherBridgeSentence(listener->imagePath, listener->processId, version);
}
