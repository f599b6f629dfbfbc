// The more facts: any output gives the same captions in the same order, each
// with a value ("未知" at least).
#include "phone/more_facts.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<MoreFact> none = ParseMoreFacts(L"");
  const std::wstring output = CommandText(data, size);
  const std::vector<MoreFact> facts = ParseMoreFacts(output);
  Check(facts.size() == none.size(), "always the same facts");
  for (size_t i = 0; i < facts.size() && i < none.size(); ++i) {
    Check(facts[i].caption == none[i].caption, "in the same order");
    Check(!facts[i].value.empty(), "each with a value");
  }
  (void)PhoneAnsweredMoreFacts(output);
  (void)MoreFactsProperty(output, L"ro.product.model");
  return 0;
}
