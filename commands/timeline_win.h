// A timeline of the commands for measuring where a read's time goes: when
// QELVO_TIMELINE names a file, each moment of each command (its run begun, the
// interpreter started, the first output, the child's end, the pipe drained,
// the feedback handled, the run ended) is written there as a line
// "WALL_US CPU_US EVENT STEP": microseconds since the first line, and the
// program's processor time in microseconds. Without it, nothing is written.
#pragma once

#include <cstdio>

void NoteTimeline(const char* event, int stepCode);

// Opens the timeline file for appending, with a handle that no child inherits
// (the commands' children are started with inheritable handles). Null when it
// cannot be opened.
std::FILE* OpenTimelineFile(const wchar_t* path);
