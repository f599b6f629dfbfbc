#include "screen/pulled_file.h"

bool PulledFileTooLarge(uint64_t bytes) { return bytes > kMaxPulledPngBytes; }
