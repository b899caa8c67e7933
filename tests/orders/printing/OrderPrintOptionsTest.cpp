// The print options windows of the runs of many orders, on the demo
// company: the shared options row made on first use, the ranges enabled by
// their boxes, a typed customer not on file, Close keeping the saved row,
// and Print saving the row and handing its ID to the run.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "tests/customers/ShipToFixture.h"
#include "tests/support/ProcedureStandIn.h"

namespace kv {
namespace {

class OrderPrintOptions : public DemoCompanyTest {
protected:
  // The options rows of the kind on file.
  static std::vector<ARLIMITSRecord> rowsOf(const char* kind) {
    std::vector<ARLIMITSRecord> rows;
    OPEN(ARLIMITS);
    SET(ARLIMITS);
    for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) {
      if (CLIP(ARL.REPORT.view()) == kind) rows.push_back(ARL);
    }
    CLOSE(ARLIMITS);
    return rows;
  }
};

// The run is handed the options row's ID with the request for many orders.
struct HandedRun {
  std::atomic<int> filter{-1};
  std::atomic<long long> request{-1};
  void take() {
    filter.store(std::stoi("0" + CLIP(REPORTFILTER.view())));
    request.store(Decimal(DECIMALVARIABLE).toInt64());
  }
};

// The first opening makes the one row with only open orders chosen, no
// range and no range kind; Print saves what the window shows.
TEST_F(OrderPrintOptions, ThePickTicketOptionsAreMadeOnceAndPrintSavesThem) {
  HandedRun handed;
  testsupport::ProcedureStandIn report("PrintPickTicket", [&handed] { handed.take(); });
  Run first = run("LimitPrintPickTicket", 0, R"(window "Limits for Printing Pick Tickets"
expect visible ?ARL:CUSTOMERFROM
expect hidden ?ARL:NameFrom
check ?ARL:SELECTEDJOBS
type ?ARL:REFFROM "3"
type ?ARL:REFTO "9"
check ?ARL:PAYSTATUSASOF
press ?Print
expect closed 1
)");
  ASSERT_EQ(first.result.status, 0) << first.result.failure;
  std::vector<ARLIMITSRecord> rows = rowsOf("Print Pick Tickets");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].PAYSTATUSOPEN, 1);
  EXPECT_EQ(rows[0].PAYSTATUSREADY, 0);
  EXPECT_EQ(rows[0].PAYSTATUSASOF, 1);
  EXPECT_EQ(rows[0].SELECTEDJOBS, 1);
  EXPECT_EQ(Decimal(rows[0].REFTO).toInt64(), 9);
  EXPECT_EQ(CLIP(rows[0].CUSTOMERTYPE.view()), "");
  EXPECT_EQ(handed.filter.load(), static_cast<int>(rows[0].LimitID));
  EXPECT_EQ(handed.request.load(), 0);
  Run again = run("LimitPrintPickTicket", 0, R"(window "Limits for Printing Pick Tickets"
expect field ?ARL:REFTO "9"
check ?ARL:SELECTEDCUSTOMERS
select ?ARL:CUSTOMERTYPE 2
expect visible ?ARL:NameFrom
expect hidden ?ARL:CUSTOMERFROM
type ?ARL:NameFrom "baker"
press ?Close
)");
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
  rows = rowsOf("Print Pick Tickets");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].SELECTEDCUSTOMERS, 0);
  EXPECT_EQ(CLIP(rows[0].NameFrom.view()), "");
  EXPECT_EQ(report.calls.load(), 1);
}

// A range stays closed while its box is clear; a customer number not on
// file opens the customer list, and cancelling it keeps the number for
// correction.
TEST_F(OrderPrintOptions, ACustomerNotOnFileOpensTheCustomerList) {
  testsupport::ProcedureStandIn customers("BrowseARCust", [] { GLOBALRESPONSE = 2; });
  Run r = run("LimitPrintPickTicket", 0, R"(window "Limits for Printing Pick Tickets"
type ?ARL:CUSTOMERFROM "5"
)");
  EXPECT_NE(r.result.status, 0) << "a disabled range took a number";
  Run typed = run("LimitPrintPickTicket", 0, R"(window "Limits for Printing Pick Tickets"
check ?ARL:SELECTEDCUSTOMERS
type ?ARL:CUSTOMERFROM "0"
type ?ARL:CUSTOMERFROM "987654"
expect field ?ARL:CUSTOMERFROM "987654"
press ?Close
)");
  ASSERT_EQ(typed.result.status, 0) << typed.result.failure;
  EXPECT_EQ(customers.calls.load(), 1);
}

// A customer picked with a look-up button fills the bound's number and its
// name, so the bound stands when the range is later taken by name.
TEST_F(OrderPrintOptions, APickedCustomerFillsTheBoundsNumberAndName) {
  testsupport::ProcedureStandIn customers("BrowseARCust", [] {
    ARC.CustomerID = 4242;
    ARC.CustomerName = "Baker Brothers";
    GLOBALRESPONSE = 1;
  });
  testsupport::ProcedureStandIn report("PrintPickTicket", {});
  Run r = run("LimitPrintPickTicket", 0, R"(window "Limits for Printing Pick Tickets"
check ?ARL:SELECTEDCUSTOMERS
press ?LookupCustomerTo
expect field ?ARL:CUSTOMERTO "4242"
expect field ?ARL:CUSTOMERFROM ""
select ?ARL:CUSTOMERTYPE 2
expect field ?ARL:NameTo "Baker Brothers"
press ?Print
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<ARLIMITSRecord> rows = rowsOf("Print Pick Tickets");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].CUSTOMERTO, 4242u);
  EXPECT_EQ(CLIP(rows[0].NameTo.view()), "Baker Brothers");
  EXPECT_EQ(CLIP(rows[0].NameFrom.view()), "");
  EXPECT_EQ(customers.calls.load(), 1);
}

// The sales order forms' options print on the company's form: the standard
// one by name, and a user-designed one whose file is missing is told and
// prints nothing.
TEST_F(OrderPrintOptions, TheSalesOrderOptionsPrintOnTheCompanysForm) {
  HandedRun handed;
  testsupport::ProcedureStandIn standard("PrintOrder", [&handed] { handed.take(); });
  testsupport::ProcedureStandIn designed("PrintSalesOrderQZ", {});
  Run first = run("LimitPrintOrder", 0, R"(window "Limits for Printing Sales Order Forms"
check ?ARL:PAYSTATUSUNPOSTED
press ?Print
expect closed 1
)");
  ASSERT_EQ(first.result.status, 0) << first.result.failure;
  std::vector<ARLIMITSRecord> rows = rowsOf("Print Sales Orders");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].PAYSTATUSUNPOSTED, 1);
  EXPECT_EQ(handed.filter.load(), static_cast<int>(rows[0].LimitID));
  OPEN(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  SYS.OrderFormat = "Quillet";
  SYS.OrderFormFile = "C:\\Forms\\missing.frm";
  PUT(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(SYSTEMS);
  Run missing = run("LimitPrintOrder", 0, R"(window "Limits for Printing Sales Order Forms"
press ?Print
expect message "Quillet filename: C:\\Forms\\missing.frm does not exist."
answer 1
)");
  ASSERT_EQ(missing.result.status, 0) << missing.result.failure;
  EXPECT_EQ(standard.calls.load(), 1);
  EXPECT_EQ(designed.calls.load(), 0);
  EXPECT_EQ(rowsOf("Print Sales Orders").size(), 1u);
}

}  // namespace
}  // namespace kv
