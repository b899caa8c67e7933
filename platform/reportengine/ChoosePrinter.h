// The printer dialog: the user names a printer for a job to come, from the
// printers CUPS knows or typed. It chooses only: the printer the process
// prints on now stays as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Opens the dialog under `title`; true with the printer's name in `printer`
// when the user confirms one, false when the dialog is cancelled. The
// caller's `moreChoices` are offered after the printers CUPS knows.
bool ChoosePrinter(std::string_view title, std::string& printer, const std::vector<std::string>& moreChoices = {});

}  // namespace kv
