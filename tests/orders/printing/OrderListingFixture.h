// A company with sales orders, quotes, items and listing formats, and a
// user who answers the previewer: the ground of the order desk's listing
// tests. Today (June 1, 2025) and the clock are fixed.
#pragma once

#include <string>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/ORSHIP.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "tests/support/ReportDumps.h"
#include "tests/reports/FileSetReportFixture.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {

// Input for addOrder, where blanks have meanings: with id 12 and no number the order is stored as
// "SO-12", and a date of 0 becomes May 20, 2025. Amounts are text so that they reach the file as
// exact decimals. The total is stored as given, not worked out from subtotal and tax, so a test
// that changes one sets the others too.
struct ListedOrder {
  ULONG id = 0;
  ULONG customer = 0;
  std::string name;
  BYTE status = 1;
  std::string number = "";
  LONG date = 0;
  std::string subtotal = "0", tax = "0", total = "0";
  std::string address = "";
  std::string city = "";
  std::string salesRep = "";
};

// Input for addLine. Order and assembly are both stored as given, neither derived from the other,
// and an empty description becomes "Line of " and the item.
struct ListedLineRow {
  ULONG order = 0;
  std::string item;
  double backordered = 0;
  std::string unit = "EA";
  std::string description = "";
  ULONG assembly = 0;
  std::string amount = "0";
  BYTE taxable = 0;
  ULONG sequence = 0;  // 0: the line's own number
};

// Input for addQuote. Nothing is filled in for a blank here, unlike ListedOrder: an empty number
// or an expiry of 0 is stored as it stands.
struct ListedQuote {
  ULONG id = 0;
  ULONG customer = 0;
  std::string name;
  std::string number;
  LONG expires = 0;
  BYTE status = 0;
  std::string subtotal = "0", tax = "0", total = "0";
};

// The add helpers fill the global record buffers, so each clears its buffer first to keep values
// of the previous record out of the new one. A failed ASSERT inside a helper ends that helper
// only; the test goes on with the record absent.
class OrderListingTest : public FileSetReportTest {
protected:
  // today() can be called here, before the base is built, only because it is static.
  OrderListingTest()
      : FileSetReportTest({&ARLIMITS, &LIMLIST, &USERDEF, &ORHEADER, &ORDETAIL, &ORASHD, &ORSHIP, &ORQHEAD, &ORQDET,
                           &ORQASHD, &INMASTER, &ARCUST},
                          today()) {}
  static LONG today() { return DATE(6, 1, 2025); }

