// The message that tells a label that a command has ended: the runner sends
// it, the label raises its feedback event with wParam (the step code) and
// lParam, and the handler's result becomes the message's result.
#pragma once

#include <windows.h>

constexpr UINT kFeedbackMessage = 32885;
