// A company of its own for the tests of the customer list, its search and
// the deactivation of customers: customers, users and the documents that
// refer to customers, written straight into the company's files.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UpdateARCustTestSupport.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPT.h"

namespace kv::testing {

struct ListedCustomer {
  ULONG number;
  const char* name;
  BYTE active;
  const char* address = "";
};

class CustomerListTest : public CustomerFormTest {
protected:
  // The customers, the set-up record (change notes as given) and the users
  // ADM (may change customers) and RDO (may not).
  void seedList(const std::vector<ListedCustomer>& customers, BYTE changeNotes = 2) {
    seed({}, changeNotes);
    use(ARCUST);
    for (const ListedCustomer& c : customers) {
      CLEAR(ARCUST);
      ARC.CustomerID = c.number;
      ARC.CustomerName = c.name;
      ARC.Address = c.address;
      ARC.Type = "O";
      ARC.Active = c.active;
      add(ARCUST);
    }
    CLOSE(ARCUST);
    use(USERFILE);
    for (auto [record, id, rights] : {std::tuple{1, "ADM", 1}, {2, "RDO", 0}}) {
      CLEAR(USERFILE);
      USR.RECORDID = record;
      USR.USERID = id;
      USR.CustomerRights = static_cast<BYTE>(rights);
      USR.EMAILSERVERTYPE = "None";
      add(USERFILE);
    }
    CLOSE(USERFILE);
    CloseIdleConnections();
  }

public:
  // Opens the file in the test's folder, creating it when missing.
  static void useFile(File& file) { use(file); }

  // A posted invoice of the customer; `status` "O" open, "P" paid.
  void postedInvoice(ULONG id, ULONG customer, const char* status, LONG invoiceDate = 0, LONG paidDate = 0,
                     const char* job = "") {
    use(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = customer;
    ARI.InvoiceNo = std::to_string(id);
    ARI.PayStatusFlag = status;
    ARI.InvoiceDate = invoiceDate;
    ARI.PaidDate = paidDate;
    ARI.JobID = job;
    ARI.Amount = *Decimal::parse("500.00");
    add(ARINV);
    CLOSE(ARINV);
    CloseIdleConnections();
  }

  void postedReceipt(ULONG number, ULONG customer, const char* amount, BYTE misc = 0, LONG date = 0) {
    use(ARRCPT);
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = number;
    ARR.CustomerID = customer;
    ARR.MiscReceipt = misc;
    ARR.ReceiptDate = date;
    ARR.Amount = *Decimal::parse(amount);
    add(ARRCPT);
    CLOSE(ARRCPT);
    CloseIdleConnections();
  }

protected:
  // The list's remembered check boxes, as "\Korvane.ini" holds them.
  void listSetting(const std::string& entry) {
    std::ofstream(root / "settings" / "Korvane.ini") << "[Blenmar Korvane]\nARCustomers=" << entry << "\n";
  }

  std::string settingsText() { return text(root / "settings" / "Korvane.ini"); }
  // What the last run showed the user, as its trace holds it.
  std::string readTrace() { return text(root / "trace.jsonl"); }

  static std::string text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

}  // namespace kv::testing
