// The posting engine of ZUNMISC, as far as this library relies on it.
//
// POSTINGCONTROL posts the batches whose IDs are in TAGQUE, of the kind
// POSTTYPE names, and answers POSTTYPE 99 when they are posted. Of the
// invoice kind (2): every unposted invoice of a tagged
// batch is copied into its posted twin (ARINVB to ARINV, ARDETB to
// ARDETAIL, its ARINVC rows marked posted, its retention shares ARRETRECB
// to ARRETREC, its card authorisations CSAUTHB to CSAUTH under the posted
// invoice ID), stamped Posted 1 with one
// posting number for the run, the fiscal period CurrentFiscalPeriod and the
// pay status "O"; the goods of its stock lines are sold (PostedStock.h:
// out of on hand, and out of committed with the serial units the lines
// held unless the lines stay unposted in a repeating batch); each customer's CurrentBalance becomes what CalcARValues
// works out; the unposted rows go, except those of a repeating batch, which
// stay to be rolled to their next dates (their posted copies then take new
// invoice IDs, so that the batch can be posted again). An invoice keeps its
// ID when it is posted unless a posted invoice already has it. All of it is
// one transaction: any failure is told, undoes everything and leaves
// POSTTYPE as it was. Ledger entries are not made here. An invoice of a
// job raises the job's billed to date, and a draw's invoice stays named by
// its draw history snapshot (JobInvoicePostings.h).
//
// The receipt kind (3) posts every receipt of a tagged receipt batch in
// the same one-transaction way: ARRCPTB to ARRCPT (Posted 1, fiscal period
// CurrentFiscalPeriod), its card authorisations CSAUTHB to CSAUTH, its
// links ARINVREB to ARINVREC, each link posted
// onto its invoice with the write-off or increase its receipt marked there
// (PostReceiptLink: a write-off is discount taken on the link, the invoice
// and the receipt; an increase raises the invoice's amount and is applied
// on the link), the invoice's in-process marks cleared when it was held by
// that receipt and its pay status set by PayStatusOf ("P" with the
// receipt's date and check when nothing is left open); the batch's
// DATELASTPOSTING becomes today, each customer's CurrentBalance,
// AmountLastPayment and DateLastPayment what CalcARValues works out, and
// the unposted rows go. No ledger entry is made for a write-off or an
// increase.
//
// The void kinds (12 invoices, 16 receipts) are VoidPostings.h's, the
// register kind (17, the cash registers' sales) RegisterPostings.h's.
//
// Every kind posts into the session's fiscal period CurrentFiscalPeriod
// (set at sign-on to the ledger's period holding that day): when it is 0,
// not among the ledger's periods (GLFISCAL), or locked or closed, nothing
// is posted, and the reason is told as a failure of the run
// (WriteFailures.h), POSTTYPE left as it was.
//
// PREPOSTBACKUP copies the company's data, as it stands, to the database
// file "PrePost.db" in the data folder (DatabaseBackup.h) and tells a
// failure.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

void POSTINGCONTROL();

// A caller's work that belongs to an invoice posting (the roll of the
// repeating batches' dates): it runs inside the posting's transaction once
// the batches are posted, so that it is kept only with the posting and the
// posting only with it. False, with what failed, undoes the whole posting.
using PostingStep = std::function<bool(std::string& failure)>;

// POSTINGCONTROL with `step` as the last work of an invoice posting.
void POSTINGCONTROL(const PostingStep& step);
void PREPOSTBACKUP();

// The posting number that this thread's last completed posting stamped
// (0 before any).
LONG LastPostingNumber();

// What this thread's last call of POSTINGCONTROL came to, for the list that
// called it to tell the user. Posted: how many documents it posted (the
// invoices, or the receipts) and the total of their amounts as the lists
// add them up (ARIB:AMOUNT, ARRB:AMOUNT). Not posted: why, as its message
// said it, without the closing "Nothing was posted."; blank when it was
// asked for no kind of posting it knows.
struct PostingOutcome {
  bool posted = false;
  long documents = 0;
  Decimal total;
  std::string refusal;
};
PostingOutcome LastPostingOutcome();

}  // namespace kv
