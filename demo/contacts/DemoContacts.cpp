// The demo company's contact manager: 25 contacts (customer 1's contact
// from the customer step, seven more customers', two vendors', one
// employee's and fourteen contacts of their own) and the activities that
// two users, ADM and KP, logged against them.
#include "contacts/ContactLinks.h"
#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoContactsInternal {

// Names a record in another file: link says which kind it is, and entity is its number there. The
// contact's own number is not kept here, as it comes from the row's position.
struct LinkedContact {
  ContactLink link;
  ULONG entity;
};

// Contacts 2 to 11, copied from their records as the contact form does.
const LinkedContact linked[] = {
    {ContactLink::Customer, 2}, {ContactLink::Customer, 3}, {ContactLink::Customer, 4},
    {ContactLink::Customer, 5}, {ContactLink::Customer, 9}, {ContactLink::Customer, 12},
    {ContactLink::Customer, 26}, {ContactLink::Vendor, 1}, {ContactLink::Vendor, 2},
    {ContactLink::Employee, 3},
};

// An empty string stands for a detail the contact lacks. The middle initial is given without its
// period, which addPlain puts in.
struct PlainContact {
  const char* company;
  const char* first;
  const char* middle;
  const char* last;
  const char* salutation;
  const char* address;
  const char* city;
  const char* state;
  const char* zip;
  const char* phone;
  const char* mobile;
  const char* email;
  const char* next;  // the next call planned, YYYY-MM-DD or ""
};

// Contacts 12 to 25: prospects, architects and suppliers with no ledger record.
const PlainContact plain[] = {
    {"Arrowhead Architects", "Joan", "", "Goldsmith", "Ms.", "410 Canyon Rd", "Santa Fe", "NM", "87501",
     "(505) 555-0131", "(505) 555-0132", "jgoldsmith@arrowhead.example", "2025-04-02"},
    {"Brightline Property Group", "Victor", "E", "Haines", "Mr.", "1 Commerce Sq", "Dallas", "TX", "75201",
     "(214) 555-0150", "", "vhaines@brightline.example", "2025-03-28"},
    {"Canyon Creek HOA", "Priya", "", "Raman", "Ms.", "55 Creekside Ln", "Austin", "TX", "78739", "(512) 555-0144",
     "", "board@canyoncreek.example", ""},
    {"Summit Facilities Management", "Greg", "T", "Lowell", "Mr.", "2200 Summit Blvd", "Denver", "CO", "80202",
     "(303) 555-0166", "(303) 555-0167", "glowell@summitfm.example", "2025-04-10"},
    {"Heritage School District", "Angela", "", "Brooks", "Mrs.", "900 School Rd", "Round Rock", "TX", "78664",
     "(512) 555-0109", "", "abrooks@heritage-isd.example", "2025-03-31"},
    {"Lakeview Medical Plaza", "Omar", "", "Farouk", "Mr.", "3300 Lakeview Pkwy", "Rowlett", "TX", "75088",
     "(972) 555-0112", "", "ofarouk@lakeviewmed.example", ""},
    {"Northgate Development", "Sara", "J", "Whitcomb", "Ms.", "45 Northgate Dr", "Tulsa", "OK", "74103",
     "(918) 555-0175", "(918) 555-0176", "swhitcomb@northgate.example", "2025-04-15"},
    {"Pinecrest Apartments", "Leo", "", "Martinez", "Mr.", "610 Pinecrest Ave", "San Marcos", "TX", "78666",
     "(512) 555-0181", "", "", ""},
    {"Riverbend Church", "Ruth", "", "Adeyemi", "Mrs.", "12 Riverbend Rd", "New Braunfels", "TX", "78130",
     "(830) 555-0120", "", "office@riverbend.example", "2025-05-01"},
    {"Stonebridge Hotels", "Kevin", "", "Cho", "Mr.", "800 Congress Ave", "Austin", "TX", "78701", "(512) 555-0193",
     "(512) 555-0194", "kcho@stonebridge.example", "2025-03-27"},
    {"Trinity Valley College", "Monica", "L", "Reyes", "Ms.", "500 College Blvd", "Athens", "TX", "75751",
     "(903) 555-0158", "", "mreyes@tvcc.example", ""},
    {"Westlake Retail Center", "Daniel", "", "Park", "Mr.", "3600 Bee Caves Rd", "West Lake Hills", "TX", "78746",
     "(512) 555-0137", "", "dpark@westlakeretail.example", "2025-04-07"},
    {"Walk-in Inquiry", "", "", "", "None", "", "", "TX", "", "(210) 555-0100", "", "", ""},
    {"Yellow Rose Catering", "Bea", "", "Travis", "Mrs.", "77 Market St", "San Antonio", "TX", "78205",
     "(210) 555-0148", "", "bea@yellowrose.example", ""},
};

