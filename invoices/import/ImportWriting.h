// Writing an import run's rows as unposted invoices of one batch: new
// invoices, or lines added to an invoice already in the batch when the
// source groups them, their taxes spread over their taxable lines, numbers
// from the company's counter for invoices that came without one. All of it
// in one transaction or nothing: a write that fails undoes every write of
// the run and names the row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "invoices/import/ImportRun.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct ImportCreditEntry {
  ULONG customerID = 0;
  std::string name;
  Decimal limit, balance, imported;
  int invoices = 0;
};

struct ImportWriteResult {
  bool written = false;
  std::string failure;           // why nothing was written
  std::vector<ULONG> invoiceIDs; // the invoices the run made, in order
  std::vector<ImportCreditEntry> credit;
};

// The files the writing opens and works in. The digest of what the run
// read is kept in the same transaction (a source row of its own kind), so
// that an import of the same contents again is known.
ImportWriteResult WriteImportedInvoices(ImportRun& run, USHORT batchID);

// An import of the same contents that a run kept: when, by whom and from
// which file (the file it was read from then).
struct EarlierImport {
  LONG date = 0;
  std::string user, file;
};
// Nothing when no run imported these contents; `failure` set when the
// source file could not be read.
std::optional<EarlierImport> EarlierImportOf(const std::string& digest, std::string& failure);

// The warning of a customer the import takes over its credit limit, with
// its caption; empty when the customer stays within it.
std::string ImportCreditWarning(const ImportCreditEntry& entry, std::string& caption);

// The invoice line filled from its inventory item. `customCode` is the
// line's code under the source's custom creation option ("" otherwise): it
// is added to an item ID that the item file does not mark "X".
struct ImportLookups;
struct ARDETBRecord;
struct ARINVBRecord;
void FillLineFromItem(ARDETBRecord& line, const ARINVBRecord& invoice, ImportLookups& lookups,
                      const std::string& customCode = "");

}  // namespace kv
