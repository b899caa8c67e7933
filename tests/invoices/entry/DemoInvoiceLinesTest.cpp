// The demo company's unposted invoices hold together as the invoice forms
// leave them: stock committed is what the relieving lines sell, serial
// units are held by the line that sells them, commission rows are paid on
// their invoice's commissionable amount, notes and attachments belong to an
// invoice (with the attachment's stored copy), and a second run of the demo
// gives the same company.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/kits/SiblingStore.h"
#include "platform/runtime/Decimal.h"
#include "tests/customers/UpdateARCustTestSupport.h"
#include "tests/support/DemoCompanyCopy.h"

namespace kv::testing {
namespace DemoInvoiceLinesTestInternal {

Decimal number(const std::string& text) { return *Decimal::parse(text); }

class DemoInvoiceLines : public CustomerFormTest {
protected:
  // The demo company as a run of `korvane demo` leaves it in the test's
  // folder (the run's copy, made once per test run).
  void SetUp() override {
    CustomerFormTest::SetUp();
    kv::testsupport::CopyDemoCompany(data);
  }

  void makeDemo() {
    ProgramRun demo = korvane({"demo", "--data", data.string()});
    ASSERT_EQ(demo.status, 0) << demo.out << demo.err;
  }

  // The unposted invoice lines by detail ID.
  std::map<std::string, DumpRow> lines() {
    std::map<std::string, DumpRow> byID;
    for (DumpRow& l : dump("ARDETB")) byID[l["DETAILID"]] = l;
    return byID;
  }

