// The demo company gives the invoice forms something real to work on: the
// numbering and default accounts of its set-up, an invoice batch, jobs
// of every kind the job field treats apart, and stocked items whose
// committed quantities add up.
#include <algorithm>
#include <set>

#include "platform/runtime/Decimal.h"
#include "tests/customers/UpdateARCustTestSupport.h"
#include "tests/support/DemoCompanyCopy.h"

namespace kv::testing {
namespace DemoInvoiceEntryRecordsTestInternal {

class DemoInvoiceEntryRecords : public CustomerFormTest {
protected:
  // The demo company as a run of `korvane demo` leaves it in the test's
  // folder (the run's copy, made once per test run).
  void SetUp() override {
    CustomerFormTest::SetUp();
    kv::testsupport::CopyDemoCompany(data);
  }

  // The designation of a ledger account; "" when the ledger has no such account.
  std::string designationOf(const std::string& account) {
    for (DumpRow& a : dump("GLMASTER"))
      if (a["Account"] == account) return a["DesignationCode"];
    return {};
  }
};

std::set<std::string> asSet(const std::vector<std::string>& values) { return {values.begin(), values.end()}; }

TEST_F(DemoInvoiceEntryRecords, InvoicesAreNumberedOnWithTheCompanysAccountsIntoAnEmptyBatch) {
  std::vector<DumpRow> company = dump("SYSTEMS");
  ASSERT_EQ(company.size(), 1u);
  DumpRow& sys = company[0];
  EXPECT_EQ(sys["UseNextInvoiceNo"], "1");
  EXPECT_EQ(sys["WarnDuplicateInvoiceNo"], "1");
  EXPECT_EQ(sys["JobNumberDigits"], "6");
  // The next number is past every number of the demo's invoices, posted or
  // not (the posted 46501 the highest), so that no new invoice takes one.
  unsigned long highest = 0;
  for (const char* file : {"ARINV", "ARINVB"}) {
    for (const std::string& number : column(file, "InvoiceNo")) {
      if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
        highest = std::max(highest, std::stoul(number));
    }
  }
  EXPECT_EQ(highest, 46501u);
  EXPECT_EQ(sys["NextInvoiceNo"], "46502");
  EXPECT_EQ(designationOf(sys["DefaultARAccount"]), "R");
  EXPECT_EQ(designationOf(sys["CashAccount"]), "C");
  EXPECT_EQ(designationOf(sys["DefaultIncomeAccount"]), "I");

  // The trade batch comes first; the batches of other users follow it.
  std::vector<DumpRow> batches = dump("ARBATCH");
  ASSERT_FALSE(batches.empty());
  EXPECT_EQ(batches[0]["BatchID"], "1");
  EXPECT_EQ(batches[0]["Description"], "Trade invoices");
  EXPECT_EQ(designationOf(batches[0]["ARAccount"]), "R");
  // The unposted trade invoices of the demo (1 to 3) stand in that batch;
  // its other unposted invoices stand in batches of their own that exist.
  std::set<std::string> batchIDs = asSet(column("ARBATCH", "BatchID"));
  std::vector<DumpRow> unposted = dump("ARINVB");
  std::vector<std::string> inTradeBatch;
  for (DumpRow& invoice : unposted) {
    EXPECT_TRUE(batchIDs.count(invoice["BatchNo"])) << invoice["InvoiceID"];
    if (invoice["BatchNo"] == "1") inTradeBatch.push_back(invoice["InvoiceID"]);
  }
  EXPECT_EQ(inTradeBatch, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(dump("USERFILE")[0]["AttachmentsAllowed"], "1");
}

TEST_F(DemoInvoiceEntryRecords, JobsOfEveryKindBelongToRealCustomers) {
  std::vector<DumpRow> jobs = dump("JCHEADER");
  std::set<std::string> customers = asSet(column("ARCUST", "CustomerID"));
  auto count = [&](auto test) { return std::count_if(jobs.begin(), jobs.end(), test); };
  for (DumpRow& j : jobs) {
    EXPECT_EQ(j["JobID"].size(), 6u) << j["JobID"];
    if (j["CustomerID"] != "0") EXPECT_TRUE(customers.count(j["CustomerID"])) << j["JobID"];
  }
  EXPECT_EQ(count([](DumpRow& j) { return j["Closed"] == "1"; }), 1);
  EXPECT_EQ(count([](DumpRow& j) { return j["Active"] == "0" && j["Closed"] == "0"; }), 1);
  EXPECT_EQ(count([](DumpRow& j) { return j["TaxExempt"] == "1"; }), 1);
  EXPECT_EQ(count([](DumpRow& j) { return j["CustomerID"] == "0"; }), 1);
  EXPECT_GE(count([](DumpRow& j) { return j["CustomerID"] == "9" && j["State"] == "TX" && j["TaxCode"] == "TX-BEXA"; }),
            1);

  std::set<std::string> jobIDs = asSet(column("JCHEADER", "JobID"));
  std::vector<DumpRow> costLines = dump("JCCOST");
  EXPECT_FALSE(costLines.empty());
  for (DumpRow& c : costLines) {
    EXPECT_TRUE(jobIDs.count(c["JobID"])) << c["RecordID"];
    std::string id = c["JobID"];
    id.resize(10, ' ');
    id += c["CostCode"];
    id.resize(20, ' ');
    id += c["CostType"];
    EXPECT_EQ(c["RecordID"], id.substr(0, id.find_last_not_of(' ') + 1));
  }
}

TEST_F(DemoInvoiceEntryRecords, StockStandsInKnownAreasAndItsCommittedQuantitiesAddUp) {
  std::set<std::string> locations = asSet(column("INLOC", "LocationID"));
  std::set<std::string> areas;
  for (DumpRow& b : dump("INBIN")) {
    EXPECT_TRUE(locations.count(b["LOCATIONID"])) << b["BINID"];
    areas.insert(b["LOCATIONID"] + "/" + b["BINID"]);
  }
  std::map<std::string, Decimal> committed;
  for (DumpRow& s : dump("INITEM")) {
    EXPECT_TRUE(areas.count(s["LocationID"] + "/" + s["BinID"])) << s["ItemID"];
    committed[s["ItemID"]] += *Decimal::parse(s["QuantityCommitted"]);
  }
  std::vector<DumpRow> items = dump("INMASTER");
  bool someCommitted = false;
  for (DumpRow& i : items) {
    EXPECT_EQ(*Decimal::parse(i["QuantityCommitted"]), committed[i["ItemID"]]) << i["ItemID"];
    someCommitted = someCommitted || committed[i["ItemID"]] != Decimal();
  }
  EXPECT_TRUE(someCommitted);

  std::set<std::string> serialised;
  for (DumpRow& i : items)
    if (i["Serialized"] == "1") serialised.insert(i["ItemID"]);
  ASSERT_EQ(serialised.size(), 1u);
  std::vector<DumpRow> units = dump("INPURCH");
  ASSERT_FALSE(units.empty());
  for (DumpRow& u : units) {
    EXPECT_TRUE(serialised.count(u["ItemID"])) << u["SerialNo"];
    // Free, or held by an unposted invoice line (which line: DemoInvoiceLinesTest).
    EXPECT_TRUE(u["Status"].empty() || u["Status"] == "I") << u["SerialNo"];
  }
  std::set<std::string> itemIDs = asSet(column("INMASTER", "ItemID"));
  for (DumpRow& c : dump("INASMBLY")) EXPECT_TRUE(itemIDs.count(c["ComponentID"])) << c["ComponentID"];
}

}  // namespace DemoInvoiceEntryRecordsTestInternal
}  // namespace kv::testing
