// The order desk's road on the demo company, from a quote to the printed
// order, as clerks at two stations walk it: every line is billed exactly
// once, with the right tax.
//
// Delgado Construction (customer 9) is exempt from sales tax here. Its
// quote Q-509 (8 rebar chairs at 47.00) becomes sales order SO-1011, which
// takes 4 copper tubes at 61.50 from MAIN/A-01 (a taxable item) and a line
// of pads entered by mistake and deleted again; the tubes are tagged
// filled. A station killed with the order's invoice form open leaves the
// invoice and the order's marks together, and converting again is refused.
// Abbott Mechanical's SO-1002 (OH-MONT, 5.75 %) is tagged filled and then
// converted by two stations at once: one bills it, the other is refused.
// SO-1011 then prints.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "tests/orders/entry/OrderDeskRun.h"
#include "tests/support/PdfTestSupport.h"

namespace kv {
namespace {

class OrderDeskRoad : public OrderDeskTest {
protected:
  void SetUp() override {
    OrderDeskTest::SetUp();
    exemptFromTax(9);
  }

  // What the invoices of the order bill of each of its lines: the line's
  // detail ID and the quantity, over every invoice of the order.
  std::map<std::string, double> billedOf(const std::string& orderID) const {
    std::map<std::string, double> billed;
    for (testsupport::DumpRow& invoice : rows("ARINVB", "ARIB:ORHID = " + orderID)) {
      for (testsupport::DumpRow& line : rows("ARDETB", "ARDB:INVOICEID = " + invoice["InvoiceID"])) {
        if (line["ORDID"] != "0" && line["TEXTFLAG"] == "0") billed[line["ORDID"]] += std::stod(line["QUANTITY"]);
      }
    }
    return billed;
  }

  // What the order is to bill of each line: what a direct line shipped,
  // and every component of its bundles whole.
  std::map<std::string, double> dueOf(const std::string& orderID) const {
    std::map<std::string, double> due;
    for (testsupport::DumpRow& line : rows("ORDETAIL", "ORD:ORDERID = " + orderID + " AND ORD:TEXTFLAG = 0")) {
      due[line["DETAILID"]] = std::stod(line["QUANTITYSHIPPED"]);
    }
    for (testsupport::DumpRow& bundle : rows("ORASHD", "ORA:ORDERID = " + orderID)) {
      for (testsupport::DumpRow& c : rows("ORDETAIL", "ORD:ASSEMBLYID = " + bundle["ASSEMBLYID"])) {
        due[c["DETAILID"]] = std::stod(c["EXTQUANTITY"]);
      }
    }
    return due;
  }

