/*
 * Contacts and their activities are turned into comma-separated text and read back from it. A
 * contact goes out as a C line with its activities as A lines beneath it; nothing on an A line
 * names its contact, so the order of lines alone ties them together. Reading splits the text into
 * records, then into fields, and builds contacts in memory without touching the database;
 * importing then merges these in one transaction. Export, import and the activity walk share the
 * global buffers CMM and CMA, so each overwrites whatever record a caller had there.
 */
#include "contacts/ContactExchange.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <system_error>
#include <unistd.h>

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace ContactExchangeInternal {

// Trailing blanks go and an inner quote is doubled, so 6" pipe is written as "6"" pipe" and
// ExchangeFields can tell it from the closing quote.
std::string quoted(std::string_view value) {
  std::string text = "\"";
  for (char c : CLIP(value)) {
    if (c == '"') text += '"';
    text += c;
  }
  return text + "\"";
}

// Nothing is quoted here: a value that may hold a comma must already have passed through quoted.
std::string joined(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : ",") + fields[i];
  return line;
}

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Reads the leading digits and ignores what follows, so "12.5" gives 12. A blank, a sign, a letter
// in front or a number too large for long gives 0; the result is never negative.
long numberOf(std::string_view field) {
  std::string digits = TRIM(field);
  if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits[0]))) return 0;
  try {
    return std::stol(digits);
  } catch (...) {
    return 0;
  }
}

std::string cut(const std::string& value, std::size_t width) { return value.substr(0, width); }

// Whether the contact's activities hold one of this date and time.
bool activityOnFile(ULONG contact, LONG date, LONG time) {
  // The walk uses the CMA buffer, so a caller must not have unsaved values there.
  SetToContactActivities(contact);
  for (NEXT(CMACT); ERRORCODE() == 0 && CMA.CMMID == contact; NEXT(CMACT)) {
    // Date and time alone decide; two activities of the same moment count as one even when their
    // headings differ.
    if (CMA.Date.serial() == date && static_cast<LONG>(CMA.Time) == time) return true;
  }
  return false;
}

}  // namespace ContactExchangeInternal

// The key holds a contact's activities newest first, so the walk starts
// above the latest date and time there can be.
void SetToContactActivities(ULONG contact) {
  // This only positions the file. The caller reads on with NEXT and must compare CMMID itself,
  // because the walk does not stop at the contact's last activity.
  CLEAR(CMACT);
  CMA.CMMID = contact;
  CMA.Date = std::numeric_limits<LONG>::max();
  CMA.Time = std::numeric_limits<LONG>::max();
  SET(CMACTRecord::KEYCMMID, CMACTRecord::KEYCMMID);
}

std::string ContactExchangeLine(const CMMASTERRecord& c) {
  using ContactExchangeInternal::quoted;
  // The position of each field is the format: ReadContactExchange takes the same 30 by index, 0
  // for the letter, 1 to 19 for these and 20 to 29 for the UD fields. A change here needs the same
  // change there.
  std::vector<std::string> fields{"C",
                                  quoted(c.Name.view()),
                                  quoted(c.Address1.view()),
                                  quoted(c.Address2.view()),
                                  quoted(c.City.view()),
                                  std::string(c.State.view()),
                                  CLIP(c.Zip.view()),
                                  quoted(c.Phone.view()),
                                  quoted(c.Fax.view()),
                                  quoted(c.Email.view()),
                                  quoted(c.Web.view()),
                                  std::to_string(c.FirstContact.serial()),
                                  std::to_string(c.LastActivity.serial()),
                                  std::to_string(c.LastContact.serial()),
                                  std::to_string(c.NextContact.serial()),
                                  quoted(c.Contact.view()),
                                  quoted(c.ContactFirstName.view()),
                                  quoted(c.ContactMiddleName.view()),
                                  quoted(c.ContactLastName.view()),
                                  quoted(c.Salutation.view())};
  for (const STRING<40>* ud : {&c.UD1, &c.UD2, &c.UD3, &c.UD4, &c.UD5, &c.UD6, &c.UD7, &c.UD8, &c.UD9, &c.UD10})
    fields.push_back(quoted(ud->view()));
  return ContactExchangeInternal::joined(fields);
}

std::string ActivityExchangeLine(const CMACTRecord& a) {
  using ContactExchangeInternal::quoted;
  // Seven fields, read back by index in the same order. The date goes out as its serial number,
  // which ExchangeDate recognises by the absence of a slash.
  return ContactExchangeInternal::joined({"A", std::to_string(a.Date.serial()), std::to_string(static_cast<LONG>(a.Time)),
                                          std::string(a.UserID.view()), quoted(a.Heading.view()), quoted(a.BODY.view()),
                                          std::string(a.Type.view())});
}

