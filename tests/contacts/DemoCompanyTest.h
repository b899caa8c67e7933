// The fixture of the contact windows' tests: each test works on its own copy
// of the demo company, as the administrator with full rights, and the copy
// goes when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/RecordedRun.h"

namespace kv::testsupport {

class DemoCompanyTest : public ::testing::Test {
protected:
  using Run = RecordedRun;

  void SetUp() override {
    char pattern[] = "/tmp/kv-contacts-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    CopyDemoCompany(folder);
    SetDataFolder(folder);
    ORREADONLY = 0;
    GLO.CONFIRMCANCEL = 0;
    UserID = "ADM";
  }

  void TearDown() override {
    clock::reset();
    CloseIdleConnections();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }

  std::string folder;
};

}  // namespace kv::testsupport
