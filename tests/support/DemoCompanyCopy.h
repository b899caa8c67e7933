// The demo company for a test's own folder. Making it runs the whole demo
// build (a second of CPU under the sanitizers); a test run makes it once, with
// this build's korvane program, and gives every test a copy.
#pragma once

#include <filesystem>

namespace kv::testsupport {

// Puts a copy of the demo company into `folder` (made when missing), as
// `korvane demo --data folder` leaves it: the database, the attachments and
// the forms, with the paths the company stores pointing into `folder`; and,
// as the demo command does, makes `folder` this process's data folder.
void CopyDemoCompany(const std::filesystem::path& folder);

}  // namespace kv::testsupport