// Quotes stay in the records for ExchangeFields to resolve. Blank records are dropped, and an
// unclosed quote makes the rest of the text one record.
std::vector<std::string> ExchangeRecords(std::string_view text) {
  std::vector<std::string> records;
  std::string record;
  bool inQuotes = false;
  auto finish = [&] {
    if (!ContactExchangeInternal::isBlank(record)) records.push_back(record);
    record.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A doubled quote flips this twice and so changes nothing. While it is set, line breaks belong
    // to the field, which lets an activity's BODY span several lines.
    if (c == '"') inQuotes = !inQuotes;
    if ((c == '\r' || c == '\n') && !inQuotes) {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      finish();
      continue;
    }
    record += c;
  }
  // The last record may have no line break after it.
  finish();
  return records;
}

bool IsContactLine(std::string_view record) {
  auto isC = [](char c) { return c == 'C' || c == 'c'; };
  // The second character counts too, since the letter may itself be quoted, as in "C","Name". A
  // record that fails this test is read as an activity.
  return (!record.empty() && isC(record[0])) || (record.size() > 1 && isC(record[1]));
}

// Gives exactly count fields: missing ones are empty and surplus ones are ignored, so callers can
// index without checking.
std::vector<std::string> ExchangeFields(std::string_view record, std::size_t count) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (fields.size() < count) {
    if (at >= record.size()) {
      fields.emplace_back();
      continue;
    }
    std::string field;
    if (record[at] == '"') {
      std::size_t i = at + 1;
      for (; i < record.size(); ++i) {
        if (record[i] != '"') {
          field += record[i];
        } else if (i + 1 < record.size() && record[i + 1] == '"') {
          // The pair becomes one quote: "a""b",c yields a"b and then c.
          field += '"';
          ++i;
        } else {
          break;
        }
      }
      // Anything between the closing quote and the next comma is skipped. Without a closing quote,
      // i is already at the end and the field takes the rest of the record.
      std::size_t comma = record.find(',', i);
      at = comma == std::string_view::npos ? record.size() : comma + 1;
    } else {
      std::size_t comma = record.find(',', at);
      field = std::string(record.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
      at = comma == std::string_view::npos ? record.size() : comma + 1;
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

LONG ExchangeDate(std::string_view field) {
  std::string text = TRIM(field);
  std::size_t first = text.find('/');
  // No slash means a serial number; otherwise the text is month/day/year.
  if (first == std::string::npos) return ContactExchangeInternal::numberOf(text);
  std::size_t second = text.find('/', first + 1);
  if (second == std::string::npos) return 0;
  long month = ContactExchangeInternal::numberOf(text.substr(0, first));
  long day = ContactExchangeInternal::numberOf(text.substr(first + 1, second - first - 1));
  long year = ContactExchangeInternal::numberOf(text.substr(second + 1));
  if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
  // Two-digit years split at 50: 3/5/49 falls in 2049 and 3/5/50 in 1950. Years from 100 on stay
  // as written.
  if (year < 50) year += 2000;
  else if (year < 100) year += 1900;
  return DATE(static_cast<int>(month), static_cast<int>(day), static_cast<int>(year)).serial();
}

ExchangeFile ReadContactExchange(std::string_view text) {
  using ContactExchangeInternal::cut;
  using ContactExchangeInternal::numberOf;
  ExchangeFile file;
  for (const std::string& record : ExchangeRecords(text)) {
    if (IsContactLine(record)) {
      std::vector<std::string> f = ExchangeFields(record, 30);
      ExchangeContact entry;
      CMMASTERRecord& c = entry.contact;
      c.Name = cut(f[1], 50);
      c.Address1 = cut(f[2], 50);
      c.Address2 = cut(f[3], 50);
      c.City = cut(f[4], 30);
      c.State = cut(f[5], 2);
      c.Zip = cut(f[6], 10);
      c.Phone = cut(f[7], 14);
      c.Fax = cut(f[8], 14);
      c.Email = cut(f[9], 50);
      c.Web = cut(f[10], 50);
      c.FirstContact = numberOf(f[11]);
      c.LastActivity = numberOf(f[12]);
      c.LastContact = numberOf(f[13]);
      c.NextContact = numberOf(f[14]);
      c.Contact = cut(f[15], 40);
      c.ContactFirstName = cut(f[16], 20);
      c.ContactMiddleName = cut(f[17], 20);
      c.ContactLastName = cut(f[18], 20);
      c.Salutation = cut(f[19], 10);
      STRING<40>* ud[] = {&c.UD1, &c.UD2, &c.UD3, &c.UD4, &c.UD5, &c.UD6, &c.UD7, &c.UD8, &c.UD9, &c.UD10};
      for (std::size_t i = 0; i < 10; ++i) *ud[i] = cut(f[20 + i], 20);
      file.contacts.push_back(std::move(entry));
      continue;
    }
    if (file.contacts.empty()) {
      // An activity above the first contact has no owner, so it is counted rather than kept.
      ++file.orphans;
      continue;
    }
    std::vector<std::string> f = ExchangeFields(record, 7);
    CMACTRecord a{};
    a.Date = ExchangeDate(f[1]);
    a.Time = numberOf(f[2]);
    a.UserID = cut(f[3], 3);
    a.Heading = cut(f[4], 30);
    a.BODY = cut(f[5], 1000);
    a.Type = cut(f[6], 30);
    file.contacts.back().activities.push_back(a);
  }
  return file;
}

// A failed contact or activity is noted in failures and the rest goes on; only a failed commit
// undoes the whole import.
ImportCounts ImportContactExchange(const ExchangeFile& file, const std::function<void(double)>& progress) {
  ImportCounts counts;
  LOGOUT(5, CMMASTER, CMACT);
  if (ERRORCODE() != 0) {
    counts.failures.push_back(ERROR() + " Starting the import");
    return counts;
  }
  counts.started = true;
  std::size_t done = 0;
  auto tellProgress = [&] {
    ++done;
    // Called only inside the loop over contacts, so the divisor is at least 1. Failed contacts
    // count as well: with four contacts the steps are 25, 50, 75 and 100.
    if (progress) progress(100.0 * static_cast<double>(done) / static_cast<double>(file.contacts.size()));
  };
  for (const ExchangeContact& entry : file.contacts) {
    CLEAR(CMMASTER);
    CMM.Name = entry.contact.Name;
    GET(CMMASTER, CMMASTERRecord::KEYCOMPANY);
    // A contact found by name stays as it is on file; none of its imported fields are taken over,
    // only its new activities are added.
    if (ERRORCODE() != 0) {
      // The copy must come before priming, since it would otherwise overwrite the new RecordID
      // with the imported entry's own.
      CMM = entry.contact;
      bool numbered = ACCESS::CMMASTER.TryPrimeAutoInc() == Level::Benign;
      if (!numbered || ACCESS::CMMASTER.TryInsert() != Level::Benign) {
        // The error text is taken before CancelAutoInc, whose own file access could replace it.
        // Without a stored contact its activities have no owner and are counted as skipped.
        counts.failures.push_back(ERROR() + " Inserting CMMaster " + CLIP(entry.contact.Name.view()));
        if (numbered) ACCESS::CMMASTER.CancelAutoInc();
        counts.skippedActivities += static_cast<long>(entry.activities.size());
        tellProgress();
        continue;
      }
      ++counts.newContacts;
    }
    ULONG contact = CMM.RecordID;
    for (const CMACTRecord& activity : entry.activities) {
      // This must run before CMA is filled, as the search reads through that buffer. It also means
      // that importing the same file again does not add its activities twice.
      if (ContactExchangeInternal::activityOnFile(contact, activity.Date.serial(), static_cast<LONG>(activity.Time)))
        continue;
      CMA = activity;
      // An activity read from text carries no contact number, so the owner is set after the copy.
      CMA.CMMID = contact;
      if (ACCESS::CMACT.TryPrimeAutoInc() != Level::Benign) {
        counts.failures.push_back(ERROR() + " Autoincrementing CMAct");
        continue;
      }
      if (ACCESS::CMACT.TryInsert() != Level::Benign) {
        counts.failures.push_back(ERROR() + " Inserting CMAct");
        ACCESS::CMACT.CancelAutoInc();
        continue;
      }
      ++counts.newActivities;
    }
    tellProgress();
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    counts.failures.push_back(ERROR() + " Committing the import");
    ROLLBACK();
    // Nothing was stored, so the counts of additions return to zero; the error text was taken
    // before the rollback.
    counts.newContacts = 0;
    counts.newActivities = 0;
  }
  return counts;
}

std::string ExportContactExchange(const std::vector<ULONG>& contactIds, const std::filesystem::path& destination) {
  std::filesystem::path temporary = destination;
  // The text is built beside the destination and renamed over it at the end, so a failed export
  // leaves the earlier file as it was. The process number keeps two running programs from writing
  // to the same temporary file.
  temporary += ".part" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "The file " + temporary.string() + " could not be created.";
    for (ULONG id : contactIds) {
      CLEAR(CMMASTER);
      CMM.RecordID = id;
      GET(CMMASTER, CMMASTERRecord::KEYRECORDID);
      // An id without a record is left out silently and does not fail the export.
      if (ERRORCODE() != 0) continue;
      out << ContactExchangeLine(CMM) << "\r\n";
      SetToContactActivities(id);
      for (NEXT(CMACT); ERRORCODE() == 0 && CMA.CMMID == id; NEXT(CMACT)) out << ActivityExchangeLine(CMA) << "\r\n";
    }
    // Closing writes out what is still buffered, so a full disk shows up in the check below,
    // before the rename; left to the destructor, that failure would go unnoticed.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return "The file " + temporary.string() + " could not be written.";
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, destination, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return "The file " + destination.string() + " could not be replaced: " + error.message();
  }
  return "";
}

}  // namespace kv
