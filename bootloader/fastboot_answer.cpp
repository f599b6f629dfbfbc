#include "bootloader/fastboot_answer.h"

FastbootAnswer ReadAnswer(const std::string& message) {
  struct Known {
    const char* tag;
    AnswerTag value;
  };
  static const Known kTags[] = {{"INFO", AnswerTag::Info}, {"TEXT", AnswerTag::Text}, {"OKAY", AnswerTag::Okay},
                                {"FAIL", AnswerTag::Fail}, {"DATA", AnswerTag::Data}};
  if (message.size() >= 4)
    for (const Known& known : kTags)
      if (message.compare(0, 4, known.tag) == 0) return {known.value, message.substr(4)};
  return {AnswerTag::Unknown, message};
}

std::optional<uint32_t> DataSize(const std::string& text) {
  if (text.size() != 8) return std::nullopt;
  uint32_t size = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    size = size * 16 + static_cast<uint32_t>(digit);
  }
  return size;
}
