/*
 * Compares the environment block that EnvironmentForPhone builds for a child with the one
 * expected. Rows list entries one by one, and Block lays out both the program's side and the
 * child's, so a result must match in order, separators and ending, not just in content. An empty
 * serial means the child gets no ANDROID_SERIAL, whatever the program has.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/child_environment.h"

namespace {

// A block from its entries, as Windows lays it out.
std::wstring Block(const std::vector<std::wstring>& entries) {
  std::wstring block;
  for (const std::wstring& e : entries) block += e + L'\0';
  // With no entries this zero and the one added by the return make the pair that ends a block;
  // {A=1} gives A=1 and two zeros.
  if (entries.empty()) block += L'\0';
  return block + L'\0';
}

}  // namespace

TEST(ChildEnvironment, EachCommandCarriesItsOwnPhone) {
  struct Case {
    const char* what;
    std::vector<std::wstring> program;
    std::wstring serial;
    std::vector<std::wstring> child;
  } cases[] = {
      {"in its sorted place", {L"=C:=C:\\x", L"ALLUSERSPROFILE=u", L"APPDATA=a", L"PATH=p", L"windir=w"},
       L"emulator-5556",
       {L"=C:=C:\\x", L"ALLUSERSPROFILE=u", L"ANDROID_SERIAL=emulator-5556", L"APPDATA=a", L"PATH=p", L"windir=w"}},
      {"no phone: none in the child", {L"A=1", L"B=2"}, L"", {L"A=1", L"B=2"}},
      {"the program's own is never the child's",
       {L"ANDROID_SERIAL=emulator-5554", L"android_serial=x", L"Z=1"}, L"", {L"Z=1"}},
      {"the program's own gives way to the command's",
       {L"ANDROID_SERIAL=emulator-5554", L"Z=1"}, L"127.0.0.1:5555", {L"ANDROID_SERIAL=127.0.0.1:5555", L"Z=1"}},
      {"a name that only begins so stays", {L"ANDROID_SERIALS=1", L"ANDROID_SERIA=2"}, L"",
       {L"ANDROID_SERIALS=1", L"ANDROID_SERIA=2"}},
      {"after the drives' folders and before a later name", {L"=D:=D:\\", L"ZZ=1"}, L"s",
       {L"=D:=D:\\", L"ANDROID_SERIAL=s", L"ZZ=1"}},
      {"an empty program environment", {}, L"s", {L"ANDROID_SERIAL=s"}},
      {"an empty one, no phone", {}, L"", {}},
      {"a serial with a zero is cut there", {L"A=1"}, std::wstring(L"ab\0cd", 5), {L"A=1", L"ANDROID_SERIAL=ab"}},
      {"a serial of what a device list may hold", {}, L"a=b c&d\"e", {L"ANDROID_SERIAL=a=b c&d\"e"}},
  };
  for (const Case& c : cases) {
    // Only a pointer is passed on, so the block's end shows only in its two zeros.
    const std::wstring program = Block(c.program);
    EXPECT_EQ(EnvironmentForPhone(program.c_str(), c.serial), Block(c.child)) << c.what;
  }
  // A null block counts as an empty environment.
  EXPECT_EQ(EnvironmentForPhone(nullptr, L"s"), Block({L"ANDROID_SERIAL=s"}));
}
