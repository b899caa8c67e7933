// The demo company's records around its customers: the ledger accounts the
// customers name, notes, an attachment, a card on file, a contact-manager
// contact and more captions of the user-defined fields.
#include <filesystem>
#include <fstream>

#include "customers/UpdateARCustAttachments.h"
#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

namespace DemoCustomerRecordsInternal {

// Makes the demo records that surround the customers and tells of them on the demo's output. Apart
// from the captions, each maker empties its own file with RefreshDemoFile, loads that file's
// global record buffer, adds it with AddDemoRecord and closes the file, returning false when a
// record could not be added. The DemoStep objects at the end tie each maker to its number. Notes,
// attachment and captions are marked as the customers' by the same CustomerOwnerKind. The
// attachment and the captions also change records made by earlier steps, so they depend on those
// having run.
struct DemoAccount {
  const char* account;
  const char* description;
  const char* designation;  // "R" receivable, "C" cash, "N" inventory, "I" income
};

const DemoAccount accounts[] = {
    {"1000-00", "Cash - Operating", "C"},
    {"1200-00", "Accounts Receivable", "R"},
    {"1210-00", "Retention Receivable", "R"},
    {"4000-00", "Sales - Materials", "I"},
    {"4100-00", "Sales - Labor", "I"},
    {"1300-00", "Inventory", "N"},
    {"4900-00", "Finance Charge Income", "I"},
};

struct DemoNote {
  ULONG customer;
  int daysAgo;
  const char* heading;
  const char* text;
};

// The customer numbers are those the customers step hands out by row. Ages count back from the day
// of the run, so the notes look equally recent whenever the demo is made.
const DemoNote notes[] = {
    {1, 40, "Credit review", "Credit limit raised to 50,000 after review of the last two years' payments."},
    {1, 12, "Lien waivers", "Ray asks for conditional lien waivers with every progress billing."},
    {4, 25, "Collections", "Called Carl about the March balance; check promised by the 15th."},
    {9, 3, "New project", "Stone Oak project starts next month; bill to the job trailer address."},
};

bool makeAccounts(DemoContext& demo) {
  if (!RefreshDemoFile(GLMASTER, demo)) return false;
  bool added = true;
  for (const DemoAccount& a : accounts) {
    CLEAR(GLMASTER);
    GLM.Account = a.account;
    GLM.Description = a.description;
    GLM.DesignationCode = a.designation;
    // A failed add leaves by break, not return, so that the CLOSE below still runs; added carries
    // the failure out.
    if (!(added = AddDemoRecord(GLMASTER, demo))) break;
  }
  CLOSE(GLMASTER);
  if (added) demo.out << "  ledger accounts: " << std::size(accounts) << '\n';
  return added;
}

bool makeNotes(DemoContext& demo) {
  if (!RefreshDemoFile(NOTES, demo)) return false;
  ULONG number = 0;
  bool added = true;
  for (const DemoNote& n : notes) {
    CLEAR(NOTES);
    NOTE.RECORDID = ++number;
    NOTE.Filename = CustomerOwnerKind;
    // The owner's number is kept as text here: customer 4's note is filed under "4".
    NOTE.EntityID = std::to_string(n.customer);
    NOTE.Date = TODAY() - n.daysAgo;
    NOTE.HEADING = n.heading;
    NOTE.USERID = "ADM";
    NOTE.NOTE = n.text;
    if (!(added = AddDemoRecord(NOTES, demo))) break;
    demo.out << "  note of customer " << n.customer << ": " << n.heading << '\n';
  }
  CLOSE(NOTES);
  return added;
}

// A credit application attached to the first customer; its stored copy is
// kept as every attachment's is.
bool makeAttachment(DemoContext& demo) {
  if (!RefreshDemoFile(IMAGES, demo)) return false;
  std::filesystem::path file = std::filesystem::path(demo.folder) / "Credit Application - Abbott.txt";
  // The stream is a temporary, closed at the end of this statement, so the text is written out
  // before the path is recorded and STOREIMAGEFILE runs.
  std::ofstream(file) << "Credit application of Abbott Mechanical Contractors\r\n"
                      << "Bank reference: First Ohio Bank, account in good standing since 2009.\r\n";
  CLEAR(IMAGES);
  IMG.RECORDID = 1;
  IMG.Type = CustomerOwnerKind;
  IMG.NUMERICID = 1;
  // The demo folder may be given as a relative path; the absolute one does not depend on the
  // directory the program is later started in.
  IMG.FILENAME = std::filesystem::absolute(file).string();
  IMG.CAPTION = AttachedFileName(IMG.FILENAME.str());
  IMG.IMAGETYPE = AttachmentKind(IMG.FILENAME.str());
  IMG.FILEDATE = TODAY();
  IMG.FILETIME = CLOCK();
  bool added = AddDemoRecord(IMAGES, demo);
  // Runs only once the record is in, and before IMAGES is closed.
  if (added) STOREIMAGEFILE();
  CLOSE(IMAGES);
  if (!added) return false;
  // The customer list marks customers with attachments.
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 1;
  // The whole customer is read before the flag is set, so that PUT writes the other fields back as
  // they were.
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() == 0) {
    ARC.ATTACHMENTS = 1;
    PUT(ARCUST);
  }
  CLOSE(ARCUST);
  demo.out << "  attachment of customer 1: " << IMG.CAPTION.str() << '\n';
  return true;
}

