// Reading the text of an import file: a line split into its fields by the
// source's file format and layout, and the numbers and dates of the fields.
//
// Comma-delimited fields may be quoted; inside quotes a comma does not
// split, a doubled quote and a quote after a backslash are each one quote.
// A tab-delimited field in quotes loses them. A fixed-position field is cut
// by the lengths of the layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoices/import/ImportLayout.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

enum class ImportFileFormat { Comma, Tab, Fixed };

// The format of a source's JCL:PRINTORDER: 'T' tab, 'F' fixed, else comma.
ImportFileFormat ImportFileFormatOf(char printOrder);

struct ImportField {
  std::string value;  // without its quotes
  bool quoted = false;
  // The line reaches the field: a delimited line has it, empty or not; a
  // fixed-position line has characters at its place.
  bool present = false;
};

// The fields of a line, one per layout entry (a line shorter than the
// layout gives empty values for the rest, not present).
std::vector<ImportField> SplitImportLine(std::string_view line, ImportFileFormat format,
                                         const std::vector<LayoutEntry>& entries);
// The same into `fields`, whose values keep their room from one line to the
// next when a file is read line by line.
void SplitImportLine(std::string_view line, ImportFileFormat format, const std::vector<LayoutEntry>& entries,
                     std::vector<ImportField>& fields);

// A number as a file writes it: blanks, "$" and thousands commas are
// allowed, a leading "-" or parentheses make it negative; an empty field
// is 0. Anything else is no number (nullopt).
std::optional<Decimal> ReadImportNumber(std::string_view text);

// The date formats a source may name, in the order the form offers them.
inline constexpr const char* ImportDateFormats[] = {"MM/DD/YY",   "MM-DD-YY",   "MMDDYY",   "MM/DD/YYYY",
                                                    "MM-DD-YYYY", "MMDDYYYY",   "DD/MM/YY", "DD-MM-YY",
                                                    "DDMMYY",     "DD/MM/YYYY", "DD-MM-YYYY", "DDMMYYYY",
                                                    "YYYY-MM-DD", "YYYYMMDD"};

// A date in one of those formats: a date serial, 0 for an empty field,
// nullopt when the text is no date of the format (a month or day out of
// range, letters, a missing part). Two-digit years below 50 are this
// century's, the others the last one's; separated formats take one- or
// two-digit months and days.
std::optional<LONG> ReadImportDate(std::string_view text, std::string_view format);

// A 0xB3 0xB3 pair, the way a line break inside a field is written, back
// into CR LF; and the reverse for writing.
std::string LineBreaksFromImport(std::string_view text);
std::string LineBreaksForExport(std::string_view text);

}  // namespace kv
