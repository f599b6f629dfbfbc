// The lines that the bridge's client prints about its own server, in between a
// command's answer: they are never a value and never a phone.
#pragma once

#include <string>

// A line (without its line end) that only tells of the bridge's server:
// "* daemon not running; starting now at tcp:5037", "* daemon started
// successfully", "adb server version (41) doesn't match this client (40);
// killing...", "adb server is out of date.  killing...".
bool IsBridgeNote(const std::wstring& line);

// The output without the bridge's notes (their whole lines, line ends included).
std::wstring WithoutBridgeNotes(const std::wstring& output);
