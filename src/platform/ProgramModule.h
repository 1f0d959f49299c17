#pragma once
// A shared module of treberon's own (libtreberon-sound.so, …), loaded the
// first time one of its functions is asked for, so that the libraries it
// links (Qt Multimedia, the keychain) are loaded only when the feature is
// used. It is looked for beside the executable (the build's program
// folder) and in ../lib/treberon beside the installed bin/.
#include <QLibrary>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace treberon::platform {

class ProgramModule {
 public:
  ProgramModule(std::string fileName, std::vector<std::filesystem::path> folders);

  // The folders a module of the program in `executableDir` is looked for in.
  static std::vector<std::filesystem::path> foldersBeside(const std::filesystem::path& executableDir);

  // The function `symbol` of the module, loading it at the first call;
  // nullptr when the module cannot be loaded (problem() says why).
  void* function(const char* symbol);
  // Why the module or its function could not be had, in the brewer's
  // words ("das Modul … fehlt …"); empty while nothing went wrong.
  const std::string& problem() const { return problem_; }
  const std::string& fileName() const { return fileName_; }

 private:
  bool load();

  std::string fileName_;
  std::vector<std::filesystem::path> folders_;
  std::unique_ptr<QLibrary> library_;
  bool tried_ = false;
  std::string problem_;
};

}  // namespace treberon::platform
