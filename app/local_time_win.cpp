/*
 * Formats the current local clock time through a wsprintf pattern that callers supply.
 */
#include "app/local_time_win.h"

#include <windows.h>

std::wstring LocalTimeText(const wchar_t* format) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  wchar_t text[64];
  wsprintfW(text, format, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  return text;
}
