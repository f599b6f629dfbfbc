// The local time as text.
#pragma once

#include <string>

// The local time now, through a wsprintf format of six numbers: year, month,
// day, hour, minute, second ("%04u-%02u-%02u %02u:%02u:%02u").
std::wstring LocalTimeText(const wchar_t* format);
