// A demo company in a folder of its own, and procedures run on it by script
// as `korvane run` runs them, with what the user was shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordedRun.h"

namespace kv {

class DemoCompanyTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  using Run = testsupport::RecordedRun;
  Run run(const std::string& procedure, int request, const std::string& script);
  // "korvane dump LABEL" of the company, through the program.
  std::string dump(const std::string& label) const;

  std::string folder;
};

}  // namespace kv
