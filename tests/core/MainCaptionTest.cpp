// The main window's caption carries the version of the build.
#include <gtest/gtest.h>

#include "core/forms/Forms.h"

namespace treberon::forms {
namespace {

TEST(MainCaption, NamesTheVersionWithTwoDigitsBeforeThePoint) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.62", "Treberon V01.62B"},
      {"12.5", "Treberon V12.5B"},
      {"2.0.1", "Treberon V02.0.1B"},
      {"3", "Treberon V03.00B"},
  };
  for (const auto& [version, caption] : cases) EXPECT_EQ(mainCaption(version), caption) << version;
}

}  // namespace
}  // namespace treberon::forms
