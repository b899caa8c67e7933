// The machine has every outside program the tests check our files with; a
// missing one names the package that brings it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/OutsidePrograms.h"
#include "tests/support/ScopedVariable.h"

namespace kv::testsupport {
namespace {

TEST(OutsidePrograms, EveryProgramTheTestsUseIsInstalled) {
  for (const OutsideProgram& p : outsidePrograms())
    EXPECT_TRUE(onPath(p.program)) << p.program << " is missing: install the Debian package " << p.package;
}

TEST(OutsidePrograms, AMissingProgramNamesItsPackage) {
  std::string missing;
  std::string notOurs;
  {
    testsupport::ScopedVariable nowhere("PATH", "/nonexistent");
    missing = missingProgramMessage("wmf2svg -o page.svg page.wmf");
    notOurs = missingProgramMessage("frobnicate page.wmf");
  }
  EXPECT_NE(missing.find("libwmf-bin"), std::string::npos) << missing;
  EXPECT_EQ(notOurs, "");
  EXPECT_EQ(missingProgramMessage("wmf2svg -o page.svg page.wmf"), "");
}

}  // namespace
}  // namespace kv::testsupport
