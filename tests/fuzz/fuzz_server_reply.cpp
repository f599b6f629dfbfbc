// The bridge server's reply to "host:version": a version only from a reply
// that says OKAY with a length of four, and never more than 16 bits.
#include <string>

#include "commands/server_reply.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  const int version = ServerVersionFromReply(reply);
  Check(version >= -1 && version <= 0xFFFF, "a version of four hex digits");
  if (version >= 0) Check(reply.compare(0, 8, "OKAY0004") == 0, "only an OKAY of length 4");
  return 0;
}
