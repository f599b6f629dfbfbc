// The capture's chained command line and its temporary files.
#pragma once

#include <string>

extern const wchar_t kCaptureProgressText[];  // "正在截图....."
extern const wchar_t kPulledPngName[];        // "vadu72.dat"
extern const wchar_t kConvertedJpegName[];    // "qzv.dat"

// A path as one argument of a cmd.exe line: quoted when it holds a blank or a
// character that cmd.exe would take as its own.
std::wstring CommandArgument(const std::wstring& path);

// The whole capture line: push the screen tool from the system folder (ends in
// a backslash), run it on the phone and pull its picture into `pulledPng`.
std::wstring CaptureCommandLine(const std::wstring& systemFolder, const std::wstring& pulledPng);
