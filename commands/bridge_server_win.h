// The program that listens on the bridge's port, and the version of the
// server it runs: before a read ends whatever server holds the port, it can
// tell whether that server was another program's.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The port of the bridge's server.
constexpr unsigned short kBridgeServerPort = 5037;

struct PortListener {
  DWORD processId = 0;
  std::wstring imagePath;  // empty when the process could not be asked
};

// The process listening on 127.0.0.1 (or every address) at the port; nothing
// when none does or the table could not be read.
std::optional<PortListener> ListenerOnLoopbackPort(unsigned short port);

// Asks the server on 127.0.0.1 at the port for its version ("host:version");
// nothing when it does not answer as a bridge's server within about a second.
std::optional<int> AskServerVersion(unsigned short port);