  Outcome fill(const std::string& orderID) {
    return desk("FulfillOrder", 2, "fetch ORHEADER KEYORDERID \"" + orderID + "\"\npress ?TagAll\npress ?OK\n");
  }
};

TEST_F(OrderDeskRoad, FromAQuoteToThePrintedOrderEveryLineIsBilledOnceWithTheRightTax) {
  // The quote becomes an order; the pads entered by mistake are deleted.
  Outcome ordered = desk("BrowseQuote", 0, R"S(window "Price Quotes"
type ?LOCATOR "Q-509"
press ?CREATEORDER
window "Adding a Sales Order"
expect field ?ORH:OrderNumber "SO-1011"
press ?Add
window "Adding Sales Order Detail"
type ?ORD:ITEMID "CU-L-075"
type ?ORD:QUANTITY "4"
type ?ORD:UNITPRICE "61.50"
press ?OK
window "Adding Sales Order Detail"
type ?ORD:ITEMID "PAD-3636"
type ?ORD:QUANTITY "2"
type ?ORD:UNITPRICE "34"
press ?OK
window "Adding Sales Order Detail"
press ?Cancel
expect rows ?LINELIST 3
select ?LINELIST 3
press ?Delete
expect message "Are you sure you want to delete the highlighted record?"
answer 1
expect rows ?LINELIST 2
expect field ?ORH:ORDERSUBTOTAL "622.00"
expect value ORH:TAX "0.00"
press ?OK
window "Adding a Sales Order"
press ?Cancel
press ?CLOSE
)S");
  ASSERT_EQ(ordered.status, 0) << ordered.err << ordered.trace;
  const std::string exempt = field("ORHEADER", "ORH:OrderNumber = 'SO-1011'", "ORDERID");
  EXPECT_EQ(rows("ORDETAIL", "ORD:ORDERID = " + exempt).size(), 2u);
  EXPECT_EQ(field("ORQHEAD", "ORQH:QuoteNumber = 'Q-509'", "Status"), "2");
  Outcome filled = fill(exempt);
  ASSERT_EQ(filled.status, 0) << filled.err << filled.trace;

  // A station killed with the invoice form open; converting again is
  // refused.
  OtherDesk killed({.procedure = "BrowseOrder", .script = ConvertOrderScript("SO-1011"), .dieAtEnd = true});
  ASSERT_EQ(killed.finish(), -1) << "the station was to be killed with the invoice form open";
  Outcome again = desk("BrowseOrder", 0, R"S(window "Sales Orders"
check ?IB
type ?LOCATOR "SO-1011"
press ?INVOICE
expect message "This Sales Order has already been fully billed."
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(again.status, 0) << again.err << again.trace;

  // Two stations convert SO-1002 at once.
  Outcome shipped = fill("2");
  ASSERT_EQ(shipped.status, 0) << shipped.err << shipped.trace;
  OtherDesk late(LateConversion("SO-1002"));
  ASSERT_TRUE(late.waiting());
  Outcome first = desk("BrowseOrder", 0, ConvertOrderScript("SO-1002") + SaveInvoiceScript);
  ASSERT_EQ(first.status, 0) << first.err << first.trace;
  late.go();
  EXPECT_EQ(late.finish(), 0) << "the second station's conversion was to be refused";

  // The exempt order prints with its lines.
  const std::string pdf = folder + "/desk/SO-1011.pdf";
  Outcome printed = desk("BrowseOrder", 0, R"S(global GLO:PRINTPREVIEW "1"
window "Sales Orders"
check ?IB
type ?LOCATOR "SO-1011"
press ?PRINTORDER
expect message "for |the highlighted order, or for multiple orders?"
answer "&Highlighted"
preview pdf
file ")S" + pdf + R"S("
expect message "view the PDF"
answer 2
press ?CLOSE
)S");
  ASSERT_EQ(printed.status, 0) << printed.err << printed.trace;
  std::string text;
  for (const std::string& page : pdftest::pageTexts(pdf)) text += page;
  for (const char* part : {"SO-1011", "Delgado Construction", "RB-CH2", "CU-L-075", "622.00"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }

  // Each order has one invoice, which bills every line what it shipped and
  // every component of its bundle whole.
  for (const std::string& order : {exempt, std::string("2")}) {
    SCOPED_TRACE("order " + order);
    EXPECT_EQ(rows("ARINVB", "ARIB:ORHID = " + order).size(), 1u);
    EXPECT_EQ(billedOf(order), dueOf(order));
  }
  const std::string exemptInvoice = field("ARINVB", "ARIB:ORHID = " + exempt, "InvoiceID");
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID = " + exemptInvoice, "TAX1"), "0.00");
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID = " + exemptInvoice, "AMOUNT"), "622.00");
  EXPECT_TRUE(rows("ARDETB", "ARDB:INVOICEID = " + exemptInvoice + " AND ARDB:TAXABLE <> 0").empty());
  EXPECT_EQ(field("ARINVB", "ARIB:ORHID = 2", "TAX1"), "20.13");
  EXPECT_EQ(field("ARINVB", "ARIB:ORHID = 2", "AMOUNT"), "455.13");
}

}  // namespace
}  // namespace kv
