// Deleting unposted invoices with what they drew on given back, so that
// they can be generated or billed again: the quantities their relieving
// lines committed, the serial-numbered units their lines hold, the draw
// figures of the job's phases, its application number and draw history
// (draw billings), the job costs and timesheet lines they billed
// (automatic job and time billings), the billed-to-date figures of the
// job's phases and the subcontract vouchers made with them (unit-price
// billings), the retention they reconcile (retention billings), the order
// lines, bundles and billed status of the sales order they came from, the
// loan rows they billed, their commissions, notes, attachments and lines,
// all in one transaction with the invoices themselves, so that restored
// sources never stand beside an invoice that is still there.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Types.h"

namespace kv {

// What a deleted draw billing does to the phases' current figures: Reset
// puts back those the billing started from, Keep leaves the current ones
// (another draw has been started on the job since).
enum class DrawFigures { Reset, Keep };

// Deletes the invoices whose IDs are given, as described above, in one
// transaction. False, with nothing changed, when the transaction could not
// begin, a record could not be read or written, or the commit failed;
// `failure` then says what ("<error> Saving INItem"). The stored files of
// the deleted attachments are removed once the deletion is committed.
// `deleted` receives the invoices' headers as they were. Every file the
// deletion writes is opened here when it is not open.
bool DeleteUnpostedInvoices(const std::vector<ULONG>& invoiceIDs, DrawFigures draw, std::vector<ARINVBRecord>& deleted,
                            std::string& failure);

// One invoice; it is left in the ARINVB buffer.
bool DeleteUnpostedInvoice(ULONG invoiceID, std::string& failure, DrawFigures draw = DrawFigures::Reset);

// Removes each unposted invoice that a program left unsaved when it died:
// it has no customer (a saved invoice always has one) and the claim on its
// number that the form entering it took was left behind, held by nobody
// (ReservedNumberLeftBehind); an invoice another station is entering, or
// a header without a customer made otherwise (the recovery of orphaned
// lines), stays. Its lines (the serial units they hold go free), commissions,
// retention shares, notes and attachments go with it, all in one
// transaction; nothing else is given back, as an invoice is committed to
// its sources only by its save. `removed` receives the removed invoices'
// IDs. The placeholders of lines that programs left unsaved go too (the
// claims on their numbers left behind, the lines empty). False, with
// nothing changed and `failure` set, when a read or write failed or the
// transaction could not begin.
bool RemoveAbandonedInvoices(std::vector<ULONG>& removed, std::string& failure);

// Whether any phase of the job has a current billing: another draw has
// been started on it. Nothing when JCPHASE cannot be read.
std::optional<bool> DrawStartedOnJob(std::string_view jobID);

}  // namespace kv
