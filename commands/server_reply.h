// The bridge's server's answer to "host:version": "OKAY", four hex digits of
// length, then the version in hex ("OKAY00040029" is version 41).
#pragma once

#include <string>

// The version in the reply; -1 when the reply is not such an answer.
int ServerVersionFromReply(const std::string& reply);

// The request that asks for it, as the bridge's client sends it.
extern const char kServerVersionRequest[];
