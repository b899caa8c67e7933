// The statement of one customer in the work files: its lines in ARSPINV
// and, when it has an invoice or receipt to show, its row in ARSPCUST,
// every row stamped with the user of the run. The files ARINV, ARINVREC,
// ARRCPT, ARSPCUST, ARSPINV, CONTACT and LIMLIST are open; the run's
// transaction holds the work files (and, when clearing, the posted ones).
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/AddBatch.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/runtime/Types.h"
#include "receivables/AgingRule.h"
#include "receivables/StatementAmounts.h"

namespace kv {

// The links of receipts to invoices, read once for a run over many
// customers, so that no invoice or receipt needs a read of its own. Whether
// a link's receipt is posted the customer's own receipts tell, read for its
// statement anyway; a receipt of another customer is read by its number.
// Each link is kept once, in record order, with two lists of (number,
// place) sorted by invoice and by receipt: a run over 300,000 links holds
// no list of its own for each invoice and each receipt.
class StatementLinks {
public:
  // The links of an invoice, or of a receipt, in record order.
  template <class Visit>
  void forInvoice(ULONG invoiceId, Visit visit) const {
    forEach(byInvoice_, invoiceId, visit);
  }
  template <class Visit>
  void forReceipt(ULONG receiptNumber, Visit visit) const {
    forEach(byReceipt_, receiptNumber, visit);
  }

private:
  friend bool ReadStatementLinks(StatementLinks& links);
  using Index = std::vector<std::pair<ULONG, std::uint32_t>>;
  template <class Visit>
  void forEach(const Index& index, ULONG number, Visit& visit) const {
    auto at = std::lower_bound(index.begin(), index.end(), std::pair<ULONG, std::uint32_t>{number, 0});
    for (; at != index.end() && at->first == number; ++at) visit(links_[at->second]);
  }
  std::vector<ARINVRECRecord> links_;
  Index byInvoice_, byReceipt_;
};
// Reads them (ARINVREC open), the fields a statement uses of each; false,
// the user told, when the file could not be read.
bool ReadStatementLinks(StatementLinks& links);

struct StatementRunSettings {
  ARLIMITSRecord format{};
  StatementLimits limits;
  AgingCaptions captions;
  LONG agingDay = 0;          // the statement date, or today without one
  std::string user;
  bool emailRun = false;
  std::set<std::string> jobList;  // the format's job list, when it selects jobs by list
  const StatementLinks* links = nullptr;  // read beforehand, or each invoice's and receipt's read when needed
};

class StatementBuilder {
public:
  explicit StatementBuilder(const StatementRunSettings& settings);

  // Builds the statement of the customer in the ARCUST buffer. False when
  // a row could not be read or written; the user has been told which and
  // why, and the run must not be kept.
  bool build();
  // Writes the lines and customers' rows that build() left waiting for
  // their batches: after the last customer, before the run commits. False,
  // the user told, when they could not be written; none of that batch is
  // then stored.
  bool finish();

  // The invoices and receipts that process "C" found settled; the caller
  // marks them.
  const std::vector<ULONG>& settledInvoices() const { return settledInvoices_; }
  const std::vector<ULONG>& settledReceipts() const { return settledReceipts_; }

private:
  struct Totals;
  // A section's heading row ("IH", "RH"), numbered where the section starts
  // and written with the section's first line, so that a section without
  // lines leaves no rows behind to remove.
  struct Heading {
    const char* type = "";
    ULONG id = 0;
    bool written = false;
  };
  bool clearing() const;
  bool jobSelected(std::string_view job) const;
  bool fullStatementWanted(bool& wanted);
  // Reads the customer's receipts, in the order their lines take.
  bool readReceipts();
  // Whether a receipt is posted: from the customer's receipts, or read.
  bool receiptPosted(ULONG number, bool& posted);
  // The applications of posted receipts to an invoice.
  bool postedApplications(ULONG invoiceId, Applications& posted);
  bool invoicePass(Totals& totals);
  bool receiptPass(Totals& totals);
  // Clears the line buffer (as CLEAR does, by copying a cleared line) and
  // answers it.
  ARSPINVRecord& clearLine();
  bool writeLine(std::string_view type);
  bool writeLine(std::string_view type, ULONG id);
  bool tellLineFailure();
  bool writeHeading(Heading& heading);
  bool writeTotalLine(const char* type, ULONG id);
  bool writeCustomer(const Totals& totals);

  const StatementRunSettings& s_;
  // The fields the scans of a customer's invoices and receipts read.
  const FieldsRead invoiceFields_, receiptFields_;
  ARSPINVRecord blankLine_{};
  // The lines are many, and so are the customers' rows of a large run:
  // they are added in batches of rows.
  AddBatch lines_;
  AddBatch customers_;
  // The customer's documents of the pass under way, kept from customer to
  // customer so that their room is not sought again for each.
  std::vector<ARINVRecord> invoices_;
  std::vector<ARRCPTRecord> receipts_;
  std::vector<std::pair<ULONG, bool>> receiptsPosted_;  // the customer's receipts by number
  ULONG nextRecord_ = 0;
  Heading invoiceHeading_, receiptHeading_;
  int customersQueued_ = 0;
  std::vector<ULONG> settledInvoices_, settledReceipts_;
};

}  // namespace kv