  void addOrder(const ListedOrder& o) {
    reopen();
    CLEAR(ORHEADER);
    ORH.ORDERID = o.id;
    ORH.CUSTOMERID = o.customer;
    ORH.CustName = o.name;
    ORH.CustAdd1 = o.address;
    ORH.CustCity = o.city;
    // State and zip follow the city, so an order without a city has neither.
    ORH.CustState = o.city.empty() ? "" : "OH";
    ORH.CustZip = o.city.empty() ? "" : "43004";
    ORH.SHIPTOSAME = 1;
    ORH.Status = o.status;
    ORH.OrderNumber = o.number.empty() ? "SO-" + std::to_string(o.id) : o.number;
    ORH.OrderDate = o.date == 0 ? LONG(DATE(5, 20, 2025)) : o.date;
    ORH.Description = "Order " + std::to_string(o.id);
    ORH.SalesRep = o.salesRep;
    // The parse result is dereferenced unchecked: the three amounts must be valid decimal text,
    // "0" rather than empty.
    ORH.ORDERSUBTOTAL = *Decimal::parse(o.subtotal);
    ORH.TAX = *Decimal::parse(o.tax);
    ORH.AMOUNT = *Decimal::parse(o.total);
    ADD(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addLine(const ListedLineRow& l) {
    reopen();
    CLEAR(ORDETAIL);
    ORD.DETAILID = nextLine_++;
    ORD.ORDERID = l.order;
    ORD.ASSEMBLYID = l.assembly;
    ORD.ITEMID = l.item;
    ORD.Description = l.description.empty() ? "Line of " + l.item : l.description;
    ORD.UnitName = l.unit;
    // The ordered quantity is the same for every line; only the backordered part varies by test.
    ORD.QUANTITY = 5;
    ORD.QUANTITYBACKORDERED = l.backordered;
    ORD.AMOUNT = *Decimal::parse(l.amount);
    ORD.TAXABLE = l.taxable;
    // Reads the DETAILID assigned above, so it must come after it: the third line added gets
    // sequence 3 unless the test names another.
    ORD.SEQUENCENO = l.sequence != 0 ? l.sequence : ORD.DETAILID;
    ADD(ORDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addItem(const std::string& id, const std::string& description) {
    reopen();
    CLEAR(INMASTER);
    INM.ItemID = id;
    INM.Description = description;
    ADD(INMASTER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addQuote(const ListedQuote& q) {
    reopen();
    CLEAR(ORQHEAD);
    ORQH.QUOTEID = q.id;
    ORQH.CUSTOMERID = q.customer;
    ORQH.CustName = q.name;
    ORQH.QuoteNumber = q.number;
    ORQH.QuoteDate = DATE(5, 1, 2025);
    ORQH.QuoteExpirationDate = q.expires;
    ORQH.Status = q.status;
    ORQH.SHIPTOSAME = 1;
    ORQH.SalesRep = "Dana";
    ORQH.QUOTESUBTOTAL = *Decimal::parse(q.subtotal);
    ORQH.TAX = *Decimal::parse(q.tax);
    ORQH.AMOUNT = *Decimal::parse(q.total);
    ADD(ORQHEAD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addCustomer(ULONG id, const std::string& name, const std::string& region) {
    reopen();
    // The qualifier is needed, as the plain name would find this method and not the shared
    // builder.
    testsupport::addCustomer({.id = id, .name = name, .ud3 = region});
  }
  void addListRow(ULONG format, const char* list, ULONG number, const char* text = "") {
    reopen();
    CLEAR(LIMLIST);
    LL.RecordID = nextRow_++;
    LL.Source = "ARLimits";
    // Ties the row to a format by id alone, so rows can be added before print stores that format.
    LL.LimitID = format;
    LL.ListName = list;
    LL.NumericValue = number;
    LL.TextValue = text;
    ADD(LIMLIST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static ARLIMITSRecord format(ULONG id, const char* kind, const char* printOrder, const char* layout = "D") {
    ARLIMITSRecord f{};
    // Works on f itself, so what is set through it is in the record returned. Nothing is stored
    // yet: a test can still change the copy before print.
    FormatRecord format(f);
    format.Id() = id;
    format.Kind() = kind;
    format.Title() = "Desk listing";
    f.PRINTORDER = printOrder;
    f.REPORTFORMAT = layout;
    f.PAYSTATUSOPEN = 1;
    f.ORIENTATION = "P";
    return f;
  }
  // Stores the format and runs the listing on it, as the format list does.
  int print(const char* procedure, const ARLIMITSRecord& f) {
    addFormat(f);
    REPORTFILTER = std::to_string(f.LimitID);
    RXQUEUE.Free();
    // Cleared before the call, so that the value returned cannot be left over from an earlier run.
    GLOBALRESPONSE = 0;
    EXPECT_TRUE(CallProcedure(procedure));
    reopen();
    return GLOBALRESPONSE;
  }
  // The export lines between the heading lines and the parameters.
  static std::vector<std::string> bodyLines(std::size_t headingLines) {
    // Stops at the first empty line: with 2 heading lines, H1, H2, A, B, "", P gives A and B. An
    // export shorter than its headings gives an empty list.
    std::vector<std::string> lines = exportLines();
    std::vector<std::string> body;
    for (std::size_t i = headingLines; i < lines.size() && lines[i] != ""; ++i) body.push_back(lines[i]);
    return body;
  }
  std::string pagesText() const {
    std::string text;
    // Puts each text item on its own line, so a search cannot match words printed as separate
    // items.
    for (const pages::TextItem& item : textOf(user.keptPages)) text += item.text + "\n";
    return text;
  }

  // Both counters start again at 1 in each test, since every test gets a new fixture.
  ULONG nextLine_ = 1;
  ULONG nextRow_ = 1;
};

}  // namespace kv::testing
