// Contacts made from the ledgers in bulk, and what a contact form writes
// back into the customer, vendor or employee it is linked to.
#include "contacts/ContactLinks.h"
#include "contacts/SelectEntity.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace {

// Builds contacts from ledger records in bulk and writes edited contacts back to them, checking
// the stored records after each run. The tests fill the ledgers through the add helpers or
// directly, call AddContactsForAll or WriteContactBack, and read the files again. The record
// buffers are shared state: openContact leaves the contact in CMM and returns a copy, the test
// edits CMM, and WriteContactBack is given the copy to tell what was edited. A helper that reads
// or adds a record overwrites the buffer of that file, so edits must come after it.
struct ContactRow {
  std::string type;
  ULONG entity;
  std::string name, contact, first, middle, last, fax, web;
};

class ContactRecordsTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARCUST, APVENDOR, PREMP, CMMASTER);
  }

  void addCustomer(ULONG id, const char* name, const char* contact) {
    testsupport::addCustomer({.id = id,
                              .name = name,
                              .address = "100 Main St",
                              .city = "Dayton",
                              .email = "office@example.com",
                              .webSite = "www.example.com",
                              .contact = contact});
  }

  void addVendor(ULONG id, const char* name, const char* contact) {
    CLEAR(APVENDOR);
    APV.VendorID = id;
    APV.VendorName = name;
    APV.Contact = contact;
    ADD(APVENDOR);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  void addContact(ULONG id, const char* type, ULONG entity, const char* name, const char* contact) {
    CLEAR(CMMASTER);
    CMM.RecordID = id;
    CMM.Type = type;
    CMM.EntityID = entity;
    CMM.Name = name;
    CMM.Contact = contact;
    ADD(CMMASTER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The bulk runs open and close the file themselves.
  std::vector<ContactRow> contacts() {
    if (!IsOpen(CMMASTER)) OPEN(CMMASTER);
    std::vector<ContactRow> rows;
    // Starting on the RecordID key puts the rows in record number order, which the tests rely on
    // when they pick a row by its index.
    SET(CMMASTERRecord::KEYRECORDID);
    // NEXT past the last record sets an error code, and that ends the loop; an empty file gives an
    // empty vector.
    for (NEXT(CMMASTER); ERRORCODE() == 0; NEXT(CMMASTER)) {
      rows.push_back({CLIP(CMM.Type.view()), CMM.EntityID, CLIP(CMM.Name.view()), CLIP(CMM.Contact.view()),
                      CLIP(CMM.ContactFirstName.view()), CLIP(CMM.ContactMiddleName.view()),
                      CLIP(CMM.ContactLastName.view()), CLIP(CMM.Fax.view()), CLIP(CMM.Web.view())});
    }
    return rows;
  }

  void readCustomer(ULONG id) {
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The contact as a form shows it: read, then refreshed from its record.
  CMMASTERRecord openContact(ULONG id) {
    CLEAR(CMMASTER);
    CMM.RecordID = id;
    GET(CMMASTER, CMMASTERRecord::KEYRECORDID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    ContactLink link = ContactLinkOf(CMM.Type.view());
    EXPECT_EQ(ReadLinkedRecord(link, CMM.EntityID), LinkedRead::Found);
    CopyLinkedRecordToContact(link);
    // The copy is taken after the refresh, so a later difference between it and CMM is an edit and
    // not something the refresh brought in.
    return CMM;
  }
};

TEST_F(ContactRecordsTest, EveryCustomerWithoutAContactGetsOneAndTheOthersFollowTheirCustomer) {
  addCustomer(1, "Ace Plumbing", "Tom Ace");
  addCustomer(2, "Baker Roofing", "Lee Baker");
  addCustomer(3, "Smith Electric", "Mary Ann Smith");
  // Customer 2 already has a contact, under an outdated name, so the run below has only customers
  // 1 and 3 to add. Number 7 also sorts before the new contacts, which makes this one the first
  // row.
  addContact(7, "C", 2, "Baker Roofing Old Name", "Someone Else");

  BulkContacts done = AddContactsForAll(ContactLink::Customer);
  EXPECT_TRUE(done.completed);
  EXPECT_EQ(done.added, 2);
  EXPECT_EQ(ContactsAddedText(done.added), "2 records were added to the contact file.");

  std::vector<ContactRow> rows = contacts();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].entity, 2u);  // the existing contact, refreshed
  EXPECT_EQ(rows[0].name, "Baker Roofing");
  EXPECT_EQ(rows[0].contact, "Lee Baker");
  EXPECT_EQ(rows[1].type, "C");
  EXPECT_EQ(rows[1].entity, 1u);
  EXPECT_EQ(rows[1].web, "www.example.com");
  EXPECT_EQ(rows[2].entity, 3u);
  EXPECT_EQ(rows[2].contact, "Mary Ann Smith");
  // The middle part keeps only the initial: "Mary Ann Smith" splits into "Mary", "A" and "Smith".
  EXPECT_EQ(rows[2].first + "/" + rows[2].middle + "/" + rows[2].last, "Mary/A/Smith");
}

TEST_F(ContactRecordsTest, VendorsGetTheirContactsOnceAndABlankContactNameLeavesBlankParts) {
  addVendor(10, "Lopez Supply", "Ann Marie Lopez");
  addVendor(11, "Quiet Vendor", "");
  EXPECT_EQ(AddContactsForAll(ContactLink::Vendor).added, 2);
  // The second run finds vendors 10 and 11 already linked, so it completes with nothing added.
  // That is a different result from a run that stopped early, hence the check of both members.
  BulkContacts again = AddContactsForAll(ContactLink::Vendor);
  EXPECT_TRUE(again.completed);
  EXPECT_EQ(ContactsAddedText(again.added), "No records were added to the contact file.");
  std::vector<ContactRow> rows = contacts();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].type, "V");
  EXPECT_EQ(rows[0].first + "/" + rows[0].middle + "/" + rows[0].last, "Ann/M/Lopez");
  // The joined text is empty only if all four fields are blank, so one comparison covers them
  // together.
  EXPECT_EQ(rows[1].contact + rows[1].first + rows[1].middle + rows[1].last, "");
}

