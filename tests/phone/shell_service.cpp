#include "shell_service.h"

#include <fnmatch.h>

#include <sstream>
#include <vector>

#include "phone_facts.h"
#include "shell_script.h"

namespace phone {

namespace {

Words SplitWords(const std::string& command) {
  Words words;
  std::istringstream in(command);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

std::string Join(Words::const_iterator begin, Words::const_iterator end) {
  std::string out;
  for (auto it = begin; it != end; ++it) out += (out.empty() ? "" : " ") + *it;
  return out;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* const kShellId = "uid=2000(shell) gid=2000(shell) groups=2000(shell),1004(input),1007(log),1015(sdcard_rw) context=u:r:shell:s0\n";
const char* const kRootId = "uid=0(root) gid=0(root) groups=0(root) context=u:r:su:s0\n";

std::string GetProp(const Words& w, const PhoneProfile& profile) {
  return w.size() > 1 ? profile.Property(w[1]) + "\n" : ListProperties(profile.properties);
}

std::string Uname(const Words& w, const PhoneProfile& profile) {
  if (w.size() > 1 && w[1] == "-r") return profile.kernel + "\n";
  if (w.size() > 1 && w[1] == "-a") return "Linux localhost " + profile.kernel + " #1 SMP PREEMPT aarch64\n";
  return "Linux\n";
}

// The paths a word names: itself, or the files its pattern matches in its folder.
Words Expand(const std::string& word, const PhoneFiles& files) {
  // A word without pattern characters is returned even if no such file exists, so the caller can
  // report it missing.
  if (word.find_first_of("*?[") == std::string::npos) return {word};
  size_t slash = word.rfind('/');
  std::string folder = slash == std::string::npos ? "/" : (slash == 0 ? "/" : word.substr(0, slash));
  Words out;
  for (const auto& path : files.List(folder))
    if (fnmatch(word.c_str(), path.c_str(), FNM_PATHNAME) == 0) out.push_back(path);
  return out.empty() ? Words{word} : out;  // an unmatched pattern stays as written, as sh leaves it
}

// rm [-f] PATH...: -f is silent about paths that are not there.
std::string Remove(const Words& w, PhoneFiles& files) {
  // Flags are collected in a pass of their own, so -f counts wherever it stands, even after the
  // paths.
  bool force = false;
  for (size_t i = 1; i < w.size(); ++i)
    if (w[i][0] == '-' && w[i].find('f') != std::string::npos) force = true;
  std::string out;
  for (size_t i = 1; i < w.size(); ++i) {
    if (w[i][0] == '-') continue;
    for (const auto& path : Expand(w[i], files)) {
      if (files.IsFolder(path))
        out += "rm: " + path + ": Is a directory\n";
      else if (!files.Remove(path) && !force)
        out += "rm: " + path + ": No such file or directory\n";
    }
  }
  return out;
}

std::string Chmod(const Words& w, PhoneFiles& files) {
  // The word count is tested first, since w[1] may not exist. At most four octal digits pass, so
  // the largest mode is 07777.
  if (w.size() < 3 || w[1].find_first_not_of("01234567") != std::string::npos || w[1].size() > 4)
    return "chmod: Need 2 arguments or a bad mode\n";
  // Read in base 8: "700" becomes 448, the value of 0700.
  uint32_t mode = std::stoul(w[1], nullptr, 8);
  std::string out;
  for (size_t i = 2; i < w.size(); ++i)
    for (const auto& path : Expand(w[i], files))
      if (!files.SetMode(path, mode) && !files.IsFolder(path)) out += "chmod: " + path + ": No such file or directory\n";
  return out;
}

std::string List(const Words& w, const PhoneFiles& files) {
  // The last word is taken as the folder, so in "ls -l /data" the option is passed over.
  std::string folder = w.size() > 1 ? w.back() : "/";
  if (!files.IsFolder(folder)) {
    if (files.Find(folder)) return PhoneFiles::NormalPath(folder) + "\n";
    return "ls: " + folder + ": No such file or directory\n";
  }
  std::string out;
  for (const auto& path : files.List(folder)) out += BaseName(path) + "\n";
  return out;
}

// A pushed file run as the screen tool: "/data/local/tmp/fb2png /data/local/tmp/fbdump.png".
std::string RunPushedTool(const Words& w, const PhoneProfile& profile, PhoneFiles& files, uint32_t now) {
  const std::string& tool = w[0];
  const PhoneFile* file = files.Find(tool);
  if (!file) return "error: " + tool + ": inaccessible or not found\n";
  // Any execute bit will do: 0666 & 0111 is 0 and is refused, 0700 & 0111 is 0100 and passes. This
  // comes before the content check, so a file that was pushed but not made executable gets the
  // permission error whatever its bytes.
  if ((file->mode & 0111) == 0) return "error: " + tool + ": can't execute: Permission denied\n";
  if (profile.checkFb2png && file->bytes != profile.expectedFb2png)
    return "error: " + tool + " is not the expected fb2png\n";
  if (w.size() != 2) return "error: usage: " + tool + " FILE.png\n";
  if (profile.screenPng.empty()) return "error: fb2png: this phone has no screen picture\n";
  // The picture goes to the path given as the tool's argument; success prints nothing.
  if (!files.Write(w[1], PhoneFile{profile.screenPng, 0644, now}))
    return "error: fb2png: cannot write " + w[1] + "\n";
  return "";
}

ToolRun Run(const Words& w, const PhoneProfile& profile, PhoneFiles& files, uint32_t now) {
  if (w.empty()) return {"/system/bin/sh: this phone has no interactive shell\n"};
  const std::string& name = w[0];
  std::string fact;
  if (name == "getprop") return {GetProp(w, profile)};
  if (name == "uname") return {Uname(w, profile)};
  if (name == "id") return {kShellId};
  if (name == "rm") return {Remove(w, files)};
  if (name == "chmod") return {Chmod(w, files)};
  if (name == "ls") return {List(w, files)};
  if (name == "su") {
    if (!profile.rooted) return ToolNotFound("su");
    if (w.size() > 2 && w[1] == "-c") {
      Words rest = SplitWords(Join(w.begin() + 2, w.end()));
      if (rest.size() == 1 && rest[0] == "id") return {kRootId};
      return Run(rest, profile, files, now);
    }
    return {""};
  }
  if (name.compare(0, 16, "/data/local/tmp/") == 0) return {RunPushedTool(w, profile, files, now)};
  ToolRun file;
  if (ReadPowerSupplyFile(w, profile.facts, file)) return file;
  if (AnswerFactTool(w, profile.facts, fact)) return {fact};
  return ToolNotFound(name);
}

int64_t DelayOf(const Words& w, const PhoneProfile& profile) {
  if (w.empty()) return 0;
  std::string key = BaseName(w[0]);
  // A delay for the single property wins if it is above zero; otherwise the one for getprop as a
  // whole applies.
  if (key == "getprop" && w.size() > 1 && profile.Delay("getprop." + w[1]) > 0) return profile.Delay("getprop." + w[1]);
  return profile.Delay(key);
}

}  // namespace

ShellAnswer RunShellCommand(const std::string& command, const PhoneProfile& profile, PhoneFiles& files,
                            uint32_t nowSeconds) {
  const std::vector<ScriptCommand> script = ParseScript(command);
  if (script.empty()) return ShellAnswer{Run({}, profile, files, nowSeconds).output, 0};
  const std::string output =
      RunScript(script, [&](const Words& words) { return Run(words, profile, files, nowSeconds); });
  // The first command alone sets the delay: "su -c id; uname -r" reports that of su. An empty
  // script has returned above, so script[0] exists.
  return ShellAnswer{output, DelayOf(script[0].words, profile)};
}

}  // namespace phone
