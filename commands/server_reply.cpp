#include "commands/server_reply.h"

const char kServerVersionRequest[] = "000chost:version";

namespace {

// the value of `count` hex digits at `at`; -1 when one is no hex digit
long Hex(const std::string& text, size_t at, size_t count) {
  if (text.size() < at + count) return -1;
  long value = 0;
  for (size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return -1;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

int ServerVersionFromReply(const std::string& reply) {
  if (reply.compare(0, 4, "OKAY") != 0) return -1;
  const long length = Hex(reply, 4, 4);
  if (length != 4) return -1;
  return static_cast<int>(Hex(reply, 8, 4));
}
