#include "bootloader/bootloader_variables.h"

#include "bootloader/bootloader_text.h"

std::optional<BootloaderVariable> VariableFromLine(const std::string& line) {
  size_t split = line.find(": ");
  size_t valueAt = split + 2;
  if (split == std::string::npos) {
    split = line.rfind(':');
    if (split == std::string::npos) return std::nullopt;
    valueAt = split + 1;
  }
  BootloaderVariable variable{TrimmedBytes(line.substr(0, split)), TrimmedBytes(line.substr(valueAt))};
  if (variable.name.empty()) return std::nullopt;
  return variable;
}

std::vector<BootloaderVariable> VariablesFromLines(const std::vector<std::string>& lines) {
  std::vector<BootloaderVariable> variables;
  for (const std::string& line : lines)
    if (std::optional<BootloaderVariable> variable = VariableFromLine(line)) variables.push_back(std::move(*variable));
  return variables;
}

const std::string* FindVariable(const std::vector<BootloaderVariable>& variables, const std::string& name) {
  for (const BootloaderVariable& variable : variables)
    if (variable.name == name) return &variable.value;
  return nullptr;
}
