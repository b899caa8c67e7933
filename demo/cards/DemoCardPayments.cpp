// The demo company's day of card payments at the counter: the two card
// receipts of the deposit batches, 7404 (60.00 swiped on a VISA ending
// 4242) and 7408 (35.00 keyed on a Mastercard ending 5454), each with the
// authorisation the card form leaves: credit sales approved yesterday by
// the processor, taken by ADM, the card number kept as "****" and its last
// four digits and the expiry not kept. Posting the batches takes them over
// to the posted authorisations; "Cards" / "Close Card Batch" closes the
// processor's batch of the day.
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoCardPaymentsInternal {

struct DemoAuthorisation {
  ULONG receipt;
  const char* brand;
  const char* card;
  const char* amount;
  const char* reference;
  const char* authCode;
  const char* entry;
  LONG time;  // hundredths of a second after midnight, plus 1
};

constexpr LONG at(int hours, int minutes) { return (hours * 3600 + minutes * 60) * 100 + 1; }

const DemoAuthorisation authorisations[] = {
    {7404, "VISA", "****4242", "60.00", "0318A7404", "A71204", "Swiped", at(9, 12)},
    {7408, "M/C", "****5454", "35.00", "0318A7408", "M20931", "Keyed", at(14, 47)},
};

bool told(DemoContext& demo) {
  if (ERRORCODE() == 0) return true;
  demo.out << "  card payments: " << NAME(CSAUTHB) << ": " << ERROR() << '\n';
  return false;
}

// The authorisations a former run left for these receipts go first.
bool removeFormer(ULONG receipt, DemoContext& demo) {
  CLEAR(CSAUTHB);
  CSAB.RECEIPTID = receipt;
  DeleteMatching(CSAB.KEYRECEIPTID, 1);
  return told(demo);
}

// Each is numbered after its receipt, clear of the authorisations numbered
// from 1, so that running the demo again gives the same rows.
bool addAuthorisation(const DemoAuthorisation& a, DemoContext& demo) {
  CLEAR(CSAUTHB);
  CSAB.RECORDID = a.receipt;
  CSAB.CREDITCARDSYSTEM = 1;
  CSAB.RECEIPTID = a.receipt;
  CSAB.TRANTYPE = "Credit";
  CSAB.TRANCODE = "Sale";
  CSAB.CARDTYPE = a.brand;
  CSAB.CARDNO = a.card;
  CSAB.AMOUNT = *Decimal::parse(a.amount);
  CSAB.REFNO = a.reference;
  CSAB.AUTHCODE = a.authCode;
  CSAB.AVSRESULT = "Y";
  CSAB.CVVRESULT = "M";
  CSAB.MEMO = "Approved";
  CSAB.Date = TODAY() - 1;
  CSAB.Time = a.time;
  CSAB.TRANSACTIONID = std::to_string(a.receipt);
  CSAB.CASHIER = "ADM";
  CSAB.ACCOUNTENTRYMETHOD = a.entry;
  return AddDemoRecord(CSAUTHB, demo);
}

bool makeCardPayments(DemoContext& demo) {
  OPEN(CSAUTHB);
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(CSAUTHB);
    if (ERRORCODE() == 0) OPEN(CSAUTHB);
  }
  bool made = told(demo);
  for (const DemoAuthorisation& a : authorisations) {
    if (!made) break;
    made = removeFormer(a.receipt, demo) && addAuthorisation(a, demo);
  }
  if (IsOpen(CSAUTHB)) CLOSE(CSAUTHB);
  if (made) demo.out << "  card authorisations of receipts 7404 and 7408 in ADM's batches 60 and 61\n";
  return made;
}

}  // namespace DemoCardPaymentsInternal

const DemoStep cardPaymentsStep{442, "card authorisations of the counter's card payments",
                                DemoCardPaymentsInternal::makeCardPayments};

}  // namespace kv
