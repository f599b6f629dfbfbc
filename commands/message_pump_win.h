// Dispatching this thread's waiting messages while the device side works, so
// that the window stays responsive.
#pragma once

#include <windows.h>

#include <functional>

// What the window's owner does with a message before it is dispatched (its
// keyboard shortcuts): true when the message is handled and is not dispatched.
// Every pump of this file and the program's message loop ask it, so a shortcut
// works also while a command runs.
using MessageHook = bool (*)(MSG& msg);
void SetMessageHook(MessageHook hook);
bool HookHandles(MSG& msg);

// Dispatches every message already waiting in this thread's queue. A WM_QUIT
// found there starts the program's end and is posted again for the message loop.
void ProcessPendingEvents();

// Waits at least `milliseconds` while dispatching messages; sleeps between them.
void WaitPumping(int milliseconds);

// How deeply this thread is inside ProcessPendingEvents (0 outside): tells a
// request made from a dispatched message from one made directly.
int DispatchDepth();

// Whether this thread has windows whose messages must keep flowing.
bool ThreadHasWindows();

// Runs `work` so that this thread's windows stay responsive: a thread with
// windows hands it to a thread of its own and dispatches its messages until it
// has ended; any other thread (or one that cannot make a thread) runs it itself.
void RunOffThisThread(const std::function<void()>& work);
