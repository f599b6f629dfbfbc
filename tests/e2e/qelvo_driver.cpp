// Command-line driver of the running program, for scripts:
//   qelvo_driver wait           waits for the main window (up to 60 s)
//   qelvo_driver read           clicks "读取信息" and waits until the read is over
//   qelvo_driver rect           prints the main window's screen rectangle: x y width height
//   qelvo_driver close          closes the main window
// Exit code 0 on success, 1 on time-out or when there is no window.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "tests/e2e/driver_win.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HWND main = driver::WaitForMainWindow(60000);
  if (!main) return 1;
  const char* verb = argv[1];
  if (!strcmp(verb, "wait")) return 0;
  if (!strcmp(verb, "read")) return driver::ReadInfo(main, 300000) ? 0 : 1;
  if (!strcmp(verb, "rect")) {
    RECT r;
    GetWindowRect(main, &r);
    printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
  }
  if (!strcmp(verb, "close")) {
    PostMessageW(main, WM_CLOSE, 0, 0);
    return 0;
  }
  return 2;
}
