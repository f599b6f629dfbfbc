// A read of a phone in its bootloader through one session: its variables
// ("getvar:all", or one getvar for each field where the bootloader refuses
// "all" or lists nothing), and the facts that they give.
#pragma once

#include <string>
#include <vector>

#include "bootloader/bootloader_facts.h"
#include "bootloader/bootloader_variables.h"
#include "bootloader/fastboot_session.h"

struct BootloaderRead {
  std::vector<std::string> lines;             // getvar:all's INFO lines as they came (also those before a stop)
  std::vector<BootloaderVariable> variables;  // what the fields were taken from
  BootloaderFacts facts;
  bool answered = false;   // the bootloader gave at least one variable
  std::wstring reason;     // why the read stopped short (the session ended); empty when it did not
  // the status line's sentence: the reason when there is one, a sentence of
  // its own when no variable came, else the facts' status
  std::wstring status;
};

BootloaderRead ReadBootloader(FastbootSession& session);
