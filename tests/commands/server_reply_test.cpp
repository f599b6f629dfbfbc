/*
 * Runs a table of raw replies through ServerVersionFromReply: the four characters after the length
 * are hexadecimal, so 0029 gives 41, and malformed replies give -1.
 */
#include <gtest/gtest.h>

#include "commands/server_reply.h"

TEST(ServerReply, TheVersionOfAServersAnswer) {
  struct Case {
    const char* reply;
    int version;
  } cases[] = {
      {"OKAY00040029", 41}, {"OKAY00040028", 40}, {"OKAY0004002a", 42}, {"OKAY0004002A", 42},
      {"OKAY000400", -1},   // cut short
      {"OKAY00080029", -1},  // another length: not this answer
      {"FAIL0010unknown request", -1}, {"", -1}, {"OKAY0004zz29", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ServerVersionFromReply(c.reply), c.version) << c.reply;
}
