/*
 * Reads a named file from MORE_FACTS_DIR and decodes its UTF-8 to wide text; a missing, empty or
 * undecodable file fails the calling test without stopping it.
 */
#include "tests/phone_answers/more_facts_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "commands/output_decoder.h"

std::wstring MoreFactsFixture(const std::string& name) {
  std::ifstream in(std::string(MORE_FACTS_DIR) + "/" + name, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::u16string text;
  size_t incomplete = 0;
  EXPECT_FALSE(bytes.empty()) << name;
  EXPECT_TRUE(DecodeUtf8(bytes, text, incomplete)) << name;
  return std::wstring(text.begin(), text.end());
}
