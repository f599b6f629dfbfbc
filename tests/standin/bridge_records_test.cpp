// The parity test's comparison: only the figures of a transfer's sum are
// blanked, and a difference is shown line by line with its bytes visible.
#include "bridge_records.h"

#include <gtest/gtest.h>

namespace {

TEST(TransferFigures, OnlyTheSumsFiguresAreBlanked) {
  const struct {
    const char* record;
    const char* answer;
    bool same;
  } cases[] = {
      // the real bridge's sum, and the stand-in's with its own figures
      {"/data/local/tmp/fbdump.png: 1 file pulled. 46.4 MB/s (347614 bytes in 0.007s)\r\n",
       "/data/local/tmp/fbdump.png: 1 file pulled. 331.5 MB/s (347635 bytes in 0.001s)\r\n", true},
      {"fb2png: 1 file pushed. 0.4 MB/s (779 bytes in 0.002s)\r\n",
       "fb2png: 1 file pushed. inf MB/s (779 bytes in 0.000s)\r\n", true},
      {"[100%] /data/local/tmp/fb2png\r\nfb2png: 1 file pushed. 0.4 MB/s (779 bytes in 0.002s)\r\n",
       "[100%] /data/local/tmp/fb2png\r\nfb2png: 1 file pushed. 1.2 MB/s (779 bytes in 0.001s)\r\n", true},
      // the words around the figures, the line ends and the progress lines are kept
      {"x: 1 file pulled. 2.6 MB/s (12887 bytes in 0.005s)\r\n", "x: 1 file pushed. 2.6 MB/s (12887 bytes in 0.005s)\r\n",
       false},
      {"x: 1 file pulled. 2.6 MB/s (12887 bytes in 0.005s)\r\n", "x: 1 file pulled. 2.6 MB/s (12887 bytes in 0.005s)\n",
       false},
      {"x: 1 file pulled. 2.6 MB/s (12887 bytes in 0.005s)\r\n", "x: 1 file pulled. 2.6 MB/s (12887 bytes)\r\n", false},
      {"[ 18%] /data/local/tmp/fbdump.png\r\n", "[ 19%] /data/local/tmp/fbdump.png\r\n", false},
      // text without a transfer's sum is compared as it is
      {"Stand-in Phone\r\n", "Stand-in Phone\r\n", true},
      {"2.6 MB/s\r\n", "2.7 MB/s\r\n", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.same, WithoutTransferFigures(c.record) == WithoutTransferFigures(c.answer))
        << c.record << " / " << c.answer;
}

TEST(LineDifference, ShowsTheLinesThatDifferWithTheirBytes) {
  EXPECT_EQ("  List of devices attached\\r\\n\n"
            "- emulator-5554          device model:Stand_in_Phone\\r\\n\n"
            "+ emulator-5554          device model:\\xE6\\xBC\\x94\\r\\n\n"
            "  \\r\\n\n",
            LineDifference("List of devices attached\r\nemulator-5554          device model:Stand_in_Phone\r\n\r\n",
                           "List of devices attached\r\nemulator-5554          device model:\xE6\xBC\x94\r\n\r\n"));
  // a line end that differs alone
  EXPECT_EQ("- emulator-5554\\r\\n\n+ emulator-5554\\n\n", LineDifference("emulator-5554\r\n", "emulator-5554\n"));
  EXPECT_EQ("+ error: device offline\\r\\n\n", LineDifference("", "error: device offline\r\n"));
}

}  // namespace