TEST_F(ContactRecordsTest, AnEmployeeIsItsOwnContactPersonWithTheSecondPhoneAsFax) {
  CLEAR(PREMP);
  PRE.EmployeeID = 5;
  PRE.FullName = "Carla Jean Ortiz";
  PRE.Phone2 = "(937) 555-0199";
  ADD(PREMP);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  BulkContacts done = AddContactsForAll(ContactLink::Employee);
  EXPECT_EQ(ContactsAddedText(done.added), "One record was added to the contact file.");
  std::vector<ContactRow> rows = contacts();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].type, "E");
  EXPECT_EQ(rows[0].contact, "Carla Jean Ortiz");
  // Unlike customers and vendors, an employee's full name goes into the contact person whole and
  // its three parts stay blank.
  EXPECT_EQ(rows[0].first + rows[0].middle + rows[0].last, "");
  EXPECT_EQ(rows[0].fax, "(937) 555-0199");
}

TEST_F(ContactRecordsTest, OnlyTheFieldsChangedOnTheContactReachTheCustomer) {
  // A four-word name loses information when split: the contact gets "Mary", "A" and "Smith", and
  // "Lee" appears nowhere. The full name could not be put together again from these parts.
  addCustomer(1042, "Smith Electric", "Mary Ann Lee Smith");
  addContact(1, "C", 1042, "Smith Electric", "");
  CMMASTERRecord shown = openContact(1);
  EXPECT_EQ(CLIP(CMM.ContactFirstName.view()) + "/" + CLIP(CMM.ContactMiddleName.view()) + "/" +
                CLIP(CMM.ContactLastName.view()),
            "Mary/A/Smith");

  // Nothing was edited since the copy was taken, so nothing may be written, even though the
  // shortened name parts differ from the customer's full name.
  EXPECT_EQ(WriteContactBack(shown), WriteBack::Unchanged);
  CMM.Email = "mary@smithelectric.com";
  CMM.Web = "www.smith-electric-and-sons-of-southwest-ohio.com";  // 49 characters
  EXPECT_EQ(WriteContactBack(shown), WriteBack::Written);
  readCustomer(1042);
  EXPECT_EQ(CLIP(ARC.Email.view()), "mary@smithelectric.com");
  // The customer keeps the first 40 of the 49 characters, so the longer address is cut at
  // "southwest" and the write still counts as Written.
  EXPECT_EQ(CLIP(ARC.WebSite.view()), "www.smith-electric-and-sons-of-southwest");
  EXPECT_EQ(CLIP(ARC.Contact.view()), "Mary Ann Lee Smith");  // not rebuilt as Mary A. Smith
}

