// One answer message of a phone's bootloader: its 4-byte tag and the text
// after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class AnswerTag {
  Info,     // "INFO": a line of information, more messages follow
  Text,     // "TEXT": text to show, perhaps continued by the next message; more follow
  Okay,     // "OKAY": the command is done and succeeded
  Fail,     // "FAIL": the command is done and failed
  Data,     // "DATA" + 8 hex digits: the device waits for that many bytes
  Unknown,  // shorter than a tag, or a tag of none of these
};

struct FastbootAnswer {
  AnswerTag tag = AnswerTag::Unknown;
  std::string text;  // what follows the tag (the whole message for Unknown)
};

// The tag is matched exactly (upper case, as the device sends it).
FastbootAnswer ReadAnswer(const std::string& message);

// The size that a DATA answer's text announces: exactly 8 hex digits (either
// case); nothing for any other text.
std::optional<uint32_t> DataSize(const std::string& text);