// The contact field is a CMMASTER RecordID, which makeContacts hands out by position: the linked
// rows take 2 to 11 and the plain rows 12 to 25. A row put into either table before the end shifts
// the numbers after it, and the activities (and the picked members of contact group 1) would then
// point at other contacts.
struct DemoActivity {
  ULONG contact;
  const char* date;  // YYYY-MM-DD
  int hour;
  int minute;
  const char* user;
  const char* type;
  const char* heading;
  const char* notes;
};

// Read twice: by makeContacts, through datesFromActivities, for the contacts' dates, and by
// makeActivities for the activity records. Every contact named here must exist, or the contacts
// step fails at its GET.
const DemoActivity activities[] = {
    {1, "2025-02-10", 9, 15, "ADM", "Phone Call", "Spring schedule", "Ray wants the rooftop units on site by April."},
    {1, "2025-03-05", 14, 30, "KP", "Meeting", "Job walk Fairborn yard", "Walked the yard with the foreman."},
    {2, "2025-03-12", 10, 0, "ADM", "Phone Call", "Quote follow-up", ""},
    {4, "2025-01-22", 11, 45, "KP", "E-mail", "Retainage release", "Sent the lien waiver forms."},
    {6, "2025-03-18", 8, 30, "ADM", "Phone Call", "Past due invoices", "Promised a check by the 25th."},
    {12, "2025-03-03", 13, 0, "ADM", "Meeting", "Clinic remodel bid", "Plans due March 20."},
    {12, "2025-03-20", 15, 10, "KP", "Letter", "Bid submitted", "Bid sent with alternates 1 and 2."},
    {13, "2025-02-27", 9, 40, "KP", "Phone Call", "Intro call", "Owns four office buildings in Dallas."},
    {15, "2025-03-14", 16, 0, "ADM", "Phone Call", "Service contract", "Wants quarterly maintenance pricing."},
    {16, "2025-03-10", 10, 20, "KP", "Meeting", "Summer work", "Roof replacement at two campuses."},
    {18, "2025-03-21", 11, 0, "ADM", "Phone Call", "Site visit", "Meet at the north gate Tuesday."},
    {21, "2025-03-19", 14, 0, "KP", "E-mail", "Ballroom lighting", "Sent the fixture catalogue."},
    {23, "2025-03-24", 9, 0, "ADM", "Phone Call", "Tenant finish-out", "Three suites in April."},
};

// Gives 0, which the code below takes as no date, both for an empty string and for text that does
// not parse as a date.
LONG dateOf(const char* iso) { return *iso ? clock::parseIsoDate(iso).value_or(0) : 0; }

bool addLinked(DemoContext& demo, ULONG id, const LinkedContact& c) {
  CLEAR(CMMASTER);
  CMM.RecordID = id;
  CMM.Type = ContactTypeOf(c.link);
  // Has to come before the copy, which is given only the kind of link and not the entity's number.
  // A missing record ends the step with a message instead of adding a contact without its details.
  if (ReadLinkedRecord(c.link, c.entity) != LinkedRead::Found) {
    demo.out << "  the record of contact " << id << " is missing\n";
    return false;
  }
  CopyLinkedRecordToContact(c.link);
  // Set after the copy, so it holds whatever the copied record brought.
  CMM.Salutation = "None";
  return AddDemoRecord(CMMASTER, demo);
}

bool addPlain(DemoContext& demo, ULONG id, const PlainContact& c) {
  CLEAR(CMMASTER);
  CMM.RecordID = id;
  // Marks a contact with no linked record; addLinked takes its type from the link instead.
  CMM.Type = "N";
  CMM.Name = c.company;
  CMM.Address1 = c.address;
  CMM.City = c.city;
  CMM.State = c.state;
  CMM.Zip = c.zip;
  CMM.Phone = c.phone;
  CMM.Mobile = c.mobile;
  CMM.Email = c.email;
  CMM.ContactFirstName = c.first;
  CMM.ContactMiddleName = c.middle;
  CMM.ContactLastName = c.last;
  // Joins the name parts, with a period after a middle initial: "Victor", "E", "Haines" gives
  // "Victor E. Haines", and "Joan", "", "Goldsmith" gives "Joan Goldsmith".
  std::string contact = std::string(c.first) + (*c.middle ? std::string(" ") + c.middle + "." : "") + " " + c.last;
  // The space before the last name is added even when the names are empty, so front() has a
  // character to read. For "Walk-in Inquiry" the joined text is that single space, and dropping it
  // leaves the contact name empty.
  CMM.Contact = contact.front() == ' ' ? contact.substr(1) : contact;
  CMM.Salutation = c.salutation;
  CMM.NextContact = dateOf(c.next);
  return AddDemoRecord(CMMASTER, demo);
}

