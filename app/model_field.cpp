/*
 * Cuts a text ending in ')' at its last '(' and drops both brackets; other texts stay whole.
 */
#include "app/model_field.h"

ModelAndSerial SplitModelField(const std::wstring& text) {
  if (text.empty() || text.back() != L')') return {text, L""};
  const size_t open = text.rfind(L'(');
  if (open == std::wstring::npos) return {text, L""};
  return {text.substr(0, open), text.substr(open + 1, text.size() - open - 2)};
}
