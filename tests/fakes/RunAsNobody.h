#pragma once
// Root writes into read-only folders, so a test of them that finds itself
// run as root (as in CI) runs its own test again as the user "nobody", with
// a temp folder that user can write.

#include <string>

namespace treberon::fakes {

enum class NobodyRun { NotRoot, Passed, Failed, Unavailable };

// NotRoot: go on here. Otherwise the test ("Suite.Name") of this binary ran
// again as "nobody"; Unavailable when the machine has no such user or
// cannot switch to it.
NobodyRun runTestAsNobody(const std::string& test);

}  // namespace treberon::fakes
