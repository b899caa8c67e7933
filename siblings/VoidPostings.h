// The posting engine's void postings (POSTTYPE 12 invoices, 16 receipts),
// run by POSTINGCONTROL inside its one transaction, as its invoice and
// receipt postings are (PostingEngine.h).
//
// An invoice void: each posted invoice whose ID is in TAGQUE gets a posted
// reversing invoice under a new ID, its amounts, taxes and lines with the
// sign turned (VoidAmounts.h), GLTRANSDESC as its description and "Voids
// InvoiceID: " with the original's ID as its note, dated today, in the
// session's fiscal period and under one posting number for the run. The two
// name each other in Voided and both are settled in full. Every customer's
// CurrentBalance becomes what CalcARValues works out. When DECIMALVARIABLE
// names an invoice batch (ARBATCH), an unposted copy of each voided invoice
// and its lines goes into that batch under new numbers, its links to the
// posted invoice (tax transaction, paid date and check) cleared, for the
// clerk to correct and post again.
//
// A receipt void: each posted receipt whose number is in TAGQUE gets a
// posted reversing receipt under a new number, its amounts with the sign
// turned, GLTRANSDESC as its description and "Voids Receipt#: " with the
// original's number as its note; the two name each other in VoidID. Each
// invoice the receipt paid is reopened by what the receipt paid it and the
// link goes. Customers' balances and last payments are worked out again.
// When DECIMALVARIABLE names a receipt batch (ARBATCHR) an unposted copy
// of each voided receipt, without its links, goes into it.
//
// A document that is not posted, that takes part in a void already, or an
// invoice that payments were applied to, stops the run, as does a copy
// asked for in a batch that does not exist: nothing is written then.
// BADTYPE ("!" when an original lies in a period no longer open) changes
// nothing here: the reversal is posted into the session's open period.
// The void of an invoice of a job takes what it billed off the job's billed
// to date (JobInvoicePostings.h).
#pragma once

#include <set>
#include <string>
#include <span>
#include <vector>

#include "platform/data/File.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "siblings/JobInvoicePostings.h"

namespace kv {

class InvoiceVoidRun {
public:
  void run();
  long documents() const { return static_cast<long>(amounts_.size()); }
  Decimal total() const;
  LONG number() const { return number_; }
  // The files the run writes or reads, for its transaction.
  static std::span<File* const> files();

private:
  void voidInvoice(ULONG id);
  void copyIntoBatch(ULONG id);

  USHORT batch_ = 0;
  LONG number_ = 0;
  std::string periodLabel_;  // of the period the reversals post into, "03/26"
  ULONG highestID_ = 0;
  ULONG nextSequence_ = 0;
  std::vector<Decimal> amounts_;
  JobInvoicePostings jobs_;
  std::set<ULONG> customers_;
};

class ReceiptVoidRun {
public:
  void run();
  long documents() const { return static_cast<long>(amounts_.size()); }
  Decimal total() const;
  static std::span<File* const> files();

private:
  void voidReceipt(ULONG number);
  void reopenPaidInvoices(ULONG number);
  void copyIntoBatch();

  USHORT batch_ = 0;
  std::string periodLabel_;  // of the period the reversals post into, "03/26"
  std::vector<Decimal> amounts_;
  std::set<ULONG> customers_;
};

}  // namespace kv
