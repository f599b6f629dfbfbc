// The bootloader's variables: the lines of "getvar:all" ("product: sprocket",
// "partition-size:boot_a: 0x4000000") as names and values.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct BootloaderVariable {
  std::string name;   // "product", "partition-size:boot_a"
  std::string value;  // trimmed; may be empty
};

// One line: the name before the first ": " and the value after it. A
// bootloader that writes no blank after the colon ("unlocked:yes",
// "partition-size:boot_a:0x4000000") has its value after the last colon.
// Nothing for a line without a colon or with an empty name.
std::optional<BootloaderVariable> VariableFromLine(const std::string& line);

// The variables of the lines, in their order; lines that are none are skipped.
std::vector<BootloaderVariable> VariablesFromLines(const std::vector<std::string>& lines);

// The value of the first variable of that name (exactly), or nullptr.
const std::string* FindVariable(const std::vector<BootloaderVariable>& variables, const std::string& name);
