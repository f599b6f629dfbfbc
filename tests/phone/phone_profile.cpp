/*
 * Turns a profile file into a filled PhoneProfile and answers lookups on it. LoadProfile reads the
 * text, ParseProfile sorts its lines into settings, delays, facts and properties, and only then
 * are the screen and fb2png files read, so the last line for a key decides which file is used. A
 * failure returns false with a message in error, and LoadProfile puts the profile's path in front
 * of it. Nothing clears the output first, and a failed parse leaves the values of earlier lines in
 * it, so callers should start from a fresh PhoneProfile.
 */
#include "phone_profile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "home_screen.h"
#include "screen_png.h"

namespace phone {

namespace {

const char* const kBlanks = " \t\r\n\v\f";

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

// Expects the opening quote at index 0 and starts after it. The closing quote must be the last
// character, so "a" followed by b fails, as does a text that ends before its closing quote or has
// an unknown escape.
bool Unquote(const std::string& quoted, std::string& out) {
  out.clear();
  for (size_t i = 1; i < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '"') return i + 1 == quoted.size();
    if (c == '\\' && i + 1 < quoted.size()) {
      char e = quoted[++i];
      switch (e) {
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case '"': case '\\': out.push_back(e); break;
        default: return false;
      }
      continue;
    }
    out.push_back(c);
  }
  return false;
}

bool ParseYesNo(const std::string& value, bool& out) {
  // The comma operator sets out and then returns true. On any other word out is left as it was.
  if (value == "yes" || value == "true" || value == "1") return out = true, true;
  if (value == "no" || value == "false" || value == "0") return out = false, true;
  return false;
}

bool ParseDelay(const std::string& value, int64_t& out) {
  // Allowing digits only, and at most nine, keeps std::stoll from throwing. The limit of a day is
  // a separate test: 100000000 has nine digits but is more than 86400000.
  if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoll(value);
  return out <= 24LL * 3600 * 1000;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// ${NAME} from the environment, then relative to the profile's folder.
std::string ResolvePath(const std::string& value, const std::string& profilePath) {
  std::string path;
  for (size_t i = 0; i < value.size(); ++i) {
    size_t close;
    // A "${" with no closing brace after it is copied as plain text.
    if (value.compare(i, 2, "${") == 0 && (close = value.find('}', i)) != std::string::npos) {
      const char* env = std::getenv(value.substr(i + 2, close - i - 2).c_str());
      // A variable that is not set expands to nothing.
      if (env) path += env;
      // Moves to the closing brace; the loop's own step then passes it.
      i = close;
    } else {
      path.push_back(value[i]);
    }
  }
  size_t slash = profilePath.rfind('/');
  // With the profile at "/p/a.profile", "pictures/home.png" becomes "/p/pictures/home.png". If the
  // profile's path has no slash, the result stays relative to the working directory.
  if (!path.empty() && path[0] != '/' && slash != std::string::npos) path = profilePath.substr(0, slash + 1) + path;
  return path;
}

bool LoadScreen(const std::string& profilePath, PhoneProfile& profile, std::string& error) {
  if (profile.screen.empty()) return true;
  unsigned width = 0, height = 0;
  char rest = 0;
  // The final %c catches trailing text. "quadrants 1080x2400" converts two items and matches; with
  // a letter after it three convert, and the value is taken as a file name further down.
  if (std::sscanf(profile.screen.c_str(), "quadrants %ux%u%c", &width, &height, &rest) == 2) {
    if (width < 2 || height < 2 || width > 10000 || height > 10000) {
      error = "screen: quadrant picture size out of range";
      return false;
    }
    profile.screenPng = EncodePng(MakeQuadrantScreen(width, height));
    return true;
  }
  if (std::sscanf(profile.screen.c_str(), "home %ux%u%c", &width, &height, &rest) == 2) {
    if (width < kHomeScreenMinSide || height < kHomeScreenMinSide || width > 10000 || height > 10000) {
      error = "screen: home screen size out of range";
      return false;
    }
    profile.screenPng = EncodePng(MakeHomeScreen(width, height));
    return true;
  }
  std::string path = ResolvePath(profile.screen, profilePath);
  if (!ReadFile(path, profile.screenPng)) {
    error = "screen: cannot read " + path;
    return false;
  }
  // Compares the eight bytes of the PNG signature; a shorter file fails as well. The rest of the
  // picture is not checked.
  if (profile.screenPng.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    error = "screen: " + path + " is not a PNG file";
    return false;
  }
  return true;
}

}  // namespace

std::string PhoneProfile::Property(const std::string& name) const {
  auto it = properties.find(name);
  return it == properties.end() ? std::string() : it->second;
}

int64_t PhoneProfile::Delay(const std::string& key) const {
  auto it = delays.find(key);
  return it == delays.end() ? 0 : it->second;
}

std::string PhoneProfile::Banner() const {
  // ';' and '=' separate the banner's fields: they cannot be part of a value there.
  auto field = [this](const char* name) {
    std::string value;
    // Dropped characters leave no gap: "a;b" is sent as "ab".
    for (char c : Property(name))
      if (c != ';' && c != '=' && c != '\0') value.push_back(c);
    return std::string(name) + "=" + value + ";";
  };
  return "device::" + field("ro.product.name") + field("ro.product.model") + field("ro.product.device") +
         "features=cmd";
}

bool ParseProfile(const std::string& text, PhoneProfile& out, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::string where = "line " + std::to_string(number) + ": ";
    // Carriage return is among the blanks, so files with \r\n line ends parse like those with \n.
    std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // The first "=" splits the line, so a value may contain more of them.
    size_t eq = trimmed.find('=');
    // With no "=" the key comes out empty, which the test below refuses.
    std::string key = Trim(trimmed.substr(0, eq == std::string::npos ? 0 : eq));
    if (eq == std::string::npos || key.empty() || key.find_first_of(kBlanks) != std::string::npos) {
      error = where + "expected \"key = value\"";
      return false;
    }
    std::string value = Trim(trimmed.substr(eq + 1));
    // The trim above removes only blanks outside the quotes; those inside are kept.
    if (!value.empty() && value[0] == '"') {
      std::string literal;
      if (!Unquote(value, literal)) {
        error = where + "unfinished or malformed quoted value";
        return false;
      }
      value = literal;
    }
    if (key == "rooted") {
      if (!ParseYesNo(value, out.rooted)) return error = where + "rooted is yes or no", false;
    } else if (key.compare(0, 6, "delay.") == 0) {
      // The size test runs first, so a bare "delay." does not add an entry with an empty name.
      if (key.size() == 6 || !ParseDelay(value, out.delays[key.substr(6)]))
        return error = where + "a delay is a number of milliseconds up to one day", false;
    } else if (key == "state") {
      if (value == "device") out.state = LinkState::kDevice;
      else if (value == "unauthorized") out.state = LinkState::kUnauthorized;
      else if (value == "offline") out.state = LinkState::kOffline;
      else return error = where + "state is device, unauthorized or offline", false;
    } else if (key == "kernel") {
      out.kernel = value;
    } else if (key == "screen") {
      out.screen = value;
    } else if (key == "fb2png") {
      // IsFactKey is asked before the fall-through to properties; otherwise a fact such as wm.size
      // would be stored as a property.
      out.fb2pngPath = value;
    } else if (IsFactKey(key)) {
      out.facts[key] = value;
    } else if (key == "serial") {
      // Shares its entry with ro.serialno, so the later of the two lines wins.
      out.properties["ro.serialno"] = value;
    } else {
      out.properties[key] = value;
    }
  }
  return true;
}

bool LoadProfile(const std::string& path, PhoneProfile& out, std::string& error) {
  std::string text;
  if (!ReadFile(path, text)) return error = "cannot read the profile " + path, false;
  if (!ParseProfile(text, out, error)) return error = path + ": " + error, false;
  if (!LoadScreen(path, out, error)) return error = path + ": " + error, false;
  if (!out.fb2pngPath.empty()) {
    std::string file = ResolvePath(out.fb2pngPath, path);
    if (!ReadFile(file, out.expectedFb2png)) return error = path + ": fb2png: cannot read " + file, false;
    // Set only once the expected bytes are read; without an fb2png line it stays false.
    out.checkFb2png = true;
  }
  return true;
}

}  // namespace phone
