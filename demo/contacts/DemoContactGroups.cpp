// The demo company's contact groups and letter templates: a group of
// contacts picked by hand, a filter group over the customers of Colorado
// and Texas, and two letters to write to them.
#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/CMGRPMEM.h"
#include "platform/dictionary/CMLETTER.h"

namespace kv {

namespace DemoContactGroupsInternal {

// A group is defined in one of two ways: type "L" has its members listed one by one in CMGRPMEM,
// while type "F" carries an expression in filter and gets no member rows here.
struct DemoGroup {
  ULONG id;
  const char* name;
  const char* type;
  const char* source;
  const char* filter;
};

// The filter of group 2 joins a test of {Email} to the list of states with AND, so being in
// Colorado or Texas is not enough by itself.
const DemoGroup groups[] = {
    {1, "Architects and Prospects", "L", "CMMaster", ""},
    {2, "Customers in Colorado and Texas", "F", "ARCust", "List({State},\"CO\",\"TX\") AND {Email}<>''"},
};

// The contacts of group 1, picked by hand.
const ULONG pickedContacts[] = {12, 13, 15};

// Has no type field, unlike DemoMessage, because makeLetters writes type "L" for all of these.
struct DemoLetter {
  LONG id;
  const char* title;
  const char* source;
  const char* text;
};

// E-mail templates: one plain, one HTML.
struct DemoMessage {
  // Shares the LETTERID numbers of CMLETTER with the letters, so the messages go on at 3 after
  // letters 1 and 2.
  LONG id;
  const char* title;
  // "E" for the plain-text message, "H" for the one whose text is HTML.
  const char* type;
  const char* source;
  const char* text;
};

const DemoMessage messages[] = {
    {3, "Follow-up Call", "E", "Contacts",
     "Dear {Contact First Name},\r\n\r\nThank you for taking my call today. I will send the figures for {Company Name} "
     "by the end of the week.\r\n\r\nBest regards,\r\n{User Name}"},
    {4, "Service Reminder", "H", "Customers",
     "<p>Dear {Contact},</p>\r\n<p>Our records show that <b>{Company Name}</b> is due for its yearly service. "
     "Reply to this message and we will book a visit.</p>\r\n<p>{User Name}</p>"},
};

// These texts are RTF, where a bare brace opens or closes a group. The braces of a merge field are
// therefore escaped as \{ and \}, with the backslash doubled for C++; the e-mail templates above
// need no such escape.
const DemoLetter letters[] = {
    {1, "Spring Maintenance Offer", "Customers",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\\f0\\fs22 \\{Date\\}\\par\r\n\\par\r\n\\{Company Name\\}\\par\r\n"
     "\\{Address 1\\}\\par\r\n\\{City\\}, \\{State\\}  \\{Zip\\}\\par\r\n\\par\r\nDear \\{Contact\\},\\par\r\n\\par\r\n"
     "Spring is the time to have your roof and gutters looked at. Book before April 30 and the inspection is on "
     "us.\\par\r\n\\par\r\nSincerely,\\par\r\n\\{User Name\\}\\par\r\n}"},
    {2, "Introduction", "Contacts",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\\f0\\fs22 \\{Date\\}\\par\r\n\\par\r\n\\{Salutation\\} "
     "\\{Contact First Name\\} \\{Contact Last Name\\}\\par\r\n\\{Company Name\\}\\par\r\n\\par\r\n"
     "Dear \\{Contact First Name\\},\\par\r\n\\par\r\nThank you for your time last week. \\b We would be glad\\b0  "
     "to quote your next project.\\par\r\n\\par\r\nBest regards,\\par\r\n\\{User Name\\}\\par\r\n}"},
};

bool makeGroups(DemoContext& demo) {
  if (!RefreshDemoFile(CMGROUP, demo) || !RefreshDemoFile(CMGRPMEM, demo)) return false;
  bool added = true;
  for (const DemoGroup& g : groups) {
    CLEAR(CMGROUP);
    CMG.GROUPID = g.id;
    CMG.GroupName = g.name;
    CMG.TYPE = g.type;
    CMG.SOURCEFILE = g.source;
    CMG.FILTER = g.filter;
    if (!(added = AddDemoRecord(CMGROUP, demo))) break;
  }
  // Runs after the groups, and adds no member once a group has failed. The files are closed below
  // in either case.
  for (ULONG member : pickedContacts) {
    if (!added) break;
    CLEAR(CMGRPMEM);
    // Ties the picked contacts to the row with id 1 in groups; the two numbers have to change
    // together.
    CMGM.GroupID = 1;
    CMGM.MemberID = member;
    added = AddDemoRecord(CMGRPMEM, demo);
  }
  CLOSE(CMGRPMEM);
  CLOSE(CMGROUP);
  if (added) demo.out << "  contact groups: 2 (one picked by hand, one by a filter over customers)\n";
  return added;
}

bool makeLetters(DemoContext& demo) {
  if (!RefreshDemoFile(CMLETTER, demo)) return false;
  bool added = true;
  for (const DemoLetter& l : letters) {
    CLEAR(CMLETTER);
    CML.LETTERID = l.id;
    CML.Title = l.title;
    CML.Type = "L";
    CML.SourceFile = l.source;
    // Sets all four page margins to 1 for letters only. The e-mail templates below leave them as
    // CLEAR does.
    for (DECIMAL<5, 2>* margin : {&CML.TOPMARGIN, &CML.LEFTMARGIN, &CML.RIGHTMARGIN, &CML.BOTTOMMARGIN}) *margin = 1;
    CML.TEXT = l.text;
    if (!(added = AddDemoRecord(CMLETTER, demo))) break;
  }
  // The messages go into the same file as the letters, so they are added before it is closed and
  // refreshed only once, at the top.
  for (const DemoMessage& m : messages) {
    if (!added) break;
    CLEAR(CMLETTER);
    CML.LETTERID = m.id;
    CML.Title = m.title;
    CML.Type = m.type;
    CML.SourceFile = m.source;
    CML.TEXT = m.text;
    added = AddDemoRecord(CMLETTER, demo);
  }
  CLOSE(CMLETTER);
  if (added) demo.out << "  letter templates: 2, e-mail templates: 2\n";
  return added;
}

// Numbered after the contacts step, 491, which makes the contacts 12, 13 and 15 that group 1 takes
// as members.
const DemoStep groupsStep{493, "contact groups", makeGroups};
const DemoStep lettersStep{494, "letter templates", makeLetters};

}  // namespace DemoContactGroupsInternal

}  // namespace kv
