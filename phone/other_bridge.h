// Another program's bridge: a server on the bridge's port that another
// program started (a development kit's, another phone tool's). A read ends
// whatever server holds the port, and the user is told whose it was.
#pragma once

#include <string>

// Whether two program paths name the same file (Windows paths: letter case
// does not count).
bool IsSameProgramPath(const std::wstring& a, const std::wstring& b);

// The server version of the bridge this program brings: a server of another
// version is never this program's.
constexpr int kOwnBridgeServerVersion = 40;

// Whether the listener on the bridge's port is another program's bridge, one
// that a read or the start ends: it answers as a bridge's server (its version
// above 0; a listener that answers none is no bridge, whoever owns it), and it
// is not this program's: by its program where the owner of the port is known,
// else by its version.
bool IsOtherProgramsBridge(bool ownerKnown, bool ownProgram, int version);

// The status line's sentence after the start or a read ended another
// program's bridge: its version when known (above 0), and its program's path (or its
// process id when the path could not be read; neither when the owner of the
// port is not known).
std::wstring OtherBridgeSentence(const std::wstring& programPath, unsigned long processId, int version);
