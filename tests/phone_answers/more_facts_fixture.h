// The sample outputs of the more-facts command (tests/phone_answers/more_facts).
#pragma once

#include <string>

// A sample as the program's pipe gets it (UTF-8 decoded, "\r\n" line ends);
// a test fails when it is missing or not UTF-8.
std::wstring MoreFactsFixture(const std::string& name);
