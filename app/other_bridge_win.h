// Another program's bridge on the bridge's port (a development kit's adb,
// another phone tool's): the program's start and each read end whatever
// server holds the port, so they look first and tell the user whose it was.
#pragma once

#include <string>

// The status line's sentence for the server that holds the port now when it
// is another program's; empty when none is, or when it is this program's.
std::wstring OtherProgramsBridge();
