/*
 * Splits a command line into commands in one pass over its characters, then runs them in order.
 * The parser stores with each command whether "||" came before it, and RunScript decides from that
 * and the last result whether to run it.
 */
#include "shell_script.h"

namespace phone {

std::vector<ScriptCommand> ParseScript(const std::string& line) {
  std::vector<ScriptCommand> script;
  ScriptCommand command;
  std::string word;
  bool inWord = false, quoted = false, hadQuotes = false;
  auto endWord = [&] {
    // Only the unquoted word is dropped; a quoted '2>&1' is an ordinary argument. inWord lets ''
    // count as an empty word.
    if (inWord && (hadQuotes || word != "2>&1")) command.words.push_back(word);
    word.clear();
    inWord = hadQuotes = false;
  };
  auto endCommand = [&](bool nextOrElse) {
    endWord();
    // Commands without words are left out, so RunScript can read words[0] unchecked.
    if (!command.words.empty()) script.push_back(command);
    command = ScriptCommand();
    command.orElse = nextOrElse;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\'') quoted = false;
      else word.push_back(c);
    } else if (c == '\'') {
      quoted = inWord = hadQuotes = true;
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      endWord();
    } else if (c == ';') {
      endCommand(false);
    } else if (c == '|' && i + 1 < line.size() && line[i + 1] == '|') {
      endCommand(true);
      ++i;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  endCommand(false);
  return script;
}

std::string RunScript(const std::vector<ScriptCommand>& script, const std::function<ToolRun(const Words&)>& run) {
  std::string output;
  bool ok = true;
  for (const ScriptCommand& command : script) {
    // A skipped command leaves ok as it was, so in "A || B || C" a success of A skips both others.
    if (command.orElse && ok) continue;
    if (command.words[0] == "echo") {
      std::string line;
      for (size_t i = 1; i < command.words.size(); ++i) line += (i > 1 ? " " : "") + command.words[i];
      output += line + "\n";
      ok = true;
      continue;
    }
    ToolRun answer = run(command.words);
    output += answer.output;
    ok = answer.ok;
  }
  return output;
}

ToolRun ToolNotFound(const std::string& word) { return {"/system/bin/sh: " + word + ": inaccessible or not found\n", false}; }

}  // namespace phone
