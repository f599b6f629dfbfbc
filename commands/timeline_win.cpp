#include "commands/timeline_win.h"

#include <windows.h>

#include <cstdio>
#include <mutex>

namespace {

struct Timeline {
  std::FILE* file = nullptr;
  LARGE_INTEGER start{}, frequency{};
  std::mutex lock;
};

Timeline& TheTimeline() {
  static Timeline* timeline = [] {
    auto* t = new Timeline;
    wchar_t path[MAX_PATH] = L"";
    if (GetEnvironmentVariableW(L"QELVO_TIMELINE", path, MAX_PATH) > 0) {
      t->file = _wfopen(path, L"ab");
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
  auto value = [](const FILETIME& f) { return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  return (value(kernel) + value(user)) / 10;
}

}  // namespace

void NoteTimeline(const char* event, int stepCode) {
  Timeline& t = TheTimeline();
  if (!t.file) return;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const unsigned long long wall =
      static_cast<unsigned long long>(now.QuadPart - t.start.QuadPart) * 1000000ull / t.frequency.QuadPart;
  std::lock_guard<std::mutex> hold(t.lock);
  std::fprintf(t.file, "%llu %llu %s %d\n", wall, ProcessorMicroseconds(), event, stepCode);
  std::fflush(t.file);
}
