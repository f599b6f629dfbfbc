// A 64-bit (or 32-bit) stand-in for the bridge's adb.exe, for the tests that
// need a phone where the real adb.exe cannot run, or a phone that never answers.
// Copied over the prefix's adb.exe, it answers the program's command lines:
//   kill-server, start-server, get-serialno, shell getprop NAME, shell su -c id,
//   shell uname -r, shell rm|chmod ..., shell /data/local/tmp/fb2png OUT,
//   push SRC DST, pull SRC DEST (writes a 1080 x 2400 PNG of four quadrants)
// QELVO_STANDIN picks how: "hang-su" (su never answers, as a phone waiting for a
// tap on its root prompt), "hang-capture" (the screen tool never ends), "huge"
// (the pulled picture is a few bytes that claim 16000 x 16000 pixels),
// "oversized" (the pulled picture is a file of 200 MiB, all but its first
// bytes a hole: larger than a picture of 32 million pixels can be),
// "then-huge" (the first pull gives the usual screen, every later one the
// picture of "huge"; counted in QELVO_STANDIN_LOG),
// "two-phones" (emulator-5554 and emulator-5556 are attached: a phone command
// without ANDROID_SERIAL asks which one; the second answers with other facts
// and a screen of other colours), "unauthorized", "offline" and "no-phone" (every
// phone command fails as the bridge says it then), "demo" (the phone of
// scripts/run --demo: its facts, and a home screen of app icons), "changing"
// (the demo's home screen with a bar whose length follows the clock, so two
// captures in a row pull different pictures); anything else answers at once.
// QELVO_STANDIN_LOG names a file that gets each command's words, one command a
// line; QELVO_STANDIN_SCREEN=WxH the pulled screen's size (1080x2400 when not
// given).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include <zlib.h>

#include "bridge/picture_files.h"
#include "home_screen.h"

namespace {

void Say(const std::string& text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), DWORD(text.size()), &written, nullptr);
}

bool Mode(const char* mode) {
  const char* value = std::getenv("QELVO_STANDIN");
  return value && std::strcmp(value, mode) == 0;
}

// The phone that ANDROID_SERIAL names in the "two-phones" mode.
bool SecondPhone() {
  const char* serial = std::getenv("ANDROID_SERIAL");
  return Mode("two-phones") && serial && std::strcmp(serial, "emulator-5556") == 0;
}

// Why a phone command cannot reach a phone in this mode; empty when it can.
std::string PhoneUnreachable() {
  const char* serial = std::getenv("ANDROID_SERIAL");
  if (Mode("two-phones")) {
    if (!serial || !*serial) return "error: more than one device/emulator\r\n";
    if (std::strcmp(serial, "emulator-5554") != 0 && std::strcmp(serial, "emulator-5556") != 0)
      return std::string("error: device '") + serial + "' not found\r\n";
  }
  if (Mode("unauthorized"))
    return "error: device unauthorized.\r\nThis adb server's $ADB_VENDOR_KEYS is not set\r\n"
           "Try 'adb kill-server' if that seems wrong.\r\n"
           "Otherwise check for a confirmation dialog on your device.\r\n";
  if (Mode("offline")) return "error: device offline\r\n";
  if (Mode("no-phone")) return "error: no devices/emulators found\r\n";
  return "";
}

void Log(int argc, char** argv) {
  const char* path = std::getenv("QELVO_STANDIN_LOG");
  if (!path || !*path) return;
  std::FILE* log = std::fopen(path, "ab");
  if (!log) return;
  for (int i = 1; i < argc; ++i) std::fprintf(log, i > 1 ? " %s" : "%s", argv[i]);
  std::fputs("\n", log);
  std::fclose(log);
}

[[noreturn]] void Hang() {
  for (;;) Sleep(INFINITE);
}

