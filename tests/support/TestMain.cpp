// The main of every GoogleTest program: the tests run on settings of their own.
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
  kv::testsupport::ScratchSettings settings;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
