/*
 * Reruns one test of the running binary in a child process under the ids of "nobody" and maps its
 * exit status to a verdict. A probe for execute access goes first through the same helper, so an
 * unreachable binary gives Unavailable, not Failed.
 */
#include "fakes/RunAsNobody.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace treberon::fakes {
namespace {

constexpr const char* kSetpriv = "/usr/bin/setpriv";

// The exit status of the program, run as that user with TMPDIR set; -1 when it cannot start.
int runAs(const passwd& user, const std::string& tmp, std::vector<std::string> args) {
  std::vector<std::string> all = {kSetpriv, "--reuid=" + std::to_string(user.pw_uid),
                                  "--regid=" + std::to_string(user.pw_gid), "--clear-groups"};
  all.insert(all.end(), args.begin(), args.end());
  // The pointers lead into the strings of all, which must not change from here until execv.
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::execv(kSetpriv, argv.data());
    ::_exit(127);
  }
  int status = 0;
  // A child ended by a signal gives -1, so a crashing test counts as Failed.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

NobodyRun runTestAsNobody(const std::string& test) {
  if (::geteuid() != 0) return NobodyRun::NotRoot;
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr || nobody->pw_uid == 0 || !std::filesystem::exists(kSetpriv)) return NobodyRun::Unavailable;
  std::string tmp = (std::filesystem::temp_directory_path() / "treberon-nobody-XXXXXX").string();
  if (::mkdtemp(tmp.data()) == nullptr) return NobodyRun::Unavailable;
  // mkdtemp makes the folder with mode 0700 for root, so without the new owner "nobody" could not
  // write there.
  if (::chown(tmp.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
    std::filesystem::remove_all(tmp);
    return NobodyRun::Unavailable;
  }
  // Resolved before the fork: after execv the link would name setpriv.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  NobodyRun result = NobodyRun::Unavailable;
  // The binary may lie where that user cannot reach it (a home folder).
  if (runAs(*nobody, tmp, {"/usr/bin/test", "-x", self}) == 0) {
    result = runAs(*nobody, tmp, {self, "--gtest_filter=" + test}) == 0 ? NobodyRun::Passed : NobodyRun::Failed;
  }
  std::filesystem::remove_all(tmp);
  return result;
}

}  // namespace treberon::fakes
