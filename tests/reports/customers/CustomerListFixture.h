// A company with customers and customer-list formats, and a user who
// answers the previewer: the ground of the customer listing and label
// tests. Today and the clock are fixed.
#pragma once

#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "frame/ApplyReportAppearance.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatKinds.h"
#include "tests/support/ReportDumps.h"
#include "tests/reports/FileSetReportFixture.h"

namespace kv::testing {

struct ListCustomer {
  ULONG id = 0;
  std::string name;
  std::string phone = "";
  std::string extension = "";
  std::string address = "";
  std::string address2 = "";
  std::string city = "";
  std::string state = "";
  std::string zip = "";
  BYTE active = 1;
  BYTE mailingList = 1;
  std::string fax = "";
  std::string email = "";
  std::string region = "";  // user-defined field 3
};

class CustomerListTest : public FileSetReportTest {
protected:
  CustomerListTest() : FileSetReportTest({&ARLIMITS, &LIMLIST, &USERDEF}, DATE(6, 1, 2025)) {}

  void SetUp() override {
    FileSetReportTest::SetUp();
    CLEAR(USERDEF);
    USD.File = "ARCust";
    USD.U3 = "Region";
    ADD(USERDEF);
  }
  // The customers are the company's own file, which the report opens and
  // closes as it runs.
  void reopen() {
    FileSetReportTest::reopen();
    if (!IsOpen(ARCUST)) OPEN(ARCUST);
  }

  void add(const ListCustomer& c) {
    reopen();
    CLEAR(ARCUST);
    ARC.CustomerID = c.id;
    ARC.CustomerName = c.name;
    ARC.Phone = c.phone;
    ARC.Extension = c.extension;
    ARC.Address = c.address;
    ARC.Address2 = c.address2;
    ARC.City = c.city;
    ARC.State = c.state;
    ARC.Zip = c.zip;
    ARC.Active = c.active;
    ARC.MAILINGLIST = c.mailingList;
    ARC.Fax = c.fax;
    ARC.Email = c.email;
    ARC.UD3 = c.region;
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Customers 1 to n named "Customer 0001" ...
  void addMany(int n) {
    for (int i = 1; i <= n; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Customer %04d", i);
      add({.id = static_cast<ULONG>(i), .name = name});
    }
  }

  static ARLIMITSRecord format(ULONG id, const char* layout, const char* order = "I") {
    ARLIMITSRecord f{};
    CustomerListFormat format(f);
    format.Id() = id;
    format.Kind() = CustomerListKind;
    format.Title() = "Every customer";
    format.Layout() = layout;
    format.LabelSheet() = "5160";
    f.PRINTORDER = order;
    f.ORIENTATION = "P";
    return f;
  }
  void addListRow(ULONG format, const char* list, ULONG number, const char* text = "") {
    reopen();
    CLEAR(LIMLIST);
    LL.RecordID = nextRow_++;
    LL.Source = "ARLimits";
    LL.LimitID = format;
    LL.ListName = list;
    LL.NumericValue = number;
    LL.TextValue = text;
    ADD(LIMLIST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Prints the format through the dispatcher, as the format list does.
  int print(const ARLIMITSRecord& f) {
    reopen();
    ARL = f;
    REPORTFILTER = std::to_string(f.LimitID);
    RXQUEUE.Free();
    GLOBALRESPONSE = 0;
    EXPECT_TRUE(CallProcedure("PRINTARCUSTSERVER"));
    reopen();
    return GLOBALRESPONSE;
  }

  // The texts of one page, by their place.
  std::vector<pages::TextItem> textsOnPage(int page) const {
    std::vector<pages::TextItem> found;
    for (const pages::TextItem& item : textOf(user.keptPages)) {
      if (item.page == page) found.push_back(item);
    }
    return found;
  }
  // The customer lines of the export: those after the four heading lines
  // and before the parameters.
  static std::vector<std::string> customerExportLines() {
    std::vector<std::string> lines = exportLines();
    std::vector<std::string> customers;
    for (std::size_t i = 4; i < lines.size() && lines[i] != ""; ++i) customers.push_back(lines[i]);
    return customers;
  }
  std::string pagesText() const {
    std::string text;
    for (const pages::TextItem& item : textOf(user.keptPages)) text += item.text + "\n";
    return text;
  }

  ULONG nextRow_ = 1;
};

}  // namespace kv::testing