BgrImage HomeScreen(int width, int height) {
  const phone::RgbPicture home = phone::MakeHomeScreen(unsigned(width), unsigned(height));
  BgrImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(home.rgb.size());
  for (size_t i = 0; i + 2 < home.rgb.size(); i += 3) {
    image.pixels[i] = home.rgb[i + 2];
    image.pixels[i + 1] = home.rgb[i + 1];
    image.pixels[i + 2] = home.rgb[i];
  }
  return image;
}

BgrImage Quadrants(int width, int height) {
  BgrImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(size_t(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &image.pixels[(size_t(y) * width + x) * 3];
      const bool right = x >= width / 2, bottom = y >= height / 2;
      // red, green / blue, yellow (B, G, R); the second phone's top half is
      // white and its bottom half black
      if (SecondPhone()) {
        p[0] = p[1] = p[2] = bottom ? 0 : 255;
        continue;
      }
      p[0] = bottom && !right ? 255 : 0;
      p[1] = right ? 255 : 0;
      p[2] = !right && !bottom ? 255 : bottom && right ? 255 : 0;
    }
  return image;
}

// The home screen with a bar across its top whose length follows the clock.
BgrImage ChangingScreen(int width, int height) {
  BgrImage image = HomeScreen(width, height);
  const int length = int(GetTickCount() / 10 % unsigned(width)) + 1;
  for (int y = 0; y < height && y < 12; ++y)
    for (int x = 0; x < length; ++x) {
      uint8_t* p = &image.pixels[(size_t(y) * width + x) * 3];
      p[0] = 0;
      p[1] = 128;
      p[2] = 255;
    }
  return image;
}

// A PNG that claims 16000 x 16000 pixels with the data of its first rows only
// (a few hundred bytes): a reader that believes the header allocates 768 MB.
bool WriteHugeClaim(std::FILE* out) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  auto chunk = [&](const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    const uint32_t length = uint32_t(data.size());
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    for (int i = 3; i >= 0; --i) png.push_back(char(length >> (8 * i)));
    png += body;
    for (int i = 3; i >= 0; --i) png.push_back(char(crc >> (8 * i)));
  };
  std::string ihdr;
  for (uint32_t v : {16000u, 16000u})
    for (int i = 3; i >= 0; --i) ihdr.push_back(char(v >> (8 * i)));
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  chunk("IHDR", ihdr);
  const std::string rows(16 * (16000 * 3 + 1), '\0');  // filter byte and black pixels
  std::string packed(compressBound(uLong(rows.size())), '\0');
  uLongf packedSize = uLongf(packed.size());
  compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
           uLong(rows.size()));
  packed.resize(packedSize);
  chunk("IDAT", packed);
  chunk("IEND", "");
  return std::fwrite(png.data(), 1, png.size(), out) == png.size();
}

// How many times the screen has been pulled, this pull included (each command
// is a line of the log, written before it runs).
int PullsSoFar() {
  const char* path = std::getenv("QELVO_STANDIN_LOG");
  std::FILE* log = path && *path ? std::fopen(path, "rb") : nullptr;
  if (!log) return 1;
  int pulls = 0;
  char line[1024];
  while (std::fgets(line, sizeof line, log))
    if (std::strncmp(line, "pull ", 5) == 0) ++pulls;
  std::fclose(log);
  return pulls;
}

// A PNG's first bytes, then a hole up to 200 MiB: the disk holds a few bytes.
bool WriteOversized(std::FILE* out) {
  static const char head[] = "\x89PNG\r\n\x1a\n";
  return std::fwrite(head, 1, 8, out) == 8 && std::fseek(out, (200L << 20) - 1, SEEK_SET) == 0 &&
         std::fputc(0, out) == 0;
}

