// What the sale screen and the windows it opens hand each other (the
// register's MOD: values): whether the tender window finished the sale or
// put it on account, the suspended sale a recall chose, a drawer movement,
// the sale the drawer summary leaves out, the print message the line form
// left. Each sale screen holds its own set; a window the screen opens
// reaches the set of the innermost sale screen open on its thread, so two
// sale screens (two registers, two threads) never read each other's.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"

namespace kv {

struct SaleHandOver {
  BYTE SaleFinished = 0;          // MOD:SaleFinished: the tender window finished the sale
  BYTE SaleOnAccount = 0;         // MOD:SaleOnAccount: the sale became an invoice
  ULONG RecalledSaleID = 0;       // MOD:RecalledSaleID: the suspended sale chosen, 0 none
  STRING<1> DrawerMode;           // MOD:DrawerMode: "R" pay out, "A" pay in
  BYTE DrawerAdjusted = 0;        // MOD:DrawerAdjusted: the movement was confirmed
  DECIMAL<15, 2> AMOUNT;          // MOD:AMOUNT: the cash moved
  STRING<3> CONFIRMEDBY;          // MOD:CONFIRMEDBY
  STRING<15> DESTINATION;         // MOD:DESTINATION: "Transit", "Cash Vault", "Bank Deposit", "Other"
  STRING<12> DESTINATIONACCOUNT;  // MOD:DESTINATIONACCOUNT
  STRING<30> ACCOUNTDESCRIPTION;  // MOD:ACCOUNTDESCRIPTION
  ULONG CurrentSaleRecordID = 0;  // MOD:CurrentSaleRecordID: the sale the drawer summary leaves out
  STRING<100> PrintMessage;       // MOD:PrintMessage: left by the line form for a text line
  STRING<12> NextCardReference;   // the register's next card transaction reference
  BYTE ReceiptCopies = 1;         // MOD:ReceiptCopies: copies of the register receipt
  BYTE ReceiptPreview = 0;        // MOD:ReceiptPreview: 1 shows the receipt before it prints
  USHORT DrawerIndex = 0;         // MOD:DrawerIndex: the drawer number last tried
  LONG DrawerHandle = 0;          // MOD:DrawerHandle: the drawer found, 0 none
};

// The receipt lines the receipt preview window (DisplayReceipt) shows: one
// list of 20-character lines, one of 40, and the width to show (MOD:
// ReceiptWidth, "40" for the wide list). They belong to the point of sale
// as a whole, one set for the library's life, and start empty.
struct ReceiptLine20Row {
  STRING<20> Q20STRING;
  std::vector<FieldRef> kvFields() { return {fieldRef(Q20STRING)}; }
};
struct ReceiptLine40Row {
  STRING<40> Q40STRING;
  std::vector<FieldRef> kvFields() { return {fieldRef(Q40STRING)}; }
};
struct ReceiptPreviewLines {
  Queue<ReceiptLine20Row> ReceiptLine20Q;
  Queue<ReceiptLine40Row> ReceiptLine40Q;
  STRING<2> ReceiptWidth;
};
ReceiptPreviewLines& ModuleReceiptLines();

// MOD:TestingMessages: one switch for the whole point of sale, off at the
// start, which the register list turns over; while it is on the sale screen
// tells after each line it writes or deletes how many sale lines are on
// file, and offers "Check Line Items".
bool RegisterTestingMessagesOn();
void SetRegisterTestingMessages(bool on);

// The set of the innermost sale screen open on this thread; a set of its
// own (all empty) when no sale screen is open.
SaleHandOver& CurrentSaleHandOver();

// Makes a sale screen's set the current one for as long as it lives.
class SaleHandOverScope {
public:
  explicit SaleHandOverScope(SaleHandOver& values);
  ~SaleHandOverScope();
  SaleHandOverScope(const SaleHandOverScope&) = delete;
  SaleHandOverScope& operator=(const SaleHandOverScope&) = delete;

private:
  SaleHandOver* outer_;
};

}  // namespace kv
