// A company with contacts, their activities and groups, contact listing
// formats, and a user who answers the previewer: the ground of the contact
// listing and contact label tests. Today (June 15, 2025) and the clock are
// fixed.
#pragma once

#include <string>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/CMGRPMEM.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatKinds.h"
#include "tests/support/ReportDumps.h"
#include "tests/reports/FileSetReportFixture.h"

namespace kv::testing {

// Writes contacts, activities, groups and limits into their files, prints a format through the
// dispatcher and reads the kept pages back as text. ListContact is the plain row that add copies
// into the contact record. The add functions reopen the files before filling a record, so a test
// may add rows after a print. A format is built in memory by format or labels, altered by the
// test, and saved when print runs. The text helpers read user.keptPages as it stands at the call,
// so a test that prints twice clears it in between.
struct ListContact {
  ULONG id = 0;
  std::string name;
  std::string contact = "";
  std::string phone = "";
  std::string email = "";
  std::string address = "";
  std::string address2 = "";
  std::string city = "";
  std::string state = "";
  std::string zip = "";
  std::string fax = "";
  std::string web = "";
  LONG first = 0, last = 0, next = 0;
  std::string ud1 = "";
};

class ContactReportTest : public FileSetReportTest {
protected:
  // today is static, so it can be called here while the base class is still to be built.
  ContactReportTest()
      : FileSetReportTest({&ARLIMITS, &LIMLIST, &USERDEF, &CMMASTER, &CMACT, &CMGROUP, &CMGRPMEM}, today()) {}

  void SetUp() override {
    FileSetReportTest::SetUp();
    CLEAR(USERDEF);
    USD.File = "CMMaster";
    USD.U1 = "Territory";
    ADD(USERDEF);
  }
  void TearDown() override {
    // The queue is global and would otherwise carry group rows into the next test.
    GLOGroupQue.Free();
    FileSetReportTest::TearDown();
  }
  static LONG today() { return DATE(6, 15, 2025); }

  void add(const ListContact& c) {
    reopen();
    CLEAR(CMMASTER);
    CMM.RecordID = c.id;
    CMM.Name = c.name;
    CMM.Contact = c.contact;
    CMM.Phone = c.phone;
    CMM.Email = c.email;
    CMM.Address1 = c.address;
    CMM.Address2 = c.address2;
    CMM.City = c.city;
    CMM.State = c.state;
    CMM.Zip = c.zip;
    CMM.Fax = c.fax;
    CMM.Web = c.web;
    CMM.FirstContact = c.first;
    CMM.LastContact = c.last;
    CMM.NextContact = c.next;
    CMM.UD1 = c.ud1;
    ADD(CMMASTER);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Contacts 1 to n named "Contact 0001" ..., each in Columbus.
  void addMany(int n) {
    // Four padded digits make name order equal number order, so "Contact 0031" sorts last of 31.
    for (int i = 1; i <= n; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Contact %04d", i);
      add({.id = static_cast<ULONG>(i), .name = name, .address = "1 Broad St", .city = "Columbus", .state = "OH",
           .zip = "43215"});
    }
  }
  void addActivity(ULONG id, ULONG contact, LONG date, const std::string& heading) {
    reopen();
    CLEAR(CMACT);
    CMA.RECORDID = id;
    CMA.CMMID = contact;
    CMA.Date = date;
    // One time for all activities: a test orders them by date alone.
    CMA.Time = 9 * 360000 + 1;
    CMA.Heading = heading;
    CMA.Type = "Call";
    CMA.BODY = "Asked for a quote.";
    ADD(CMACT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addGroup(ULONG id, const std::string& name, const char* type, const char* source,
                const std::vector<ULONG>& members, const std::string& filter = "") {
    reopen();
    CLEAR(CMGROUP);
    CMG.GROUPID = id;
    CMG.GroupName = name;
    CMG.TYPE = type;
    CMG.SOURCEFILE = source;
    CMG.FILTER = filter;
    ADD(CMGROUP);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // Members are written in the order given and not checked against the contact file: {3, 9, 1}
    // makes three rows even when no contact 9 exists.
    for (ULONG member : members) {
      CLEAR(CMGRPMEM);
      CMGM.GroupID = id;
      CMGM.MemberID = member;
      ADD(CMGRPMEM);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  static ARLIMITSRecord format(ULONG id, const char* layout = "C") {
    ARLIMITSRecord f{};
    // ContactListFormat writes through to f, so setting its fields fills the record that is
    // returned.
    ContactListFormat format(f);
    format.Id() = id;
    format.Kind() = ContactListKind;
    format.Title() = "Every contact";
    format.Layout() = layout;
    format.LabelSheet() = "5160";
    return f;
  }
  static ARLIMITSRecord labels(ULONG id, const char* sheet) {
    ARLIMITSRecord f = format(id, "L");
    ContactListFormat(f).LabelSheet() = sheet;
    return f;
  }
  void addUserDefinedLimit(ULONG format, ULONG field, const char* value) {
    reopen();
    CLEAR(LIMLIST);
    // The counter gives each limit its own record number, so one format can hold several limits;
    // LimitID ties the row to its format.
    LL.RecordID = nextRow_++;
    LL.Source = "ARLimits";
    LL.LimitID = format;
    LL.ListName = "CMMasterUD";
    LL.NumericValue = field;
    LL.TextValue = value;
    ADD(LIMLIST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Saves the format and prints it through the dispatcher, as the format
  // list does.
  int print(const ARLIMITSRecord& f) {
    // Saves a new format record on each call, so a second print in one test uses another format
    // id.
    addFormat(f);
    ARL = f;
    REPORTFILTER = std::to_string(f.LimitID);
    // Zeroed first, so an answer left by an earlier print cannot pass for this one's.
    GLOBALRESPONSE = 0;
    EXPECT_TRUE(CallProcedure("PRINTCONTACTLISTSERVER"));
    reopen();
    return GLOBALRESPONSE;
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const pages::TextItem& item : textOf(user.keptPages)) out.push_back(TRIM(item.text));
    return out;
  }
  bool shows(const std::string& text) const {
    for (const std::string& t : texts()) {
      // Compares the whole trimmed item: "Territory" does not match a printed "Territory:".
      if (t == text) return true;
    }
    return false;
  }
  std::string pagesText() const {
    std::string text;
    for (const std::string& t : texts()) text += t + "\n";
    return text;
  }

  ULONG nextRow_ = 1;
};

}  // namespace kv::testing
