// The demo company's deposits: the banks of the checking accounts 1010-00
// and 1020-00, and ADM's receipt batches 60 and 61 to deposit into them,
// with checks (numbered so that "1001" lists before "998"), cash, card
// payments that no deposit ticket carries, and miscellaneous receipts. Tag
// both batches in the receipts list and print deposit tickets: one ticket
// for each account.
#include <string>

#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/GLBANK.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoDepositTicketsInternal {

struct DemoBank {
  const char* account;
  const char* name;
  const char* address1;
  const char* address2;
  const char* city;
  const char* state;
  const char* zip;
  const char* accountNumber;
  const char* transit;
};

const DemoBank banks[] = {
    {"1010-00", "First Harbor Bank", "1 Bank Plaza", "", "San Antonio", "TX", "78205", "123456789", "021000021"},
    {"1020-00", "Alamo Savings & Trust", "400 Commerce Street", "Suite 200", "San Antonio", "TX", "78205",
     "5500177", "114000093"},
};

struct DemoDeposit {
  ULONG number;
  USHORT batch;
  ULONG customer;       // 0: a miscellaneous receipt from someone who is not a customer
  const char* payer;
  const char* check;    // "CASH" for cash, "Card" or "Card: " and the masked number for a card
  const char* amount;
  const char* fee;      // a card payment's fee
  const char* account;
  const char* depositRef;
};

const DemoDeposit receipts[] = {
    {7401, 60, 5, "", "1001", "200.00", "0", "1010-00", "DEP-60"},
    {7402, 60, 6, "", "998", "150.00", "0", "1010-00", "DEP-60"},
    {7403, 60, 0, "Snack bar sales", "cash", "75.50", "0", "1010-00", "DEP-60"},
    {7404, 60, 8, "", "Card: *4242", "60.00", "1.80", "1010-00", "DEP-60"},
    {7405, 60, 2, "", "5120", "40.00", "0", "1020-00", "DEP-61"},
    {7406, 61, 0, "Gulf Coast Supply (rebate)", "40990", "125.00", "0", "1020-00", "DEP-61"},
    {7407, 61, 7, "", "CASH", "20.00", "0", "1020-00", "DEP-61"},
    {7408, 61, 6, "", "Card", "35.00", "1.05", "1020-00", "DEP-61"},
};

Decimal money(const char* text) { return *Decimal::parse(text); }

bool makeBanks(DemoContext& demo) {
  if (!RefreshDemoFile(GLBANK, demo)) return false;
  bool made = true;
  for (const DemoBank& b : banks) {
    CLEAR(GLBANK);
    GLBK.ACCOUNT = b.account;
    GLBK.BANKNAME = b.name;
    GLBK.ADDRESS1 = b.address1;
    GLBK.ADDRESS2 = b.address2;
    GLBK.CITY = b.city;
    GLBK.STATE = b.state;
    GLBK.ZIP = b.zip;
    GLBK.BANKACCOUNTNUMBER = b.accountNumber;
    GLBK.TRANSITNUMBER = b.transit;
    if (!(made = AddDemoRecord(GLBANK, demo))) break;
  }
  CLOSE(GLBANK);
  if (made) demo.out << "  the banks of checking accounts 1010-00 and 1020-00\n";
  return made;
}

bool makeBatches(DemoContext& demo) {
  OPEN(ARBATCHR);
  bool made = true;
  for (auto [id, description] : {std::pair<USHORT, const char*>{60, "Deposit - checks and card"},
                                 {61, "Deposit - counter"}}) {
    CLEAR(ARBATCHR);
    ARBR.BATCHID = id;
    ARBR.UserID = "ADM";
    ARBR.Description = description;
    ARBR.DefaultAccount = "1010-00";
    ARBR.REINSERT = 1;
    if (!(made = AddDemoRecord(ARBATCHR, demo))) break;
  }
  CLOSE(ARBATCHR);
  return made;
}

bool makeReceipts(DemoContext& demo) {
  OPEN(ARRCPTB);
  bool made = true;
  for (const DemoDeposit& r : receipts) {
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = r.number;
    ARRB.BATCHID = r.batch;
    ARRB.CUSTOMERID = r.customer;
    ARRB.MISCRECEIPT = r.customer == 0 ? 1 : 0;
    ARRB.MiscSource = r.payer;
    ARRB.CHECKNUMBER = r.check;
    ARRB.AMOUNT = money(r.amount);
    ARRB.CREDITCARDFEE = money(r.fee);
    ARRB.RECEIPTDATE = TODAY() - 1;
    ARRB.DepositRef = r.depositRef;
    ARRB.GLACCOUNT = r.account;
    ARRB.ARAccount = "1200-00";
    if (r.customer == 0) ARRB.CREDITACCOUNT = "4900-00";
    if (!(made = AddDemoRecord(ARRCPTB, demo))) break;
  }
  CLOSE(ARRCPTB);
  return made;
}

bool makeDepositBatches(DemoContext& demo) {
  bool made = makeBatches(demo) && makeReceipts(demo);
  if (made) {
    demo.out << "  receipt batches 60 and 61 of ADM: " << std::size(receipts)
             << " receipts (checks, cash, card payments, miscellaneous) to deposit into 1010-00 and 1020-00\n";
  }
  return made;
}

const DemoStep bankStep{440, "banks of the checking accounts", makeBanks};
const DemoStep depositBatchStep{441, "receipt batches to deposit", makeDepositBatches};

}  // namespace DemoDepositTicketsInternal

}  // namespace kv
