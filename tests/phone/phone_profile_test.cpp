// The emulated phone's profile files.
#include <gtest/gtest.h>

#include "home_screen.h"
#include "phone_profile.h"
#include "screen_png.h"

namespace phone {
namespace {

TEST(PhoneProfile, ParsesPropertiesSettingsAndDelays) {
  // The first two lines end in \r\n and the others in \n, so both line ends are tried in one text.
  const std::string text =
      "# a rooted test phone\r\n"
      "ro.product.model =   测试手机 X1  \r\n"
      "ro.cid = \"  CID \\\"1\\\"\\n\"\n"
      "ro.baseband =\n"
      "serial = 0123456789ABCDEF\n"
      "\n"
      "rooted = yes\n"
      "kernel = 4.19.157-perf+ #1\n"
      "screen = quadrants 1080x2400\n"
      "delay.su = 120000\n"
      "delay.getprop.ro.cid = 0\n"
      "state = unauthorized\n"
      "wm.size = 1080x2400\n"
      "ro.product.model = 测试手机 X2\n";
  PhoneProfile p;
  std::string error;
  ASSERT_TRUE(ParseProfile(text, p, error)) << error;
  EXPECT_EQ(p.Property("ro.product.model"), "测试手机 X2");  // the later line wins
  // In the profile this value is quoted, so the two leading blanks stay and the escapes become
  // real quotes and a newline.
  EXPECT_EQ(p.Property("ro.cid"), "  CID \"1\"\n");
  EXPECT_EQ(p.Property("ro.baseband"), "");
  // Property gives the empty text for an absent name too, so only the count shows that the empty
  // value was stored.
  EXPECT_EQ(p.properties.count("ro.baseband"), 1u);
  EXPECT_EQ(p.Property("ro.serialno"), "0123456789ABCDEF");
  EXPECT_EQ(p.Property("ro.absent"), "");
  EXPECT_TRUE(p.rooted);
  // "#" starts a comment only at the beginning of a line, so "#1" remains part of the value.
  EXPECT_EQ(p.kernel, "4.19.157-perf+ #1");
  EXPECT_EQ(p.screen, "quadrants 1080x2400");
  EXPECT_EQ(p.Delay("su"), 120000);
  EXPECT_EQ(p.Delay("getprop.ro.cid"), 0);
  EXPECT_EQ(p.Delay("uname"), 0);
  EXPECT_EQ(p.state, LinkState::kUnauthorized);
  EXPECT_EQ(p.facts, (PhoneFacts{{"wm.size", "1080x2400"}}));  // a fact, not a property
  EXPECT_EQ(p.properties.count("wm.size"), 0u);
  PhoneProfile q;
  ASSERT_TRUE(ParseProfile("state = offline\n", q, error));
  EXPECT_EQ(q.state, LinkState::kOffline);
  // A later line can also bring back the default state.
  ASSERT_TRUE(ParseProfile("state = offline\nstate = device\n", q, error));
  EXPECT_EQ(q.state, LinkState::kDevice);
}

TEST(PhoneProfile, RejectsMalformedLinesWithTheirNumber) {
  // The two delays fail for different reasons: -5 has a character that is no digit, while
  // 100000000 is a number above the day's 86400000 ms. A blank inside a key and a missing key get
  // the same message as a line without "=".
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"ro.a = 1\njust words\n", "line 2: expected \"key = value\""},
      {"= 1\n", "line 1: expected \"key = value\""},
      {"ro a = 1\n", "line 1: expected \"key = value\""},
      {"rooted = maybe\n", "line 1: rooted is yes or no"},
      {"delay.su = -5\n", "line 1: a delay is a number of milliseconds up to one day"},
      {"delay.su = 100000000\n", "line 1: a delay is a number of milliseconds up to one day"},
      {"ro.cid = \"open\n", "line 1: unfinished or malformed quoted value"},
      {"ro.a = 1\nstate = asleep\n", "line 2: state is device, unauthorized or offline"},
      {"ro.cid = \"a\" b\n", "line 1: unfinished or malformed quoted value"},
  };
  for (const auto& c : cases) {
    // A new profile for each case, because a failed parse keeps what the lines before the bad one
    // had set, such as ro.a here.
    PhoneProfile p;
    std::string error;
    EXPECT_FALSE(ParseProfile(c.text, p, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(PhoneProfile, BannerKeepsItsFieldsApart) {
  PhoneProfile p;
  p.properties = {{"ro.product.name", "a;b"}, {"ro.product.model", "M=1"}, {"ro.product.device", "dev"}};
  // Left in place, the ";" in "a;b" would end the name field early and the "=" in "M=1" would look
  // like a separator.
  EXPECT_EQ(p.Banner(), "device::ro.product.name=ab;ro.product.model=M1;ro.product.device=dev;features=cmd");
}

TEST(PhoneProfile, SampleProfilesLoad) {
  for (const char* name : {"rooted.profile", "unrooted.profile"}) {
    PhoneProfile p;
    std::string error;
    // PHONE_PROFILES_DIR has to be defined as a string when this test is built.
    ASSERT_TRUE(LoadProfile(std::string(PHONE_PROFILES_DIR) + "/" + name, p, error)) << error;
    // A profile without a screen line loads with empty screenPng, so this also requires each
    // sample to name a picture.
    EXPECT_EQ(p.screenPng.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0) << name;
    EXPECT_FALSE(p.Property("ro.product.model").empty()) << name;
  }
  PhoneProfile p;
  std::string error;
  // Fails while reading the file, before any parsing.
  EXPECT_FALSE(LoadProfile(std::string(PHONE_PROFILES_DIR) + "/absent.profile", p, error));
}

TEST(PhoneProfile, DemoAndStateProfilesSayWhatTheirNamesSay) {
  struct Case {
    std::string path;
    LinkState state;
  } cases[] = {
      {std::string(PHONE_PROFILES_DIR) + "/demo.profile", LinkState::kDevice},
      {std::string(E2E_PROFILES_DIR) + "/second-phone.profile", LinkState::kDevice},
      {std::string(E2E_PROFILES_DIR) + "/unauthorized.profile", LinkState::kUnauthorized},
      {std::string(E2E_PROFILES_DIR) + "/offline.profile", LinkState::kOffline},
  };
  for (const Case& c : cases) {
    PhoneProfile p;
    std::string error;
    ASSERT_TRUE(LoadProfile(c.path, p, error)) << error;
    EXPECT_EQ(p.state, c.state) << c.path;
  }
  PhoneProfile demo, first, second;
  std::string error;
  // The order of the table above matters: entry 0 is the demo and entry 1 the second phone.
  ASSERT_TRUE(LoadProfile(cases[0].path, demo, error)) << error;
  // Compares encoded bytes, so it relies on EncodePng giving the same output for the same picture.
  EXPECT_EQ(demo.screenPng, EncodePng(MakeHomeScreen(1080, 2400))) << "the demo shows the home screen";
  // the second phone can be told from the first by every value a read shows
  ASSERT_TRUE(LoadProfile(std::string(E2E_PROFILES_DIR) + "/rooted.profile", first, error)) << error;
  ASSERT_TRUE(LoadProfile(cases[1].path, second, error)) << error;
  for (const char* name : {"ro.product.model", "ro.product.manufacturer", "ro.serialno", "ro.bootloader",
                           "ro.build.version.release", "ro.cid", "ro.baseband"}) {
    // Without this check, a property missing from the second profile would pass the next line as
    // different from the first phone's value.
    EXPECT_FALSE(second.Property(name).empty()) << name;
    EXPECT_NE(second.Property(name), first.Property(name)) << name;
  }
  EXPECT_NE(second.kernel, first.kernel);
  // Both are booleans, so exactly one of the two phones must be rooted.
  EXPECT_NE(second.rooted, first.rooted);
  EXPECT_NE(second.screenPng, first.screenPng);
}

TEST(PhoneScreen, QuadrantsSplitAtTheMiddle) {
  // With the odd width, 5 / 2 = 2 puts columns 0 and 1 on the left and 2 to 4 on the right; rows 0
  // and 1 are the top half. The first three points below lie right at the split, and the fourth is
  // the last pixel.
  RgbPicture pic = MakeQuadrantScreen(5, 4);
  auto at = [&pic](unsigned x, unsigned y) {
    // Rows follow each other without padding, three bytes to a pixel: (2, 1) is pixel 7 and starts
    // at byte 21.
    const uint8_t* p = &pic.rgb[(y * pic.width + x) * 3];
    return uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
  };
  EXPECT_EQ(at(1, 1), kTopLeftColour);
  EXPECT_EQ(at(2, 1), kTopRightColour);
  EXPECT_EQ(at(1, 2), kBottomLeftColour);
  EXPECT_EQ(at(4, 3), kBottomRightColour);
}

}  // namespace
}  // namespace phone
