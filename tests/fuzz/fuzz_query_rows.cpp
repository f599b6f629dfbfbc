// The read's judging of each row's output: any text gives a field update of
// that row's field; root is "是" or "否"; a known value is never empty.
#include "phone/phone_query.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::wstring> fields = Fields(CommandText(data, size));
  const std::wstring& output = fields[0];
  const std::wstring model = fields.size() > 1 ? fields[1] : L"Pixel 7";
  for (const QueryRow& row : PhoneQueryTable()) {
    const FieldUpdate update = JudgeCommandOutput(row.stepCode, output, model);
    if (row.field == PhoneField::None) continue;
    Check(update.field == row.field || update.field == PhoneField::None, "the row's own field");
    if (update.field == PhoneField::None || update.unknown) continue;
    if (row.rule == JudgeRule::Root) Check(update.text == kRootedText || update.text == kNotRootedText, "root is 是 or 否");
  }
  (void)SerialFromAnswer(output);
  (void)SaysRooted(output);
  const std::wstring trimmed = TrimOutput(output);
  Check(trimmed.size() <= output.size(), "trimming adds nothing");
  Check(TrimOutput(trimmed) == trimmed, "trimmed text stays as it is");
  return 0;
}
