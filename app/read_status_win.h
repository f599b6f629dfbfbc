// The status line after a read: why nothing could be read, or that the root
// check ran into the time limit; after a good read, the usual text again.
#pragma once

#include <string>
#include <vector>

// `outputs` are what the read's commands printed; `rootEndedAtLimit` tells
// whether the root check was ended at the time limit.
void ShowReadStatus(const std::vector<std::wstring>& outputs, bool rootEndedAtLimit);

// Whether the read found nothing: every field shows "未知".
bool AllFieldsUnknown();
