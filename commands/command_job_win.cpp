#include "commands/command_job_win.h"

#include "commands/process_control_win.h"

namespace {

// Made at the first command and held to the program's end; its processes end
// with it also when the program ends without a word (closing the last handle
// of the job ends them).
HANDLE Job() {
  static HANDLE job = [] {
    HANDLE made = CreateJobObjectW(nullptr, nullptr);
    if (made) {
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
      limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
      SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    }
    return made;
  }();
  return job;
}

}  // namespace

bool PutInCommandsJob(HANDLE process) {
  HANDLE job = Job();
  return job && AssignProcessToJobObject(job, process);
}

void EndCommand(DWORD processId, HANDLE process, bool inJob) {
  EndCommandProcesses(processId, process, inJob ? Job() : nullptr);
}

void EndEveryCommand() {
  if (HANDLE job = Job()) TerminateJobObject(job, 1);
}
