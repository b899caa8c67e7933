/*
 * Walks the contacts that a format selects and words the format for the listing's footer.
 * SelectListContacts takes one of three paths: hand-picked members fetched by ID, a name-order
 * walk held to a filter group's IDs, or a name-order walk with an optional range. On each path a
 * contact goes through passes before `take` is called. The contact is not handed over as a value:
 * it stands in the CMMASTER buffer, where the date test and `take` read it. Floating dates must go
 * through ContactListResolvedDates first, because the date test compares with DATEFROM and DATETO
 * as they stand.
 */
#include "reports/contacts/ContactListSelection.h"

#include <algorithm>
#include <set>

#include "contacts/BuildGroupQueue.h"
#include "contacts/ContactExchange.h"
#include "contacts/LoadFieldLists.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/CMGRPMEM.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/UserDefinedCaption.h"
#include "reports/formats/FormatKinds.h"
#include "siblings/USERDEFTEST.h"

namespace kv {

namespace ContactListSelectionInternal {

// Values of SEPARATEBYJOB. With any other value the walk covers all contacts.
constexpr BYTE ByRange = 1;
constexpr BYTE ByGroup = 2;
constexpr std::size_t LineLength = 50;
constexpr const char* UserDefinedList = "CMMasterUD";
constexpr const char* FormatSource = "ARLimits";

// Dates are day numbers, so adding or subtracting days moves them directly. Any direction other
// than the exact words "Plus" and "Minus" ignores the day count.
LONG movedFrom(LONG today, std::string_view direction, const DECIMAL<5, 0>& days) {
  long count = static_cast<long>(Decimal(days).toInt64());
  std::string way = CLIP(direction);
  if (way == "Plus") return today + count;
  if (way == "Minus") return today - count;
  return today;
}

// A date of 0 fails for any range that starts at 1 or later.
bool within(LONG date, const ARLIMITSRecord& f) {
  return date >= static_cast<LONG>(f.DATEFROM) && date <= static_cast<LONG>(f.DATETO);
}

// Stops at the first activity in range, or when the walk reaches another contact's activities. It
// moves the CMACT position and buffer, so a caller that reads activities afterwards has to
// position the file again.
bool anActivityWithin(const ARLIMITSRecord& f) {
  ULONG contact = CMM.RecordID;
  SetToContactActivities(contact);
  for (NEXT(CMACT); ERRORCODE() == 0 && CMA.CMMID == contact; NEXT(CMACT)) {
    if (within(CMA.Date, f)) return true;
  }
  return false;
}

bool passes(const ARLIMITSRecord& f, ContactDateLimit dates, bool userDefined) {
  // A contact that fails the date limit never reaches the user-defined test, and a format without
  // such limits skips that test altogether.
  if (dates == ContactDateLimit::Applied && !ContactMeetsDateLimit(f)) return false;
  return !userDefined || USERDEFTEST(UserDefinedList, FormatSource, f.LimitID);
}

// The members picked by hand, in the order they were added; a member whose
// contact is gone is passed over.
void walkHandPicked(const ARLIMITSRecord& f, ContactDateLimit dates, bool userDefined,
                    const std::function<void()>& take) {
  // The IDs are gathered before any contact is read, so `take` cannot disturb the walk through
  // CMGRPMEM. A contact that is in the group twice is taken twice.
  std::vector<ULONG> members;
  CLEAR(CMGRPMEM);
  CMGM.GroupID = f.CUSTOMERFROM;
  SET(CMGRPMEMRecord::KEYGROUPID, CMGRPMEMRecord::KEYGROUPID);
  for (NEXT(CMGRPMEM); ERRORCODE() == 0 && CMGM.GroupID == f.CUSTOMERFROM; NEXT(CMGRPMEM)) {
    members.push_back(CMGM.MemberID);
  }
  for (ULONG id : members) {
    CLEAR(CMMASTER);
    CMM.RecordID = id;
    GET(CMMASTER, CMMASTERRecord::KEYRECORDID);
    if (ERRORCODE() != 0) continue;
    if (passes(f, dates, userDefined)) take();
  }
}

// The record IDs a filter group's filter lets through.
std::set<ULONG> filterMembers() {
  // Needs the group already in the CMGROUP buffer, where readGroup leaves it. The source file is
  // set before the field lists are checked and loaded, and the queue is built last.
  ContactModule::FieldListFile = CMG.SOURCEFILE.view();
  if (FieldListsNeedLoading()) LoadFieldLists();
  BuildGroupQueue();
  std::set<ULONG> ids;
  // Queue positions count from 1, not 0.
  for (long i = 1; i <= GLOGroupQue.Records(); ++i) {
    GLOGroupQue.Get(i);
    ids.insert(static_cast<ULONG>(GLOGroupQue.RecordID));
  }
  return ids;
}

// On success the group stays in the CMGROUP buffer, and the callers go on to read its name, type
// and source file from there.
bool readGroup(ULONG id) {
  CLEAR(CMGROUP);
  CMG.GROUPID = id;
  GET(CMGROUP, CMGROUPRecord::KEYGROUPID);
  return ERRORCODE() == 0;
}

std::string date(LONG day) { return FORMAT(static_cast<long>(day), "@d01"); }

std::string dateLine(const ARLIMITSRecord& f, LONG today) {
  ARLIMITSRecord copy = f;
  // ContactListFormat works on a record it can change, so the const format is copied first.
  ContactListFormat format(copy);
  std::string line = CLIP(format.DateKind().view());
  LONG from = f.DATEFROM, to = f.DATETO;
  bool floating = format.Floating() == 1;
  // Both ends on today must be tested first, or the next case would word it as a number of days. A
  // floating range with neither end on today falls through to plain dates.
  if (floating && from == today && to == today) return line + " is Today";
  if (floating && to == today) return line + " in last " + std::to_string(Decimal(f.FPFROM).toInt64()) + " Days";
  if (floating && from == today) return line + " in next " + std::to_string(Decimal(f.FPTO).toInt64()) + " Days";
  if (from == to) return line + ": " + date(from);
  return line + " between " + date(from) + " and " + date(to);
}

std::vector<std::string> userDefinedLines(ULONG limitId) {
  std::vector<std::string> lines;
  CLEAR(LIMLIST);
  LL.Source = FormatSource;
  LL.LimitID = limitId;
  SET(LL.KEYLIMIT, LL.KEYLIMIT);
  for (NEXT(LIMLIST); ERRORCODE() == 0; NEXT(LIMLIST)) {
    // The first record of another limit or source ends the walk, while a record of another list
    // under the same limit is only skipped.
    if (LL.LimitID != limitId || LL.Source.str() != FormatSource) break;
    if (LL.ListName.str() != UserDefinedList) continue;
    // Captions are asked for only with field numbers 1 to 15. Any other number still gets a line,
    // but without caption or value.
    if (LL.NumericValue < 1 || LL.NumericValue > 15) {
      lines.push_back("Customer User Defined:");
      continue;
    }
    lines.push_back("Customer User Defined: " + UserDefinedCaption("CMMaster", LL.NumericValue) + " = " +
                    CLIP(LL.TextValue.str().substr(0, 30)));
  }
  return lines;
}

}  // namespace ContactListSelectionInternal

ARLIMITSRecord ContactListResolvedDates(const ARLIMITSRecord& format, LONG today) {
  using namespace ContactListSelectionInternal;
  ARLIMITSRecord f = format;
  ContactListFormat contacts(f);
  if (contacts.DateLimit() != 1 || contacts.Floating() != 1) return f;
  // With today as day 80000, "Minus" 30 for the start and a blank direction for the end give 79970
  // to 80000.
  f.DATEFROM = movedFrom(today, contacts.FromDirection().view(), contacts.FromDays());
  f.DATETO = movedFrom(today, contacts.ToDirection().view(), contacts.ToDays());
  return f;
}

bool ContactMeetsDateLimit(const ARLIMITSRecord& format) {
  using namespace ContactListSelectionInternal;
  if (format.SELECTEDDATES != 1) return true;
  // CustomerList holds the name of the date to test. CLIP drops trailing spaces so that the
  // comparisons can match.
  std::string kind = CLIP(format.CustomerList.view());
  if (kind == "First Contact Date") return within(CMM.FirstContact, format);
  if (kind == "Last Contact Date") return within(CMM.LastContact, format);
  if (kind == "Next Contact Date") return within(CMM.NextContact, format);
  if (kind == "Activity Date") return anActivityWithin(format);
  return true;
}

bool SelectListContacts(const ARLIMITSRecord& format, ContactDateLimit dates, const std::function<void()>& take) {
  using namespace ContactListSelectionInternal;
  // Asked once before the walk, since the answer depends on the format and not on the contact.
  bool userDefined = HasUserDefinedLimits(UserDefinedList, FormatSource, format.LimitID);
  std::set<ULONG> members;
  bool byFilter = false;
  if (format.SEPARATEBYJOB == ByGroup) {
    // A group that cannot be read selects nothing and still answers true. False is kept for the
    // group of another file, where the user has seen a message.
    if (!readGroup(format.CUSTOMERFROM)) return true;
    if (CLIP(CMG.SOURCEFILE.view()) != "CMMaster") {
      MESSAGE("The group " + CLIP(CMG.GroupName.view()) +
                  " holds customers, vendors or employees rather than contacts, so it lists no contacts.",
              "Group of Another File", Icon::Exclamation);
      return false;
    }
    // Type "L" is the hand-picked group; every other type is treated as a filter.
    if (CLIP(CMG.TYPE.view()) == "L") {
      walkHandPicked(format, dates, userDefined, take);
      return true;
    }
    // Runs before CMMASTER is cleared and positioned below, so building the queue cannot upset the
    // walk.
    members = filterMembers();
    byFilter = true;
  }
  CLEAR(CMMASTER);
  bool range = format.SEPARATEBYJOB == ByRange;
  // The cleared buffer starts the walk at the lowest name; a range starts it at NameFrom instead.
  if (range) CMM.Name = format.NameFrom.view();
  SET(CMMASTERRecord::KEYCOMPANY, CMMASTERRecord::KEYCOMPANY);
  for (NEXT(CMMASTER); ERRORCODE() == 0; NEXT(CMMASTER)) {
    // Names come in ascending order, so the first one past NameTo ends the walk. The comparison is
    // of whole texts: with NameTo "C", "Carter" is already past the end.
    if (range && CMM.Name.str() > format.NameTo.str()) break;
    // Filter members can lie anywhere in name order, so a contact outside the set is skipped and
    // the walk goes on.
    if (byFilter && members.count(CMM.RecordID) == 0) continue;
    if (passes(format, dates, userDefined)) take();
  }
  return true;
}

std::vector<std::string> ContactListParameterLines(const ARLIMITSRecord& f, LONG today) {
  using namespace ContactListSelectionInternal;
  std::vector<std::string> lines{"Sales > Contact Manager > Print Contact Reports",
                                 "Report Title: " + CLIP(f.ReportTitle.view())};
  if (f.SEPARATEBYJOB == ByRange) {
    lines.push_back("Contacts from " + CLIP(f.NameFrom.view()) + " to " + CLIP(f.NameTo.view()));
  } else if (f.SEPARATEBYJOB == ByGroup && readGroup(f.CUSTOMERFROM)) {
    lines.push_back("Group: " + CLIP(CMG.GroupName.view()));
  }
  if (f.SELECTEDDATES == 1) lines.push_back(dateLine(f, today));
  for (std::string& line : userDefinedLines(f.LimitID)) lines.push_back(std::move(line));
  // The cut comes last and covers every line. A user-defined line spends 23 characters on its
  // heading and 3 on " = ", so a 12-character caption leaves 12 for the value.
  for (std::string& line : lines) line = line.substr(0, std::min(line.size(), LineLength));
  return lines;
}

std::string ContactLabelCityLine(std::string_view city, std::string_view state, std::string_view zip) {
  // The comma and the two spaces are added whatever the parts hold, so the result is never empty.
  return CLIP(city) + "," + CLIP(state) + "  " + CLIP(zip);
}

}  // namespace kv
