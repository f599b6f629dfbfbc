// The window's facts from the variables of three makers' phones (the answers
// of tests/bootloader/answers), the lines they are read from, and the lock.
#include "bootloader/bootloader_facts.h"

#include <gtest/gtest.h>

#include "tests/bootloader/bootloader_fixtures.h"

namespace {

TEST(BootloaderVariables, NameBeforeTheFirstColonAndBlankElseTheLastColon) {
  struct Case {
    std::string line, name, value;
    bool variable;
  };
  for (const Case& c : std::vector<Case>{
           {"product: sprocket", "product", "sprocket", true},
           {"partition-size:boot_a: 0x4000000", "partition-size:boot_a", "0x4000000", true},
           {"partition-size:boot_a:0x4000000", "partition-size:boot_a", "0x4000000", true},
           {"unlocked:yes", "unlocked", "yes", true},
           {"current-time: \"Mon Oct 30 14:02:45 UTC 2023\"", "current-time", "\"Mon Oct 30 14:02:45 UTC 2023\"", true},
           {"meid:", "meid", "", true},
           {"meid: ", "meid", "", true},
           {"  version-baseband :  M6225 SPRITE \r", "version-baseband", "M6225 SPRITE", true},
           {"no colon at all", "", "", false},
           {": value without a name", "", "", false},
           {"", "", "", false},
       }) {
    const std::optional<BootloaderVariable> v = VariableFromLine(c.line);
    ASSERT_EQ(v.has_value(), c.variable) << c.line;
    if (!v) continue;
    EXPECT_EQ(v->name, c.name) << c.line;
    EXPECT_EQ(v->value, c.value) << c.line;
  }
}

TEST(BootloaderVariables, EveryLineOfTheRecordedPhonesIsAnAnswerAndAVariable) {
  for (const char* phone : {"ab_phone", "cid_phone", "few_vars_phone"}) {
    const std::vector<std::string> lines = AnswerLines(phone);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 60u) << phone << ": " << line;
    EXPECT_EQ(VariablesFromLines(lines).size(), lines.size()) << phone;
  }
  const std::vector<BootloaderVariable> ab = VariablesFromLines(AnswerLines("ab_phone"));
  ASSERT_NE(FindVariable(ab, "partition-size:userdata"), nullptr);
  EXPECT_EQ(*FindVariable(ab, "partition-size:userdata"), "0x1AC3FF7000");
  EXPECT_EQ(*FindVariable(ab, "slot-retry-count:a"), "7");
  EXPECT_EQ(FindVariable(ab, "partition-size"), nullptr);
}

std::string Field(const BootloaderField& field) { return (field.unknown ? "unknown " : "") + Utf8(field.text); }

TEST(BootloaderFacts, TheEightFieldsOfThreeMakersPhones) {
  struct Case {
    const char* phone;
    std::string model, bootloader, cid, radio;
    std::wstring serial;
    BootloaderLock lock;
    std::string lockText, status;
  };
  for (const Case& c : std::vector<Case>{
           {"ab_phone", "sprocket(2B181FDH300R4Y)", "sprocket-1.2-9284351", "unknown 未知",
            "g5300q-230926-231011-B-10936432", L"2B181FDH300R4Y", BootloaderLock::Unlocked, "未锁定",
            "手机处于引导程序（fastboot）模式：引导程序已解锁"},
           {"cid_phone", "sprite(ZY22G8K4QM)", "MBM-2.1-sprite_retail-4f1c2ad9e0-220815", "0x0032",
            "M6225_31.34.03.13R SPRITE_LATAMDSDS_C", L"ZY22G8K4QM", BootloaderLock::Locked, "已锁定",
            "手机处于引导程序（fastboot）模式：引导程序已锁定"},
           {"few_vars_phone", "k69v1_64_k419(0123456789ABCDEF)", "unknown 未知", "unknown 未知", "unknown 未知",
            L"0123456789ABCDEF", BootloaderLock::Locked, "已锁定", "手机处于引导程序（fastboot）模式：引导程序已锁定"},
       }) {
    SCOPED_TRACE(c.phone);
    const BootloaderFacts facts = FactsFromVariables(VariablesFromLines(AnswerLines(c.phone)));
    EXPECT_EQ(Field(facts.model), c.model);
    EXPECT_EQ(Field(facts.bootloader), c.bootloader);
    EXPECT_EQ(Field(facts.cid), c.cid);
    EXPECT_EQ(Field(facts.radio), c.radio);
    for (const BootloaderField* none : {&facts.maker, &facts.root, &facts.android, &facts.kernel})
      EXPECT_EQ(Field(*none), "unknown 未知");
    EXPECT_EQ(facts.serial, c.serial);
    EXPECT_EQ(facts.lock, c.lock);
    EXPECT_EQ(Utf8(facts.lockText), c.lockText);
    EXPECT_EQ(Utf8(facts.status), c.status);
  }
}

TEST(BootloaderFacts, TheModelFieldWithAPartMissing) {
  struct Case {
    std::vector<BootloaderVariable> variables;
    std::string model;
  };
  for (const Case& c : std::vector<Case>{
           {{{"product", "sprite"}}, "sprite"},
           {{{"serialno", "ZY22G8K4QM"}}, "未知(ZY22G8K4QM)"},
           {{{"serialno", ""}, {"product", ""}}, "unknown 未知"},
           {{}, "unknown 未知"},
           {{{"product", "测试\xff"}, {"serialno", "A\tB"}}, "测试\xEF\xBF\xBD(A B)"},
       })
    EXPECT_EQ(Field(FactsFromVariables(c.variables).model), c.model);
}

TEST(BootloaderFacts, UnlockedDecidesThenSecure) {
  struct Case {
    std::vector<BootloaderVariable> variables;
    BootloaderLock lock;
  };
  const auto U = BootloaderLock::Unlocked, L = BootloaderLock::Locked, N = BootloaderLock::Unknown;
  for (const Case& c : std::vector<Case>{
           {{{"unlocked", "yes"}, {"secure", "yes"}}, U},
           {{{"unlocked", "no"}, {"secure", "no"}}, L},
           {{{"unlocked", "YES"}}, U},
           {{{"unlocked", "true"}}, U},
           {{{"unlocked", "0"}}, L},
           {{{"secure", "no"}}, U},
           {{{"secure", "yes"}}, L},
           {{{"unlocked", "maybe"}, {"secure", "yes"}}, L},
           {{{"unlocked", ""}}, N},
           {{{"securestate", "oem_locked"}}, N},
           {{}, N},
       })
    EXPECT_EQ(LockFromVariables(c.variables), c.lock) << (c.variables.empty() ? "" : c.variables[0].value);
  EXPECT_EQ(Utf8(FactsFromVariables({}).status), "手机处于引导程序（fastboot）模式：引导程序没有说明是否已解锁");
}

}  // namespace
