/*
 * Keeps the phone's files in memory, in a map from full path to contents, mode and time. Each
 * public call passes its path through NormalPath first, so spellings that differ only in extra
 * slashes reach the same key. Folders are not entries in the map: they come from a fixed table,
 * and a file's folder is cut from its key.
 */
#include "phone_files.h"

namespace phone {

namespace {
const char* const kFolders[] = {"/", "/data", "/data/local", "/data/local/tmp", "/sdcard", "/system", "/system/bin"};

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  // The root keeps its slash: "/x" gives "/", while "/data/x" gives "/data".
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::string PhoneFiles::NormalPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(c);
  }
  // The size test spares a lone "/", which would otherwise become empty.
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

bool PhoneFiles::IsFolder(const std::string& path) const {
  std::string p = NormalPath(path);
  for (const char* folder : kFolders)
    if (p == folder) return true;
  return false;
}

const PhoneFile* PhoneFiles::Find(const std::string& path) const {
  auto it = files_.find(NormalPath(path));
  return it == files_.end() ? nullptr : &it->second;
}

bool PhoneFiles::CanWrite(const std::string& path) const {
  std::string p = NormalPath(path);
  return FolderOf(p) == kWritableFolder && !IsFolder(p);
}

bool PhoneFiles::Write(const std::string& path, PhoneFile file) {
  if (!CanWrite(path)) return false;
  // Only the low twelve bits stay: 0100644 is stored as 0644.
  file.mode &= 07777;
  files_[NormalPath(path)] = std::move(file);
  return true;
}

bool PhoneFiles::Remove(const std::string& path) { return files_.erase(NormalPath(path)) > 0; }

bool PhoneFiles::SetMode(const std::string& path, uint32_t mode) {
  auto it = files_.find(NormalPath(path));
  if (it == files_.end()) return false;
  it->second.mode = mode & 07777;
  return true;
}

std::vector<std::string> PhoneFiles::List(const std::string& folder) const {
  std::vector<std::string> out;
  std::string f = NormalPath(folder);
  for (const auto& entry : files_)
    if (FolderOf(entry.first) == f) out.push_back(entry.first);
  return out;
}

}  // namespace phone
