#pragma once
// A fresh folder under the system's temp folder, removed afterwards.
#include <filesystem>
#include <string>

namespace treberon::fakes {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder with a trailing "/", as the program folder is written.
  std::string dir() const { return path_.string() + "/"; }
  std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

  void write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace treberon::fakes
