#include "screen/screen_capture_win.h"

#include <atomic>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "commands/command_runner_win.h"
#include "commands/message_pump_win.h"
#include "commands/quitting_win.h"
#include "common/scoped_win.h"
#include "phone/phone_query.h"
#include "picture/jpeg_converter.h"
#include "picture/picture_files.h"
#include "picture/picture_scale.h"
#include "screen/capture_command.h"
#include "screen/pulled_file.h"
#include "screen/pulled_file_win.h"
#include "screen/screen_store.h"

namespace {

constexpr int kScreenJpegQuality = 80;
constexpr int kScreenJpegSmoothing = 10;

// The temporary files live in the user's temporary folder: a fixed drive
// letter does not exist on most computers.
std::wstring TempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  std::wstring path(folder, n <= MAX_PATH ? n : 0);
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + name;
}

// The capture in progress and what it has prepared (a capture holds the
// runner, so one at a time).
struct CaptureState {
  bool ready = false;            // `prepared` belongs to the current pull
  PreparedScreen prepared;
  bool jpegPending = false;      // a screen was decoded and shown: its JPEG is due
  std::vector<uint8_t> shownPngBytes;  // the pulled file of the picture that the panel shows
  std::vector<uint8_t> piece;          // a piece of the file just pulled, while it is compared
};
CaptureState capture;
std::atomic<unsigned> decodedScreens{0};

void Prepare(SIZE panelSize) {
  PreparedScreen p;
  const std::wstring path = TempFile(kPulledPngName);
  std::vector<uint8_t>& shown = capture.shownPngBytes;
  try {
    // a screen that did not change (the automatic refresh of a still phone)
    // costs no decoding, squeezing or JPEG: the panel keeps its picture
    if (LastCapturedScreen() && !shown.empty() && FileHoldsBytes(path, shown, capture.piece)) {
      p.unchanged = true;
    } else {
      p.screen = TakeSpareScreenBuffer();
      // the pulled file's bytes become those of the picture shown (its memory
      // is used again); a picture that cannot be shown leaves none to compare with
      const WholeFile read = ReadWholeFile(path, shown, PulledFileTooLarge);
      p.tooLarge = read == WholeFile::TooLarge;
      p.decoded = read == WholeFile::Read && DecodePngBytes(shown, p.screen, &p.tooLarge);
      if (!p.decoded) shown.clear();
      if (p.decoded) p.panel = ScalePicture(p.screen, panelSize.cx, panelSize.cy);
    }
  } catch (const std::bad_alloc&) {
    // this runs on the refresh's worker or a helper thread: memory that cannot
    // be had is a picture too large, never the program's end
    p = PreparedScreen();
    p.tooLarge = true;
    shown.clear();
  }
  capture.prepared = std::move(p);
  capture.ready = true;
}

// A screen pulled for a report of its own (the window of all phones).
const wchar_t kReportPngName[] = L"vadu72-phone.dat";

void DeleteCaptureFiles() {
  DeleteFileW(TempFile(kPulledPngName).c_str());
  DeleteFileW(TempFile(kConvertedJpegName).c_str());
}

}  // namespace

bool PullScreen(const std::wstring& phone, HWND outputBox, HWND feedbackLabel, SIZE panelSize) {
  DeleteCaptureFiles();
  capture.ready = false;
  capture.prepared = PreparedScreen();
  capture.jpegPending = false;
  return CommandRunner(CaptureCommandLine(BridgeFolder(), TempFile(kPulledPngName)), phone, outputBox, feedbackLabel,
                       kCaptureStepCode, [panelSize] { RunOffThisThread([panelSize] { Prepare(panelSize); }); });
}

bool CapturePhoneScreen(const std::wstring& phone, HWND outputBox, HWND feedbackLabel, int stepCode,
                        CheckedPng& screen) {
  screen = CheckedPng();
  const std::wstring path = TempFile(kReportPngName);
  DeleteFileW(path.c_str());
  if (!CommandRunner(CaptureCommandLine(BridgeFolder(), path), phone, outputBox, feedbackLabel, stepCode))
    return false;
  bool checked = false;
  // the window goes on while the picture is checked: many phones' pictures
  // must not hold it for seconds
  RunOffThisThread([&] {
    try {
      std::vector<uint8_t> bytes;
      checked = ReadWholeFile(path, bytes, PulledFileTooLarge) == WholeFile::Read &&
                CheckPngBytes(std::move(bytes), screen);
    } catch (const std::bad_alloc&) {
      checked = false;  // a picture too large for the memory there is
      screen = CheckedPng();
    }
  });
  DeleteFileW(path.c_str());
  return checked && !Quitting();
}

unsigned DecodedScreens() { return decodedScreens; }

PreparedScreen TakePreparedScreen(SIZE panelSize) {
  if (!capture.ready) Prepare(panelSize);  // a completion that came without its pull
  capture.ready = false;
  capture.jpegPending = capture.prepared.decoded;
  if (capture.prepared.decoded) ++decodedScreens;
  return std::move(capture.prepared);
}

void FinishCapture() {
  if (capture.jpegPending && LastCapturedScreen()) {
    const BgrImage& screen = *LastCapturedScreen();
    RunOffThisThread([&screen] {
      ReplaceFileWith(
          TempFile(kConvertedJpegName),
          [&](std::FILE* out) { return EncodeJpeg(screen, out, kScreenJpegQuality, false, true, kScreenJpegSmoothing); },
          ScratchFileCommitSteps());
    });
  }
  capture.jpegPending = false;
  DeleteCaptureFiles();
}
