// A copy of the demo company with the customers, jobs, accounts and lines
// that the trade invoice form's customer, job, header, ship-to and totals
// fields are tried on, and the form run on it by script as `korvane run
// UpdateARInv --today 2026-01-15` runs it, with what the user was shown.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Types.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/TraceRecord.h"

namespace kv::invoicefields {

// Customers added to the demo company (1 to 36 are the demo's own; demo
// customer 9 is in San Antonio, with the tax code TX-BEXA of 8.00 %).
constexpr ULONG SmithElectric = 101;     // active
constexpr ULONG SmithersPlumbing = 102;  // active, its name in capitals
constexpr ULONG SmithsonTile = 103;      // inactive
constexpr ULONG ExemptChurch = 104;      // tax exempt
constexpr ULONG FailedSearchNumber = 65532;  // a real customer with the number of a failed name search
constexpr ULONG SanAntonioCustomer = 9;

// The first step of every script: the form's window is the active one.
inline constexpr const char* FormWindow = "window \"Trade Invoice\"\n";

class InvoiceFieldsTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  struct Run {
    ProcedureRunResult result;
    std::vector<TraceRecord> shown;
    // The texts of the message boxes shown, in order.
    std::vector<std::string> messages() const;
    // The titles of the windows opened, in order.
    std::vector<std::string> windows() const;
  };
  // UpdateARInv with the request and the script; the batch of the invoice
  // is fetched first.
  Run run(int request, const std::string& script);
  // Another procedure the same way.
  Run run(const char* procedure, int request, const std::string& script);

  // ---- the company ----
  // A customer of the test's own, active unless told.
  void addCustomer(ULONG id, const std::string& name, BYTE active = 1);
  // Changes a stored customer.
  void changeCustomer(ULONG id, const std::function<void(ARCUSTRecord&)>& change);
  // A job of the test's own; `customer` 0 for none.
  void addJob(const std::string& id, const std::string& name, ULONG customer);
  void changeJob(const std::string& id, const std::function<void(JCHEADERRecord&)>& change);
  // A line of a stored invoice.
  void addLine(ULONG invoiceID, const std::string& amount, BYTE taxable);
  // The script steps that paste a line into the invoice on the form, as a
  // user pastes it from a spreadsheet: the only way a new invoice gets
  // lines, since its number is above every line's invoice ID.
  static std::string pastedLine(const std::string& amount, BYTE taxable);
  // The invoice ID the form's next add takes: one above the highest of
  // every unposted invoice and line.
  ULONG nextInvoiceID();
  // A stored invoice of batch 1, to be changed (request 2).
  ULONG addInvoice(ULONG customer, const std::string& jobID);
  void changeInvoice(ULONG invoiceID, const std::function<void(ARINVBRecord&)>& change);
  // The company's job-number length (JOBIDLEN).
  void jobNumberLength(int digits);

  // ---- what was stored ----
  ARINVBRecord invoice(ULONG invoiceID);
  JCHEADERRecord job(const std::string& id);
  std::vector<ARDETBRecord> lines(ULONG invoiceID);

  std::string folder;
  int savedJobIdLength = 0;

private:
  void seed();
};

}  // namespace kv::invoicefields
