// The status line after a read: why nothing could be read (for no phone at
// all, from what Windows sees on its USB ports), or that the root
// check ran into the time limit; after a good read, the usual text again.
#pragma once

#include <string>
#include <vector>

// `outputs` are what the read's commands printed; `rootEndedAtLimit` tells
// whether the root check was ended at the time limit; `wirelessProblem`, when
// not empty, that the remembered phone over Wi-Fi could not be reached, which
// the status line says before anything else; `otherBridge`, when not empty,
// that the read ended another program's bridge (after why nothing was read).
void ShowReadStatus(const std::vector<std::wstring>& outputs, bool rootEndedAtLimit,
                    const std::wstring& wirelessProblem = L"", const std::wstring& otherBridge = L"");

// Whether the read found nothing: every field shows "未知".
bool AllFieldsUnknown();
