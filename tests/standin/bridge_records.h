// The records of the real bridge (tests/bridge_records): what adb.exe printed
// for a command line in a state of its server and of the phones, and how an
// answer is held to one.
#pragma once

#include <string>
#include <vector>

struct BridgeRecord {
  std::string name;
  std::vector<std::string> args;  // adb's arguments
  std::string serial;             // ANDROID_SERIAL; empty when it was not set
  std::string out, err;           // the bytes on stdout and on stderr
  int exitCode = 0;
};

// A folder of records: one state.
struct RecordFolder {
  std::string name;
  std::string mode;    // the stand-in's QELVO_STANDIN for it
  std::string server;  // the server before each record: "none", "running" or another version's number
  std::vector<BridgeRecord> records;
};

// The folders under root that hold a state file, by name; none when root is missing.
std::vector<std::string> RecordFolderNames(const std::string& root);
// Throws std::runtime_error, naming the file, when a record or the state file is malformed.
RecordFolder ReadRecordFolder(const std::string& root, const std::string& name);

// The text with the figures of each transfer's sum blanked: "2.3 MB/s (12345
// bytes in 0.005s)" becomes "_ MB/s (_ bytes in _s)". (The stand-in's pictures
// are the emulated phone's, but a home screen drawn by the Windows build may
// differ from the Linux build's in a pixel's rounding, and so in its size.)
std::string WithoutTransferFigures(const std::string& text);

// How got differs from want, a line each: "  " in both, "- " only in want,
// "+ " only in got; a byte outside printable ASCII written as \r, \n, \t or \xNN.
std::string LineDifference(const std::string& want, const std::string& got);
