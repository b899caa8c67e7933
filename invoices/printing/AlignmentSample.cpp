/*
 * Writes one made-up invoice into the signed-on user's print rows, so that an alignment print runs
 * from the same kind of rows as a real one. WriteAlignmentSample takes names, addresses and the
 * job from the first customer and job records, adds fixed figures for a trade invoice or a
 * progress billing, and inserts the header. A trade sample then gets its item lines and a text
 * line through writeTradeLines; a progress sample has none. The record buffers are shared globals,
 * so the first records must be read before the header is filled.
 */
#include <string>

#include "invoices/printing/PrintFill.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace AlignmentSampleInternal {

struct SampleLine {
  const char* item;
  const char* description;
  int quantity;
  int unitPrice;
  int amount;
  int tax;
  int total;
};

// The figures agree with the trade header below: 10 x 1000 = 10000 with 5% tax 500, and 2 x 45000
// = 90000 with tax 4500, together 100000 before tax and 5000 tax. A change here needs the same
// change there.
constexpr SampleLine sampleLines[] = {
    {"Item 2", "Dummy Item Number 2", 10, 1000, 10000, 500, 10500},
    {"Item 1", "Dummy Item Number 1", 2, 45000, 90000, 4500, 94500},
};

constexpr const char* sampleText =
    "This is a sample text line. The quick brown fox jumps over the lazy dog. Four score and seven years ago. We "
    "the people of the United States. I have a dream.";

// An empty file clears the buffer, so the sample prints blanks in place of values left from an
// earlier read.
void readFirst(File& file) {
  SET(file);
  NEXT(file);
  if (ERRORCODE() != 0) CLEAR(file);
}

void insertSampleLine() {
  ARDP.UserID = UserID.view();
  ARDP.InvoiceID = 0;
  if (ACCESS::ARDETPRT.TryPrimeAutoInc() != 0) {
    MESSAGE(ERROR() + " Autoincrementing ARDetPrt", "Invoice Printing", Icon::Hand);
    return;
  }
  if (ACCESS::ARDETPRT.TryInsert() != 0) MESSAGE(ERROR() + " Inserting ARDetPrt", "Invoice Printing", Icon::Hand);
}

void writeTradeLines() {
  for (const SampleLine& line : sampleLines) {
    // Starting from an empty record keeps one line's fields out of the next.
    ARDETPRTRecord row{};
    ARDP = row;
    ARDP.ItemID = line.item;
    ARDP.Description = line.description;
    ARDP.Quantity = line.quantity;
    ARDP.UnitName = "Each";
    ARDP.UnitPrice = line.unitPrice;
    ARDP.Amount = line.amount;
    ARDP.Taxable = 1;
    ARDP.TaxAmount = line.tax;
    ARDP.TotalAmount = line.total;
    insertSampleLine();
  }
  ARDETPRTRecord text{};
  ARDP = text;
  ARDP.TextFlag = 1;
  ARDP.Text = sampleText;
  insertSampleLine();
}

}  // namespace AlignmentSampleInternal

void WriteAlignmentSample(bool progress) {
  using namespace AlignmentSampleInternal;
  readFirst(SYSTEMS);
  readFirst(ARCUST);
  readFirst(JCHEADER);
  LONG today = TODAY();
  ARINVPRTRecord header{};
  ARINVPRTRecord& h = header;
  h.UserID = UserID.view();
  h.BatchNo = "1";
  h.Posted = 1;
  h.CustomerID = ARC.CustomerID;
  h.ShipToName = ARC.CustomerName;
  h.ShipToAddress1 = SUB(ARC.Address.view(), 1, 30);
  h.ShipToAddress2 = SUB(ARC.Address2.view(), 1, 30);
  h.ShipToCity = SUB(ARC.City.view(), 1, 20);
  h.ShipToState = ARC.State;
  h.ShipToZip = ARC.Zip;
  h.WorkOrder = progress ? "44444444" : "33333333";
  h.PurchaseOrderID = progress ? "55555555" : "22222222";
  h.Terms = ARC.DueTerms;
  h.EnterDate = today;
  h.InvoiceDate = today;
  h.Type = progress ? 2 : 1;
  h.InvoiceNo = progress ? "99999999" : "88888888";
  h.PayStatusFlag = "O";
  h.DueDate = today + 30;
  h.DueDays = 30;
  h.Description = progress ? "Dummy Progress Billing" : "Dummy Trade Invoice";
  h.SalesRep = "Sample Salesman.";
  std::string cityLine = CLIP(ARC.City.view()) + ", " + CLIP(ARC.State.view()) + "  " + CLIP(ARC.Zip.view());
  h.AddressLine1 = ARC.CustomerName;
  h.AddressLine2 = ARC.Address;
  h.AddressLine3 = ARC.Address2;
  h.AddressLine4 = cityLine;
  if (progress) {
    h.JobID = JCH.JobID;
    h.CostCode = "0000000000";
    h.GLAccount = JCH.IncomeControl;
    h.RetentionRate = 10.0;
    h.Retention = 2000;
    h.Amount = 20000;
    h.PercentBilled = 10.0;
    h.PreTaxAmount = 20000;
    h.JobIDAndName = "Job: " + CLIP(JCH.JobID.view()) + " - " + JCH.JobName.str();
    h.PriorBillings = 30000;
    h.PriorRetention = 3000;
    h.PriorBillingsPercent = 30;
    h.PriorRetentionPercent = 10;
    h.CurrentPercentComplete = 50;
    // 30000 billed before plus 20000 now makes 50000; at 10% retention 2000 is held back from this
    // billing, leaving 18000 net.
    h.CurrentTotalBilling = 50000;
    h.GrossAmountThisInvoice = 20000;
    h.NetBillingAmount = 18000;
  } else {
    h.TaxRate1 = 5.0;
    h.Tax1 = 5000;
    h.DiscountRate = 2.0;
    h.Discount = 2000;
    h.DiscountExpires = today + 10;
    h.Freight = 500;
    h.MiscCharge = 300;
    h.DiscTerms = "10 Days";
    // The sum of 100000 before tax, 5000 tax, 500 freight and 300 miscellaneous charge.
    h.Amount = 105800;
    h.PreTaxAmount = 100000;
    h.Memo = "This is sample text that represents the memo field on the invoice entry screen.";
    h.ShipTo1 = h.AddressLine1;
    h.ShipTo2 = h.AddressLine2;
    h.ShipTo3 = h.AddressLine3;
    h.ShipTo4 = h.AddressLine4;
  }
  ARIP = header;
  if (ACCESS::ARINVPRT.TryPrimeAutoInc() != 0) {
    MESSAGE(ERROR() + " Autoincrementing ARInvPrt", "Invoice Printing", Icon::Hand);
    return;
  }
  // Priming puts the new RecordID in ARIP. It is saved because refilling the buffer from header,
  // which has no number, would overwrite it.
  ULONG number = ARIP.RecordID;
  ARIP = header;
  ARIP.RecordID = number;
  if (ACCESS::ARINVPRT.TryInsert() != 0) MESSAGE(ERROR() + " Inserting ARInvPrt", "Invoice Printing", Icon::Hand);
  if (!progress) writeTradeLines();
}

}  // namespace kv