  std::map<std::string, DumpRow> invoices() {
    std::map<std::string, DumpRow> byID;
    for (DumpRow& i : dump("ARINVB")) byID[i["InvoiceID"]] = i;
    return byID;
  }
};

TEST_F(DemoInvoiceLines, CommittedStockIsWhatTheRelievingLinesSell) {
  std::map<std::string, Decimal> atPlace, ofItem;
  for (auto& [id, l] : lines()) {
    if (l["RELIEVEINVENTORY"] != "1") continue;
    atPlace[l["ItemID"] + "/" + l["LocationID"] + "/" + l["BinID"]] += number(l["QUANTITY"]);
    ofItem[l["ItemID"]] += number(l["QUANTITY"]);
  }
  std::set<std::string> places;
  for (DumpRow& s : dump("INITEM")) {
    std::string place = s["ItemID"] + "/" + s["LocationID"] + "/" + s["BinID"];
    places.insert(place);
    EXPECT_EQ(number(s["QuantityCommitted"]), atPlace[place]) << place;
    EXPECT_GE(number(s["QuantityOnHand"]), number(s["QuantityCommitted"])) << place;
  }
  for (auto& [place, quantity] : atPlace) EXPECT_TRUE(places.count(place)) << place << " is not stocked";
  for (DumpRow& i : dump("INMASTER")) EXPECT_EQ(number(i["QuantityCommitted"]), ofItem[i["ItemID"]]) << i["ItemID"];
  // The concrete mix is relieved from the main warehouse by the copper invoice.
  EXPECT_EQ(atPlace["CONC-80/MAIN/B-01"], Decimal(24));
}

TEST_F(DemoInvoiceLines, SerialUnitsAreHeldByTheLineThatSellsThem) {
  std::map<std::string, DumpRow> all = lines();
  std::map<std::string, int> heldBy;
  for (DumpRow& u : dump("INPURCH")) {
    if (u["Status"].empty()) {
      EXPECT_EQ(u["DetailID"], "0") << u["SerialNo"];
      EXPECT_EQ(number(u["Quantity"]), Decimal()) << u["SerialNo"];
      continue;
    }
    EXPECT_EQ(u["Status"], "I") << u["SerialNo"];
    EXPECT_EQ(number(u["Quantity"]), Decimal(1)) << u["SerialNo"];
    ASSERT_TRUE(all.count(u["DetailID"])) << u["SerialNo"] << " is held by no line";
    DumpRow& line = all[u["DetailID"]];
    EXPECT_EQ(line["ItemID"], u["ItemID"]) << u["SerialNo"];
    EXPECT_EQ(line["LocationID"] + "/" + line["BinID"], u["LocationID"] + "/" + u["BinID"]) << u["SerialNo"];
    EXPECT_EQ(line["RELIEVEINVENTORY"], "1") << u["SerialNo"];
    ++heldBy[u["DetailID"]];
  }
  ASSERT_EQ(heldBy.size(), 1u);
  auto [detail, held] = *heldBy.begin();
  DumpRow& line = all[detail];
  EXPECT_EQ(number(line["QUANTITY"]), Decimal(held));
  // The line names one of its units, and the text line after it lists them.
  DumpRow* text = nullptr;
  for (auto& [id, l] : all) {
    if (l["INVOICEID"] == line["INVOICEID"] && l["TEXTFLAG"] == "1" &&
        number(l["SEQUENCENO"]) == number(line["SEQUENCENO"]) + Decimal(1))
      text = &l;
  }
  ASSERT_NE(text, nullptr);
  EXPECT_EQ((*text)["TEXT"], "Serial Numbers: HP16-2306-12211  HP16-2306-12212");
  std::string serialUnit = line["SerialID"];
  bool named = false;
  for (DumpRow& u : dump("INPURCH")) named = named || (u["RecordID"] == serialUnit && u["DetailID"] == detail);
  EXPECT_TRUE(named) << "SerialID " << serialUnit;
}

TEST_F(DemoInvoiceLines, CommissionRowsArePaidOnTheirInvoicesCommissionableAmount) {
  std::map<std::string, DumpRow> unposted = invoices();
  std::set<std::string> employees;
  for (DumpRow& e : dump("PREMP")) employees.insert(e["EmployeeID"]);
  std::map<std::string, Decimal> total;
  int rows = 0;
  for (DumpRow& c : dump("ARINVC")) {
    if (c["InvoicePosted"] != "0") continue;
    ++rows;
    ASSERT_TRUE(unposted.count(c["INVOICEID"])) << c["COMMISSIONID"];
    DumpRow& invoice = unposted[c["INVOICEID"]];
    EXPECT_EQ(invoice["COMMISSIONABLE"], "1");
    EXPECT_EQ(c["COMMISSIONABLE"], invoice["COMMISSIONABLEAMOUNT"]) << c["COMMISSIONID"];
    EXPECT_EQ(number(c["COMMISSIONAMOUNT"]),
              (number(c["COMMISSIONABLE"]) * number(c["COMMISSIONPERCENT"]) / Decimal(100)).rounded(2))
        << c["COMMISSIONID"];
    EXPECT_TRUE(employees.count(c["EmployeeID"])) << c["COMMISSIONID"];
    total[c["INVOICEID"]] += number(c["COMMISSIONAMOUNT"]);
  }
  EXPECT_EQ(rows, 2);
  // The copper invoice's subtotal takes in the new lines: 2,758.00 + 166.80
  // + 5,300.00; 2.5 % and 1 % of it.
  EXPECT_EQ(unposted["2"]["COMMISSIONABLEAMOUNT"], "8224.80");
  EXPECT_EQ(unposted["2"]["PRETAXAMOUNT"], "8224.80");
  EXPECT_EQ(total["2"], number("287.87"));
}

TEST_F(DemoInvoiceLines, NotesAndAttachmentsBelongToAnInvoiceWithTheStoredCopy) {
  std::map<std::string, DumpRow> unposted = invoices();
  int notes = 0;
  for (DumpRow& n : dump("NOTES")) {
    if (n["Filename"] != "ARInvB") continue;
    ++notes;
    EXPECT_TRUE(unposted.count(n["EntityID"])) << n["RECORDID"];
  }
  EXPECT_EQ(notes, 1);
  int attachments = 0;
  for (DumpRow& a : dump("IMAGES")) {
    if (a["Type"] != "ARInvB") continue;
    ++attachments;
    ASSERT_TRUE(unposted.count(a["NUMERICID"])) << a["RECORDID"];
    EXPECT_EQ(unposted[a["NUMERICID"]]["ATTACHMENTS"], "1");
    EXPECT_EQ(a["CAPTION"], "Invoice #997 to Customer (1) Abbott Mechanical Con");
    std::ifstream stored(StoredAttachment(static_cast<ULONG>(std::stoul(a["RECORDID"]))), std::ios::binary);
    ASSERT_TRUE(stored) << "no stored copy of " << a["FILENAME"];
    std::stringstream copy;
    copy << stored.rdbuf();
    std::ifstream original(a["FILENAME"], std::ios::binary);
    std::stringstream file;
    file << original.rdbuf();
    EXPECT_NE(copy.str().find("Received in good order"), std::string::npos);
    EXPECT_EQ(copy.str(), file.str());
  }
  EXPECT_EQ(attachments, 1);
}

// Every column but the clock times the records are stamped with.
std::vector<std::string> withoutTimes(const std::vector<DumpRow>& rows) {
  std::vector<std::string> out;
  for (const DumpRow& r : rows) {
    std::string line;
    for (const auto& [name, value] : r) {
      std::string upper = name;
      std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
      if (upper.find("TIME") == std::string::npos) line += name + "=" + value + "|";
    }
    out.push_back(line);
  }
  return out;
}

TEST_F(DemoInvoiceLines, ASecondRunGivesTheSameCompany) {
  const char* labels[] = {"ARINVB", "ARDETB", "ARINVC", "INITEM", "INMASTER", "INPURCH", "NOTES", "IMAGES"};
  std::map<std::string, std::vector<std::string>> first;
  for (const char* label : labels) first[label] = withoutTimes(dump(label));
  makeDemo();
  for (const char* label : labels) EXPECT_EQ(withoutTimes(dump(label)), first[label]) << label;
}

}  // namespace DemoInvoiceLinesTestInternal
}  // namespace kv::testing
