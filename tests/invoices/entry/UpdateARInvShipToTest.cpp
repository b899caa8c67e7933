// The trade invoice form's ship-to address filled from a job, a customer or
// one of the customer's ship-to addresses, run as a user runs the form.
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/ui/Requests.h"
#include "tests/invoices/entry/InvoiceFieldsFixture.h"

namespace kv::invoicefields {
namespace {

// An invoice of the customer that ships to a source of the type ("Job",
// "Customer"), opened for a change on its Shipping tab: the form shows the
// type's source fields.
class ShipToFill : public InvoiceFieldsTest {
protected:
  Run runShippingTo(ULONG customer, const std::string& type, const std::string& steps,
                    const std::string& taxCode = "") {
    invoiceID = addInvoice(customer, "");
    changeInvoice(invoiceID, [&](ARINVBRecord& inv) {
      inv.SHIPTOTYPE = type;
      inv.TaxCode = taxCode;
    });
    return run(ChangeRecord, "fetch ARINVB KEYINVOICEID \"" + std::to_string(invoiceID) + "\"\n" + FormWindow +
                                 "select ?SHEET1 3\n" + steps + "close\n");
  }
  ULONG invoiceID = 0;
};

TEST_F(ShipToFill, AJobsAddressKeepsTheInvoicesSecondLine) {
  addJob("3001", "Oak Street Clinic", SmithElectric);
  changeJob("3001", [](JCHEADERRecord& j) {
    j.Address = "400 Oak St";
    j.Address2 = "Building B";
    j.City = "Austin";
    j.State = "TX";
    j.Zip = "78702";
  });
  Run r = runShippingTo(SmithElectric, "Job", R"script(
type ?ARIB:SHIPTOADDRESS2 "Gate 4"
type ?ARIB:SHIPTOJOB "3001"
expect field ?ARIB:SHIPTONAME "Oak Street Clinic"
expect field ?ARIB:SHIPTOADDRESS1 "400 Oak St"
expect field ?ARIB:SHIPTOADDRESS2 "Gate 4"
expect field ?ARIB:SHIPTOCITY "Austin"
expect field ?ARIB:SHIPTOZIP "78702"
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// Choosing "Job" in the drop list shows the job source, starts a blank
// address and takes the invoice's own job, whose address fills it.
TEST_F(ShipToFill, ChoosingJobTakesTheInvoicesJobAndItsAddress) {
  addJob("3002", "Elm Street Offices", SmithElectric);
  changeJob("3002", [](JCHEADERRecord& j) {
    j.Address = "12 Elm St";
    j.City = "Austin";
    j.State = "TX";
    j.Zip = "78701";
  });
  invoiceID = addInvoice(SmithElectric, "");
  changeInvoice(invoiceID, [](ARINVBRecord& inv) {
    inv.JobID = "3002";
    inv.SHIPTOTYPE = "None";
    inv.ShipToName = "Left over";
  });
  Run r = run(ChangeRecord, "fetch ARINVB KEYINVOICEID \"" + std::to_string(invoiceID) + "\"\n" + FormWindow +
                                R"script(select ?SHEET1 3
expect hidden ?ARIB:SHIPTOJOB
select ?ARIB:SHIPTOTYPE 2
expect visible ?ARIB:SHIPTOJOB
expect hidden ?ARIB:SHIPTOVENDOR
expect field ?ARIB:SHIPTOJOB "3002"
expect field ?ARIB:SHIPTONAME "Elm Street Offices"
expect field ?ARIB:SHIPTOADDRESS1 "12 Elm St"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(ShipToFill, ACustomersLongAddressIsCutToTheInvoicesField) {
  std::string name(50, 'N');
  std::string address = "1234 Extraordinarily Long Industrial Parkway North";
  ASSERT_EQ(address.size(), 50u);
  changeCustomer(SmithElectric, [&](ARCUSTRecord& c) {
    c.CustomerName = name;
    c.Address = address;
  });
  Run r = runShippingTo(SmithElectric, "Customer",
                        "type ?ARIB:SHIPTOCUSTOMER \"101\"\n"
                        "expect field ?ARIB:SHIPTONAME \"" + name + "\"\n"
                        "expect field ?ARIB:SHIPTOADDRESS1 \"" + address.substr(0, 30) + "\"\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The demo's San Antonio customer is taxed by TX-BEXA; its yard has no tax
// code of its own.
TEST_F(ShipToFill, AShipToAddressWithoutTaxCodeBlanksTheCodeAndTheTax) {
  OPEN(ARSHIPTO);
  CLEAR(ARSHIPTO);
  ASSERT_TRUE(ReserveAutoNumber(ARSHIPTO)) << ERROR();
  ARS.CUSTOMERID = SanAntonioCustomer;
  ARS.Name = "AAA Yard Without Tax";
  ARS.Address1 = "1 Yard Rd";
  ARS.City = "Castroville";
  ARS.State = "TX";
  ADD(ARSHIPTO);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // The list shows the customer's addresses in the order they were made:
  // the yard comes last.
  CLEAR(ARSHIPTO);
  ARS.CUSTOMERID = SanAntonioCustomer;
  ScanResult addresses = ScanMatching(ARS.KEYCUSTOMERID, 1, [] {});
  ASSERT_FALSE(addresses.failed());
  CLOSE(ARSHIPTO);
  Run r = runShippingTo(SanAntonioCustomer, "Customer", pastedLine("100.00", 1) + R"script(select ?SHEET1 3
expect field ?ARIB:TAXCODE "TX-BEXA"
expect field ?TOTALTAX "8.00"
press ?ALTERNATE
window "Select an Alternate Ship-to Address"
select ?BROWSE:1 )script" + std::to_string(addresses.visited) + R"script(
press ?SELECT:2
expect field ?ARIB:SHIPTONAME "AAA Yard Without Tax"
expect field ?ARIB:TAXCODE ""
expect field ?TOTALTAX "0.00"
expect field ?NETINVOICEAMOUNT "100.00"
)script",
                        "TX-BEXA");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv::invoicefields