TEST_F(ContactRecordsTest, AChangeMadeOnTheCustomerSinceTheFormOpenedStays) {
  addCustomer(1042, "Smith Electric", "Mary Smith");
  addContact(1, "C", 1042, "Smith Electric", "Mary Smith");
  CMMASTERRecord shown = openContact(1);
  // Meanwhile the customer form names another contact person.
  readCustomer(1042);
  ARC.Contact = "Joan Goldsmith";
  PUT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // Only the phone differs from the copy in `shown`. The contact still carries "Mary Smith", and
  // writing all its fields instead of the edited ones would undo the name stored just above.
  CMM.Phone = "(937) 555-0100";
  EXPECT_EQ(WriteContactBack(shown), WriteBack::Written);
  // Reading again replaces what ARC holds, so the checks see the stored record and not a leftover
  // buffer.
  readCustomer(1042);
  EXPECT_EQ(CLIP(ARC.Contact.view()), "Joan Goldsmith");
  EXPECT_EQ(CLIP(ARC.Phone.view()), "(937) 555-0100");
}

TEST_F(ContactRecordsTest, AnEmployeesNameIsNeverChangedFromAContact) {
  CLEAR(PREMP);
  PRE.EmployeeID = 5;
  PRE.FullName = "Carla Ortiz";
  ADD(PREMP);
  addContact(1, "E", 5, "Carla Ortiz", "Carla Ortiz");
  CMMASTERRecord shown = openContact(1);
  // The name and the e-mail address are edited together. The result is Written because of the
  // address, while the name has to be passed over without stopping the rest.
  CMM.Name = "Carla Ortiz-Reyes";
  CMM.Email = "carla@example.com";
  EXPECT_EQ(WriteContactBack(shown), WriteBack::Written);
  CLEAR(PREMP);
  PRE.EmployeeID = 5;
  GET(PREMP, PREMPRecord::KEYEMPLOYEEID);
  EXPECT_EQ(CLIP(PRE.FullName.view()), "Carla Ortiz");
  EXPECT_EQ(CLIP(PRE.Email.view()), "carla@example.com");
}

TEST_F(ContactRecordsTest, APlainOrImportedContactAndAMissingRecordWriteNothing) {
  addContact(1, "N", 0, "Walk-in", "");
  addContact(2, "", 0, "Imported", "");
  addContact(3, "C", 999, "Gone Customer", "");
  // openContact does not fit here, since it expects to find a linked record. Types "N" and blank
  // link to no ledger, so even an edited address gives Unchanged; contact 3 names customer 999,
  // which does not exist, and gives Missing.
  for (ULONG id : {1u, 2u, 3u}) {
    CLEAR(CMMASTER);
    CMM.RecordID = id;
    GET(CMMASTER, CMMASTERRecord::KEYRECORDID);
    CMMASTERRecord shown = CMM;
    CMM.Email = "new@example.com";
    EXPECT_EQ(WriteContactBack(shown), id == 3 ? WriteBack::Missing : WriteBack::Unchanged) << id;
  }
}

}  // namespace
}  // namespace kv::testing
