// The part of sh's grammar that the phone's callers send, for the emulated
// phone and the stand-in for the bridge: commands separated by ";", "A || B"
// (B runs only when A failed), words in single quotes, "2>&1" (the phone's
// shell has one output stream here: the errors are in it already) and the
// builtin echo. Anything else is a word like any other.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace phone {

using Words = std::vector<std::string>;

struct ScriptCommand {
  Words words;          // quotes removed, "2>&1" dropped
  bool orElse = false;  // after "||": runs only when the command before failed
};

// The commands of a line, in order; none for a blank line.
std::vector<ScriptCommand> ParseScript(const std::string& line);

// What a command printed, and whether it succeeded (a missing tool did not).
struct ToolRun {
  std::string output;
  bool ok = true;
};

// Runs the commands in order, echo itself and the others through `run`, and
// joins what they print.
std::string RunScript(const std::vector<ScriptCommand>& script, const std::function<ToolRun(const Words&)>& run);

// The shell's answer to a tool that the phone does not have.
ToolRun ToolNotFound(const std::string& word);

}  // namespace phone