// The contacts' dates follow their activities, as the activity form keeps them.
bool datesFromActivities(DemoContext& demo) {
  // Each activity reads its contact again and writes it back, so several activities of one contact
  // add up. Contact 12 has March 3 and March 20: the first pass sets both dates to March 3, the
  // second moves only the last one to March 20.
  for (const DemoActivity& a : activities) {
    CLEAR(CMMASTER);
    CMM.RecordID = a.contact;
    // Finds the contact by the key on RecordID, which is why that field is filled just before. The
    // GET brings in the whole record, so the PUT below changes only the dates.
    GET(CMMASTER, CMMASTERRecord::KEYRECORDID);
    if (ERRORCODE() != 0) {
      demo.out << "  contact " << a.contact << ": " << ERROR() << '\n';
      return false;
    }
    LONG date = dateOf(a.date);
    // A first contact of 0 means none yet. Without that test it would stay 0, since 0 is never
    // later than an activity's date.
    if (CMM.FirstContact == 0 || CMM.FirstContact > date) CMM.FirstContact = date;
    if (CMM.LastContact < date) CMM.LastContact = date;
    // Follows the latest contact date rather than this activity's, so the order of the rows in the
    // table does not matter.
    CMM.LastActivity = CMM.LastContact;
    PUT(CMMASTER);
    if (ERRORCODE() != 0) {
      demo.out << "  contact " << a.contact << ": " << ERROR() << '\n';
      return false;
    }
  }
  return true;
}

// Adds the linked contacts, then the plain ones, then sets the dates, with all four files open
// throughout. The first failed add stops the rest, but the files are still closed.
bool makeContacts(DemoContext& demo) {
  // Contact 1 comes from the customer step; the others are added to it.
  for (File* file : {&ARCUST, &APVENDOR, &PREMP, &CMMASTER}) {
    OPEN(*file);
    if (ERRORCODE() != 0) {
      demo.out << "  " << file->label() << ": " << ERROR() << '\n';
      return false;
    }
  }
  // Starts at contact 1, which is already on file. Counting up before each add gives 2 to 11 and
  // then 12 to 25, so the last id is also the total printed at the end.
  ULONG id = 1;
  bool added = true;
  for (const LinkedContact& c : linked) {
    if (!(added = addLinked(demo, ++id, c))) break;
  }
  for (const PlainContact& c : plain) {
    if (!added) break;
    added = addPlain(demo, ++id, c);
  }
  // Needs every contact on file first. It works from the activities table and not from CMACT,
  // which a later step fills.
  if (added) added = datesFromActivities(demo);
  for (File* file : {&ARCUST, &APVENDOR, &PREMP, &CMMASTER}) CLOSE(*file);
  if (added) demo.out << "  contacts: " << id << '\n';
  return added;
}

// Writes the activities numbered from 1 in table order, each tied to its contact through CMMID.
// The contacts' own dates are not touched here, as makeContacts has set them already.
bool makeActivities(DemoContext& demo) {
  if (!RefreshDemoFile(CMACT, demo)) return false;
  ULONG id = 0;
  bool added = true;
  for (const DemoActivity& a : activities) {
    CLEAR(CMACT);
    CMA.RECORDID = ++id;
    CMA.CMMID = a.contact;
    CMA.Date = dateOf(a.date);
    CMA.Time = TIME(a.hour, a.minute);
    CMA.UserID = a.user;
    CMA.Type = a.type;
    CMA.Heading = a.heading;
    CMA.BODY = a.notes;
    if (!(added = AddDemoRecord(CMACT, demo))) break;
  }
  CLOSE(CMACT);
  if (added) demo.out << "  contact activities: " << id << " by ADM and KP\n";
  return added;
}

// The second user of the contact manager, Karen Pruitt (employee 3).
bool makeSecondUser(DemoContext& demo) {
  OPEN(USERFILE);
  CLEAR(USERFILE);
  USR.RECORDID = 2;
  // The same ID the activities table gives as the user of KP's entries.
  USR.USERID = "KP";
  USR.FULLNAME = "Karen Pruitt";
  USR.FirstName = "Karen";
  USR.LastName = "Pruitt";
  // Employee 3 is also the last row of linked, so this user appears among the contacts as contact
  // 11.
  USR.EmployeeID = 3;
  USR.CustomerFormTabs = "1111111";
  USR.EMAILSERVERTYPE = "None";
  bool added = AddDemoRecord(USERFILE, demo);
  CLOSE(USERFILE);
  if (added) demo.out << "  user: KP (Karen Pruitt)\n";
  return added;
}

// The numbers put the user and the contacts ahead of the activities, which refer to both.
const DemoStep userStep{490, "the contact manager's second user", makeSecondUser};
const DemoStep contactsStep{491, "contacts", makeContacts};
const DemoStep activitiesStep{492, "contact activities", makeActivities};

}  // namespace DemoContactsInternal

}  // namespace kv
