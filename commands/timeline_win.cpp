/*
 * Appends timing lines to the file that QELVO_TIMELINE names. The first NoteTimeline call builds
 * one shared state, opening the file and taking the start time, and later calls measure from
 * there. A null file turns each later call into an early return.
 */
#include "commands/timeline_win.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <mutex>

namespace {

struct Timeline {
  std::FILE* file = nullptr;
  LARGE_INTEGER start{}, frequency{};
  std::mutex lock;
};

// Built once even when threads race here, and never deleted, so threads still noting events during
// exit find a live lock.
Timeline& TheTimeline() {
  static Timeline* timeline = [] {
    auto* t = new Timeline;
    wchar_t path[MAX_PATH] = L"";
    if (GetEnvironmentVariableW(L"QELVO_TIMELINE", path, MAX_PATH) > 0) {
      t->file = OpenTimelineFile(path);
      QueryPerformanceFrequency(&t->frequency);
      QueryPerformanceCounter(&t->start);
    }
    return t;
  }();
  return *timeline;
}

unsigned long long ProcessorMicroseconds() {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
  // FILETIME counts 100 ns units in two 32-bit halves; dividing the sum by 10 gives microseconds,
  // so 156250 units become 15625.
  auto value = [](const FILETIME& f) { return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  return (value(kernel) + value(user)) / 10;
}

}  // namespace

std::FILE* OpenTimelineFile(const wchar_t* path) {
  // CreateFileW without security attributes: the handle is not inheritable
  HANDLE handle = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  // From here the descriptor owns the handle, so a later failure calls _close alone; CloseHandle
  // as well would close it twice.
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_APPEND | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "ab");
  if (!file) _close(fd);
  return file;
}

void NoteTimeline(const char* event, int stepCode) {
  Timeline& t = TheTimeline();
  if (!t.file) return;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // Multiplied before dividing to keep fractions of a second: 25000 ticks at 10 MHz give 2500.
  const unsigned long long wall =
      static_cast<unsigned long long>(now.QuadPart - t.start.QuadPart) * 1000000ull / t.frequency.QuadPart;
  std::lock_guard<std::mutex> hold(t.lock);
  std::fprintf(t.file, "%llu %llu %s %d\n", wall, ProcessorMicroseconds(), event, stepCode);
  std::fflush(t.file);
}
