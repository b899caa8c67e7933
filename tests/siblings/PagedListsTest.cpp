// Pick lists and the posted viewers on more rows than their list shows:
// each holds one page, read by its key, scrolls to the end and back, and a
// pick list locates and answers a row past its first page.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

constexpr int Rows = 1200;

// "Zephyr Supply 0042" and the like.
std::string numbered(const char* text, int i) {
  char number[8];
  std::snprintf(number, sizeof number, "%04d", i % 10000);
  return std::string(text) + number;
}

// Adds `Rows` records to `file` in one transaction, `fill` making the i-th.
void addRows(File& file, const std::function<void(int)>& fill) {
  OPEN(file);
  LOGOUT(5, file);
  for (int i = 0; i < Rows; ++i) {
    CLEAR(file);
    fill(i);
    ADD(file);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  COMMIT();
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(file);
}

void addVendors() {
  addRows(APVENDOR, [](int i) {
    APV.VendorID = static_cast<ULONG>(5001 + i);
    APV.VendorName = numbered("Zephyr Supply ", i);
  });
}

void addInvoiceLines() {
  CLEAR(ARINV);
  ARI.InvoiceID = 9001;
  ARI.InvoiceNo = "INV-9001";
  ARI.Posted = 1;
  add(ARINV);
  addRows(ARDETAIL, [](int i) {
    ARD.DETAILID = static_cast<ULONG>(900001 + i);
    ARD.INVOICEID = 9001;
    ARD.SEQUENCENO = static_cast<ULONG>(900001 + i);
    ARD.Description = numbered("Line ", i);
  });
}

void addReceiptLinks() {
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 9002;
  ARR.Posted = 1;
  add(ARRCPT);
  addRows(ARINVREC, [](int i) {
    ARIR.ReceiptNumber = 9002;
    ARIR.InvoiceID = static_cast<ULONG>(700001 + i);
    ARIR.AmountReceived = Decimal(1);
  });
}

struct PagedCase {
  const char* name;
  const char* procedure;
  int request;
  void (*rows)();
  const char* script;
};

void PrintTo(const PagedCase& c, std::ostream* out) { *out << c.name; }

class PagedLists : public MiscWindowsTest, public ::testing::WithParamInterface<PagedCase> {};

TEST_P(PagedLists, HoldAPageAndScrollToTheEndAndBack) {
  const PagedCase& c = GetParam();
  c.rows();
  Run r = run(c.procedure, c.request, c.script);
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PagedLists,
    ::testing::Values(
        // The demo's vendors come first; 18 rows show.
        PagedCase{"VendorPickList", "BrowseAPVendor", 4, addVendors, R"(window "Select a Vendor"
expect rows ?BROWSE:1 18
focus ?BROWSE:1
key End
expect rows ?BROWSE:1 18
expect row ?BROWSE:1 18 "Zephyr Supply 1199"
key Home
key Z
expect rows ?BROWSE:1 18
expect row ?BROWSE:1 1 "Zephyr Supply 0000"
key End
select ?BROWSE:1 1
press ?SELECT:2
expect closed 1
expect value APV:VendorID "6183"
)"},
        // 17 lines show; PgDn reads one more line below the page.
        PagedCase{"InvoiceViewer", "OVViewARInv", 2, addInvoiceLines, R"(fetch ARINV KEYINVOICEID "9001"
window "View a Posted Invoice"
expect rows ?BROWSE:1 17
expect row ?BROWSE:1 17 "Line 0016"
focus ?BROWSE:1
key PgDn
expect row ?BROWSE:1 17 "Line 0017"
key End
expect rows ?BROWSE:1 17
expect row ?BROWSE:1 17 "Line 1199"
key Home
expect row ?BROWSE:1 1 "Line 0000"
press ?CLOSE
expect closed 2
)"},
        PagedCase{"ReceiptViewer", "OVViewARRcpt", 2, addReceiptLinks, R"(fetch ARRCPT KEYRECEIPTNUMBER "9002"
window "View a Posted Receipt"
expect rows ?BROWSE:1 17
focus ?BROWSE:1
key End
expect rows ?BROWSE:1 17
expect row ?BROWSE:1 17 "701200"
key Home
expect row ?BROWSE:1 1 "700001"
close
expect closed 2
)"}));

}  // namespace
}  // namespace kv::testing
