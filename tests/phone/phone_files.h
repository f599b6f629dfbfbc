// The phone's storage as the emulated phone keeps it: in memory, a few fixed
// folders, and files only in the one folder the shell user may write,
// "/data/local/tmp". It outlives links, as a real phone's storage outlives the
// bridge server's restarts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace phone {

constexpr uint32_t kFileTypeBit = 0100000;
constexpr uint32_t kFolderTypeBit = 040000;

struct PhoneFile {
  std::string bytes;
  uint32_t mode = 0644;  // permission bits only
  uint32_t mtime = 0;
};

class PhoneFiles {
 public:
  static constexpr const char* kWritableFolder = "/data/local/tmp";

  // Collapses doubled slashes and drops a trailing one ("/data//x/" -> "/data/x").
  static std::string NormalPath(const std::string& path);

  bool IsFolder(const std::string& path) const;
  const PhoneFile* Find(const std::string& path) const;
  // A new or replaced file may go only directly into the writable folder.
  bool CanWrite(const std::string& path) const;
  bool Write(const std::string& path, PhoneFile file);
  bool Remove(const std::string& path);
  bool SetMode(const std::string& path, uint32_t mode);
  // Full paths of the files directly inside a folder, sorted.
  std::vector<std::string> List(const std::string& folder) const;

 private:
  std::map<std::string, PhoneFile> files_;
};

}  // namespace phone
