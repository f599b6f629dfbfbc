// The bridge's notes: taking them out of any output leaves no note and adds
// nothing.
#include "phone/bridge_notes.h"
#include "phone/read_diagnosis.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::wstring> outputs = Fields(CommandText(data, size));
  for (const std::wstring& output : outputs) {
    const std::wstring without = WithoutBridgeNotes(output);
    Check(without.size() <= output.size(), "taking notes out adds nothing");
    Check(WithoutBridgeNotes(without) == without, "no note is left");
  }
  const NotReadyReason reason = JudgeNotReady(outputs);
  if (reason != NotReadyReason::None) Check(NotReadySentence(reason) != nullptr, "a sentence for each reason");
  return 0;
}
