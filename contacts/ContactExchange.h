// The contact exchange file: comma-delimited text that carries contacts and
// their activities between installations. A contact line starts with "C"
// (30 fields), each activity line ("A", 7 fields) belongs to the contact
// line above it. Texts are quoted; a quote inside one is doubled and a line
// break inside one is kept, so every value reads back as it was written.
// Dates are day numbers, times hundredths of a second since midnight plus
// one, as the data files keep them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/runtime/Types.h"

namespace kv {

// ---- writing ----
std::string ContactExchangeLine(const CMMASTERRecord& contact);
std::string ActivityExchangeLine(const CMACTRecord& activity);

// ---- reading ----
// The records of a file's text: split at line breaks outside quotes, blank
// ones left out.
std::vector<std::string> ExchangeRecords(std::string_view text);
// A contact line has "C" (either case) as its first or second character.
bool IsContactLine(std::string_view record);
// The first `count` fields; missing ones are empty.
std::vector<std::string> ExchangeFields(std::string_view record, std::size_t count);
// A day number, or month/day/year; 0 for anything else. A year of one or
// two digits is of this century below 50, of the last one from 50.
LONG ExchangeDate(std::string_view field);

struct ExchangeContact {
  CMMASTERRecord contact{};
  std::vector<CMACTRecord> activities;
};

struct ExchangeFile {
  std::vector<ExchangeContact> contacts;  // in file order
  long orphans = 0;  // activity lines above the first contact line: never imported
};

// The contacts and activities of a file's text, each value cut to the width
// the contact file keeps for it.
ExchangeFile ReadContactExchange(std::string_view text);

// Sets CMACT (open) to walk the contact's activities, newest first, by
// NEXT until CMA:CMMID changes.
void SetToContactActivities(ULONG contact);

// ---- importing ----
struct ImportCounts {
  bool started = false;        // the transaction began; nothing is written otherwise
  long newContacts = 0;
  long newActivities = 0;
  long skippedActivities = 0;  // activities of a contact that could not be added
  std::vector<std::string> failures;  // each write that failed, said as the user is told
};

// Adds, in one transaction over CMMASTER and CMACT (both open), the contacts
// whose company name is not on file and the activities not on file for the
// same date and time. `progress`, when given, hears the percentage of the
// file's contacts done after each one.
ImportCounts ImportContactExchange(const ExchangeFile& file, const std::function<void(double)>& progress = {});

// ---- exporting ----
// Writes the contacts with these record IDs, each followed by its
// activities, to `destination` (a name on this machine): first to a
// temporary file beside it, which then takes its place, so that a failure
// leaves the earlier file as it was. "" when written, else what went wrong.
// CMMASTER and CMACT must be open. A record ID no longer on file is skipped.
std::string ExportContactExchange(const std::vector<ULONG>& contactIds, const std::filesystem::path& destination);

}  // namespace kv
