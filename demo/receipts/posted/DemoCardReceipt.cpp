// The demo company's card receipt, so that a customer's cash receipt with
// its card details can be printed from the receipts list: ADM's batch 58
// "Counter - cards" holds receipt 7106 of customer 8, 103.50 paid by VISA
// with a card fee of 3.50, not yet applied to an invoice, and its card
// authorisation (the card number kept masked, ending 4242). The merchant
// number the receipt prints is the company's.
#include "demo/Demo.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoCardReceiptInternal {

constexpr USHORT batch = 58;
constexpr ULONG receipt = 7106;
constexpr ULONG customer = 8;

Decimal money(const char* text) { return *Decimal::parse(text); }

bool told(File& file, DemoContext& demo) {
  if (ERRORCODE() == 0) return true;
  demo.out << "  card receipt: " << NAME(file) << ": " << ERROR() << '\n';
  return false;
}

bool openMade(File& file, DemoContext& demo) {
  OPEN(file);
  if (ERRORCODE() == 0) return true;
  CREATE(file);
  OPEN(file);
  return told(file, demo);
}

bool addBatch(DemoContext& demo) {
  CLEAR(ARBATCHR);
  ARBR.BATCHID = batch;
  ARBR.UserID = "ADM";
  ARBR.Description = "Counter - cards";
  ARBR.DefaultAccount = "1000-00";
  ARBR.REINSERT = 1;
  return AddDemoRecord(ARBATCHR, demo);
}

bool addReceipt(DemoContext& demo) {
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = receipt;
  ARRB.BATCHID = batch;
  ARRB.CUSTOMERID = customer;
  ARRB.CHECKNUMBER = "Card";
  ARRB.AMOUNT = money("103.50");
  ARRB.CREDITCARDFEE = money("3.50");
  ARRB.RECEIPTDATE = TODAY() - 1;
  ARRB.Description = "Paid at the counter";
  ARRB.DepositRef = "DEP-58";
  ARRB.GLACCOUNT = "1000-00";
  ARRB.ARAccount = "1200-00";
  return AddDemoRecord(ARRCPTB, demo);
}

// The receipt's authorisation replaces the one a former run left; it is
// numbered after its receipt, clear of the authorisations numbered from 1.
bool addAuthorisation(DemoContext& demo) {
  CLEAR(CSAUTHB);
  CSAB.RECEIPTID = receipt;
  GET(CSAUTHB, CSAUTHBRecord::KEYRECEIPTID);
  if (ERRORCODE() == 0) DELETE(CSAUTHB);
  CLEAR(CSAUTHB);
  CSAB.RECORDID = receipt;
  CSAB.RECEIPTID = receipt;
  CSAB.CARDTYPE = "VISA";
  CSAB.CARDNO = "xxxxxxxxxxxx4242";
  CSAB.AMOUNT = money("103.50");
  CSAB.AUTHCODE = "084521";
  CSAB.TRANSACTIONID = "7106";
  CSAB.ACCOUNTENTRYMETHOD = "Keyed";
  CSAB.Date = TODAY() - 1;
  CSAB.Time = 10 * 360000 + 42 * 6000 + 1;
  return AddDemoRecord(CSAUTHB, demo);
}

bool setMerchantNumber(DemoContext& demo) {
  if (ReadCompanySetUpRecord() == SetUpRecord::Read) {
    SYS.MERCHANTNO = "4410-2210-0077";
    PUT(SYSTEMS);
  }
  return told(SYSTEMS, demo);
}

bool makeCardReceipt(DemoContext& demo) {
  File* files[] = {&ARBATCHR, &ARRCPTB, &CSAUTHB, &SYSTEMS};
  bool opened = true;
  for (File* f : files) opened = openMade(*f, demo) && opened;
  bool made = opened && addBatch(demo) && addReceipt(demo) && addAuthorisation(demo) && setMerchantNumber(demo);
  for (File* f : files) {
    if (IsOpen(*f)) CLOSE(*f);
  }
  if (made) demo.out << "  card receipt 7106 of customer 8 in ADM's batch 58, with its authorisation\n";
  return made;
}

}  // namespace DemoCardReceiptInternal

const DemoStep cardReceiptStep{435, "card receipt for the cash receipt", DemoCardReceiptInternal::makeCardReceipt};

}  // namespace kv
