// A phone's bootloader on the network ("tcp:HOST[:PORT]"), reached through
// Winsock.
#pragma once

#include <memory>
#include <string>

#include "bootloader/bootloader_address.h"
#include "bootloader/fastboot_transport.h"

// How long the connection and the handshake may take together.
constexpr int kTcpConnectLimitMs = 5000;

// Connects to the bootloader and exchanges the handshake, within limitMs in
// all. Nothing, with the user's sentence in `reason`, when the host is not
// found, refuses, does not answer in time, or answers as no bootloader.
std::unique_ptr<FastbootTransport> ConnectTcpBootloader(const BootloaderAddress& address, int limitMs,
                                                        std::wstring& reason);
