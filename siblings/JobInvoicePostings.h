// What posting an invoice of a job does on the job-cost side, as the
// job-cost library does it, inside the posting engine's one transaction
// (PostingEngine.h): the job's billed to date (JCH:Billed) goes up by what
// the invoice bills (JobBilledByInvoice: its amount before taxes, with them
// when the job counts its taxes as billed, nothing for a retention
// billing), and a void of a posted invoice of a job takes it down again. A
// draw's invoice posted stays named by the draw history snapshot that named
// it while it waited in its batch: the snapshot then names the posted
// invoice. A job no longer on file is passed over.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// What the job-cost side needs of one invoice posted or voided.
struct JobInvoice {
  std::string jobID;
  BYTE type = 0;
  Decimal amount;
  Decimal taxes[5];
  BYTE draw = 0;          // 1: made from a contractor draw
  ULONG unpostedID = 0;   // its ID while in its batch
  ULONG postedID = 0;     // its ID once posted
};

class JobInvoicePostings {
public:
  void posted(const JobInvoice& invoice);
  void voided(const JobInvoice& invoice);
  // Writes what the run gathered, each job once (JCHEADER and JCBILLHD
  // open in the posting's transaction); a failed step stops the run.
  void write();

private:
  struct Billing {
    JobInvoice invoice;
    int sign = 1;
  };
  std::map<std::string, std::vector<Billing>> jobs_;
};

}  // namespace kv
