// The two void runs of the voiding window: "Post Tagged Invoices" and "Post
// Tagged Receipts". A run checks the user and the list, takes the
// company's posting task (refused while another user of the company holds
// one), asks the voiding options, marks a tagged document posted in a period
// no longer open (BADTYPE), and hands the tagged documents to the posting
// engine with POSTTYPE 12 or 16 (VoidPostings.h). The task is given back on
// every way out once taken.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

enum class VoidKind { Invoices, Receipts };

// The windows a run opens; the voiding window passes the real ones.
struct VoidRunWindows {
  // The "Voiding Options" window: fills VoidProceed, GLTRANSDESC,
  // ARBATCHID and PLACECOPYINBATCH.
  std::function<void()> askOptions;
  // The invoice batch list or the receipts list, opened after a posting
  // that placed copies in a batch.
  std::function<void()> openBatchList;
  // The sales-tax service's void of the posted invoice in the ARINV buffer.
  std::function<void()> voidTaxDocument;
};

// The real windows of `kind`.
VoidRunWindows StandardVoidRunWindows(VoidKind kind);

// Runs the void of `tagged` (invoice IDs or receipt numbers, in list order)
// out of a list of `listed` rows. True when the posting engine posted: the
// caller then takes the tagged rows out of its list.
bool RunVoid(VoidKind kind, std::size_t listed, const std::vector<ULONG>& tagged, const VoidRunWindows& windows);

// "!" when a document of `ids` was posted in a fiscal period that is no
// longer open ("L" locked or "C" closed; the ledger leaves an open period's
// status blank or "O"), else blank. A period the ledger does not keep marks
// nothing.
std::string ClosedPeriodMark(VoidKind kind, const std::vector<ULONG>& ids);

}  // namespace kv