bool makeCard(DemoContext& demo) {
  if (!RefreshDemoFile(ARCCARD, demo)) return false;
  CLEAR(ARCCARD);
  ARCC.RECORDID = 1;
  ARCC.CUSTOMERID = 2;
  ARCC.BRAND = "Visa";
  // Four digits, not a full account number. The message below spells out brand, digits and expiry
  // again, so it has to change along with these fields.
  ARCC.MaskedAccount = "4242";
  ARCC.EXPIRYDATE = "11/29";
  bool added = AddDemoRecord(ARCCARD, demo);
  CLOSE(ARCCARD);
  if (added) demo.out << "  card on file of customer 2: Visa *4242, expires 11/29\n";
  return added;
}

bool makeContact(DemoContext& demo) {
  if (!RefreshDemoFile(CMMASTER, demo)) return false;
  CLEAR(CMMASTER);
  CMM.RecordID = 1;
  CMM.Type = "C";
  CMM.EntityID = 1;
  // Name, address and phone repeat the first row of the customers table; nothing copies them, so a
  // change there has to be made here too.
  CMM.Name = "Abbott Mechanical Contractors";
  CMM.Address1 = "4410 Industrial Pkwy";
  CMM.City = "Dayton";
  CMM.State = "OH";
  CMM.Zip = "45414";
  CMM.Phone = "(937) 555-0142";
  CMM.Email = "ray@abbottmech.com";
  CMM.Contact = "Ray Abbott";
  CMM.ContactFirstName = "Ray";
  CMM.ContactLastName = "Abbott";
  bool added = AddDemoRecord(CMMASTER, demo);
  CLOSE(CMMASTER);
  if (added) demo.out << "  contact of customer 1: Ray Abbott\n";
  return added;
}

// The captions the company step made, and two more.
bool addCaptions(DemoContext& demo) {
  // Opened, not refreshed: emptying USERDEF would lose the captions already there.
  OPEN(USERDEF);
  CLEAR(USERDEF);
  USD.File = CustomerOwnerKind;
  GET(USERDEF, USD.KEYFILE);
  // Kept now because PUT sets ERRORCODE anew; the message below needs to tell a missing record
  // from a failed write.
  bool found = ERRORCODE() == 0;
  if (found) {
    USD.U4 = "Bonding Company";
    USD.U5 = "Preferred Contact";
    PUT(USERDEF);
  }
  bool written = found && ERRORCODE() == 0;
  if (!written) demo.out << USERDEF.name() << ": " << (found ? ErrorDescription() : "no captions of customers") << '\n';
  CLOSE(USERDEF);
  if (written) demo.out << "  captions of the customers' user-defined fields 4 and 5\n";
  return written;
}

// Comes before the customers (200), whose receivable and income accounts are among these.
const DemoStep accountStep{190, "ledger accounts", makeAccounts};
const DemoStep noteStep{220, "customer notes", makeNotes};
// Has to follow the customers (200), since it sets the attachment mark on customer 1's record.
const DemoStep attachmentStep{221, "customer attachment", makeAttachment};
const DemoStep cardStep{222, "card on file", makeCard};
const DemoStep contactStep{223, "customer contact", makeContact};
const DemoStep captionStep{224, "more user-defined captions", addCaptions};

}  // namespace DemoCustomerRecordsInternal

}  // namespace kv