int Shell(int argc, char** argv) {
  const std::string tool = argc > 2 ? argv[2] : "";
  if (tool == "getprop" && argc > 3) {
    static const std::map<std::string, std::string> props = {
        {"ro.product.model", "Stand-in Phone"}, {"ro.bootloader", "SI-BL-1"},
        {"ro.product.manufacturer", "Qelvo"},   {"ro.build.version.release", "14"},
        {"ro.cid", "22222222"},                 {"ro.baseband", "SI-RADIO-7"}};
    static const std::map<std::string, std::string> secondProps = {
        {"ro.product.model", "Second Phone"}, {"ro.bootloader", "SP-BL-2"},
        {"ro.product.manufacturer", "Velto"}, {"ro.build.version.release", "12"},
        {"ro.cid", "33333333"},               {"ro.baseband", "SP-RADIO-2"}};
    static const std::map<std::string, std::string> demoProps = {
        {"ro.product.model", "演示手机 Q7"}, {"ro.bootloader", "Q7-BL-1.04"},
        {"ro.product.manufacturer", "Qelvo"}, {"ro.build.version.release", "12"},
        {"ro.cid", "00000000"},               {"ro.baseband", "M8550-DEMO-0412"}};
    const auto& table = SecondPhone() ? secondProps : Mode("demo") ? demoProps : props;
    const auto found = table.find(argv[3]);
    Say((found == table.end() ? "" : found->second) + "\r\n");
    return 0;
  }
  if (tool == "su") {
    if (Mode("hang-su")) Hang();
    Say(SecondPhone() ? "/system/bin/sh: su: inaccessible or not found\r\n" : "uid=0(root) gid=0(root)\r\n");
    return 0;
  }
  if (tool == "uname") {
    Say(Mode("demo") ? "5.10.110-demo\r\n" : "6.1.0-standin\r\n");
    return 0;
  }
  if (tool == "/data/local/tmp/fb2png") {
    if (Mode("hang-capture")) Hang();
    return 0;
  }
  return 0;  // rm, chmod
}

}  // namespace

int main(int argc, char** argv) {
  Log(argc, argv);
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "kill-server" || verb == "start-server") return 0;
  if (verb == "devices") {
    Say("List of devices attached\r\n");
    if (Mode("two-phones"))
      Say("emulator-5554          device product:standin model:Stand_in_Phone device:standin transport_id:1\r\n"
          "emulator-5556          device product:second model:Second_Phone device:second transport_id:2\r\n");
    else if (Mode("unauthorized"))
      Say("emulator-5554          unauthorized transport_id:1\r\n");
    else if (Mode("offline"))
      Say("emulator-5554          offline transport_id:1\r\n");
    else if (!Mode("no-phone"))
      Say("emulator-5554          device product:standin model:Stand_in_Phone device:standin transport_id:1\r\n");
    Say("\r\n");
    return 0;
  }
  // every other verb asks the phone
  const std::string unreachable = PhoneUnreachable();
  if (!unreachable.empty()) {
    Say(unreachable);
    return 1;
  }
  if (verb == "get-serialno") {
    Say(SecondPhone() ? "emulator-5556\r\n" : Mode("demo") ? "QDEMO0001\r\n" : "standin-0001\r\n");
    return 0;
  }
  if (verb == "shell") return Shell(argc, argv);
  if (verb == "push") {
    Say("1 file pushed.\r\n");
    return 0;
  }
  if (verb == "pull" && argc > 3) {
    std::FILE* out = OpenFile(argv[3], "wb");
    int width = 1080, height = 2400;
    if (const char* size = std::getenv("QELVO_STANDIN_SCREEN")) std::sscanf(size, "%dx%d", &width, &height);
    const bool huge = Mode("huge") || (Mode("then-huge") && PullsSoFar() > 1);
    const bool written = out && (huge                ? WriteHugeClaim(out)
                                 : Mode("oversized") ? WriteOversized(out)
                                 : Mode("demo")      ? EncodePng(HomeScreen(width, height), out)
                                 : Mode("changing")  ? EncodePng(ChangingScreen(width, height), out)
                                                     : EncodePng(Quadrants(width, height), out));
    if (out) std::fclose(out);
    Say(written ? "1 file pulled.\r\n" : "error: cannot write\r\n");
    return written ? 0 : 1;
  }
  Say("error: unknown command\r\n");
  return 1;
}
