// What the layouts made for particular firms share beside the standard
// frame: they carry their firm's texts themselves, offer no export, and a
// preview with nothing in it says so with the report's own display strings.
#pragma once

#include <string>
#include <string_view>

#include "frame/LoadReportDisplayStrings.h"

namespace kv {

// Tells the user that a preview holds nothing; false when not previewing,
// leaving the frame's own "Nothing to Print." notice.
bool TellNothingToPreview(bool previewing, const ReportDisplayStrings& prompts);

// The Darrit form's first address line: the company's first two heading
// lines joined by one blank, cut to the heading's width.
std::string DarritAddressLine(std::string_view line1, std::string_view line2);

// The Darrit forms' tax sentence: taxes included when the job's tax field
// says "yes" in any case, else excluded.
std::string DarritTaxableText(std::string_view jobTaxField);

// "Less: ", the retention rate in seven places with its leading blanks, and
// "% Retention:", so that the rate lines up with the percent complete.
std::string FirmRetentionCaption(double retentionRate);

}  // namespace kv
