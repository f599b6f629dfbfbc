// Each file is pulled in by the assembler (.incbin); its path comes from the
// build as QELVO_FILE_<name> (the build stops when a file is missing).
#include "data/builtin_data.h"

#define QELVO_STR2(x) #x
// Two steps, because # does not expand its argument: QELVO_STR expands the macro first, then
// QELVO_STR2 quotes the result.
#define QELVO_STR(x) QELVO_STR2(x)
// The label needs the prefix the compiler puts before C names (an underscore on some targets), or
// the extern declarations would not link to it.
#define QELVO_SYM(name) QELVO_STR(__USER_LABEL_PREFIX__) #name

#ifdef _WIN32
#define QELVO_RODATA ".section .rdata,\"dr\"\n"
#else
#define QELVO_RODATA ".section .rodata\n"
#endif

// The size is the distance between the two labels, so the final zero byte is not counted and an
// empty file gives size 0. The closing .text puts the assembler back in the code section for what
// the compiler emits next. The path must be a string literal, since it is joined into the
// assembler text.
#define QELVO_EMBED(name, path)                                                       \
  extern "C" const unsigned char qelvo_blob_##name[];                                 \
  extern "C" const unsigned char qelvo_blob_##name##_end[];                           \
  __asm__(QELVO_RODATA ".balign 16\n.globl " QELVO_SYM(qelvo_blob_##name) "\n"        \
          QELVO_SYM(qelvo_blob_##name) ":\n.incbin \"" path "\"\n.globl "             \
          QELVO_SYM(qelvo_blob_##name##_end) "\n" QELVO_SYM(qelvo_blob_##name##_end)  \
          ":\n.byte 0\n.text\n");                                                     \
  BuiltinFile builtin::name() {                                                       \
    return {qelvo_blob_##name, size_t(qelvo_blob_##name##_end - qelvo_blob_##name)};  \
  }
QELVO_EMBED(AdbExe, QELVO_FILE_AdbExe)
QELVO_EMBED(AdbWinApiDll, QELVO_FILE_AdbWinApiDll)
QELVO_EMBED(AdbWinUsbApiDll, QELVO_FILE_AdbWinUsbApiDll)
QELVO_EMBED(Fb2png, QELVO_FILE_Fb2png)
QELVO_EMBED(Background1, QELVO_FILE_Background1)
QELVO_EMBED(Background2, QELVO_FILE_Background2)
QELVO_EMBED(Background3, QELVO_FILE_Background3)
QELVO_EMBED(SpriteSheet, QELVO_FILE_SpriteSheet)
QELVO_EMBED(ControlStrip, QELVO_FILE_ControlStrip)
QELVO_EMBED(TabIcon, QELVO_FILE_TabIcon)
