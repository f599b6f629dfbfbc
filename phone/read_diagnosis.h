// Why a read found no phone to read, judged from what the bridge printed, and
// the status line's sentence that says what to do.
#pragma once

#include <string>
#include <vector>

enum class NotReadyReason { None, NoPhone, Unauthorized, Offline, BridgeFailed };

// The reason behind a read whose fields all show "未知", from the outputs of
// its commands; None when they name no reason.
NotReadyReason JudgeNotReady(const std::vector<std::wstring>& outputs);

// The status line's sentence for a reason (nullptr for None).
const wchar_t* NotReadySentence(NotReadyReason reason);

// The status line's sentence when the root check was ended at the time limit.
extern const wchar_t kRootCheckTimedOutText[];
