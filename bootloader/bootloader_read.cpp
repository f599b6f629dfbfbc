#include "bootloader/bootloader_read.h"

#include "bootloader/bootloader_text.h"

BootloaderRead ReadBootloader(FastbootSession& session) {
  BootloaderRead read;
  FastbootReply all = session.GetVarAll();
  read.lines = std::move(all.info);
  read.variables = VariablesFromLines(read.lines);
  // a bootloader that refuses "all" (or answers it with nothing) still gives
  // each variable by its name; one it does not know is a FAIL, and "未知"
  if (read.variables.empty() && session.usable()) {
    for (const char* name : kFactVariables) {
      FastbootReply one = session.GetVar(name);
      if (one.okay()) read.variables.push_back({name, TrimmedBytes(one.text)});
      if (!session.usable()) break;
    }
  }
  if (!session.usable()) read.reason = session.endReason();
  read.answered = !read.variables.empty();
  read.facts = FactsFromVariables(read.variables);
  if (!read.reason.empty()) read.status = read.reason;
  else if (!read.answered) read.status = L"手机处于引导程序（fastboot）模式，但引导程序没有给出任何信息";
  else read.status = read.facts.status;
  return read;
}
