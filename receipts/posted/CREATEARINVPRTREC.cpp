// CREATEARINVPRTREC: fills this user's print rows for the customer's cash
// receipt: one header row per receipt the request in DECIMALVARIABLE
// selects and one line row per invoice it pays. The user's rows of the last
// print (receipts or invoices) go first, and only the user's: two users may
// print the same receipt at the same moment.
#include <array>
#include <string>
#include <vector>

#include "invoices/printing/CompanyHeading.h"
#include "invoices/printing/InvoicePrintRows.h"
#include "invoices/printing/UsersPrintRows.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receipts/posted/CashReceiptRequest.h"

namespace kv {

namespace CREATEARINVPRTRECInternal {

const std::string NotAppliedText = "Receipt not applied to any open invoice.";

// What the rows need of one receipt, posted or not.
struct PrintedReceipt {
  bool posted = false;
  ULONG number = 0;
  USHORT batch = 0;
  std::string fpPosted;
  std::string fpPostedLabel;
  ULONG customer = 0;
  LONG date = 0;
  std::string checkNumber;
  Decimal amount;
  Decimal retention;
  std::string description;
  std::string job;
  bool miscellaneous = false;
  std::string miscSource;
};

PrintedReceipt unpostedReceipt() {
  PrintedReceipt r;
  r.number = ARRB.ReceiptNumber;
  r.batch = ARRB.BATCHID;
  r.customer = ARRB.CUSTOMERID;
  r.date = ARRB.RECEIPTDATE;
  r.checkNumber = ARRB.CHECKNUMBER.str();
  r.amount = ARRB.AMOUNT;
  r.retention = ARRB.RETENTIONPAID;
  r.description = ARRB.Description.str();
  if (ARRB.PROGRESSBILLINGRECEIPT) r.job = CLIP(ARRB.JOBID.view());
  r.miscellaneous = ARRB.MISCRECEIPT != 0;
  r.miscSource = CLIP(ARRB.MiscSource.view());
  return r;
}

PrintedReceipt postedReceipt() {
  PrintedReceipt r;
  r.posted = true;
  r.number = ARR.ReceiptNumber;
  r.batch = ARR.BATCHID;
  r.fpPosted = std::to_string(ARR.FPPosted);
  r.fpPostedLabel = ARR.FPPostedLabel.str();
  r.customer = ARR.CustomerID;
  r.date = ARR.ReceiptDate;
  r.checkNumber = ARR.CheckNumber.str();
  r.amount = ARR.Amount;
  r.retention = ARR.RetentionPaid;
  r.description = ARR.DESCRIPTION.str();
  if (ARR.ProgressBillingReceipt) r.job = CLIP(ARR.JobID.view());
  r.miscellaneous = ARR.MiscReceipt != 0;
  r.miscSource = CLIP(ARR.MiscSource.view());
  return r;
}

// Who the payment came from: a miscellaneous receipt's payer, else the
// customer's name (as printed) and address, blank lines moved out. A
// customer that cannot be read leaves the lines blank: the buffer still
// holds whoever was read before.
std::array<std::string, 6> receivedFromLines(const PrintedReceipt& r) {
  std::array<std::string, 6> lines;
  if (r.miscellaneous && !r.miscSource.empty()) {
    lines[0] = r.miscSource;
    return lines;
  }
  CLEAR(ARCUST);
  ARC.CustomerID = r.customer;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  if (ERRORCODE() != 0) {
    CLEAR(ARCUST);
    return lines;
  }
  std::size_t next = 0;
  for (const std::string& candidate :
       {PrintedCustomerName(ARC.CustomerName.view()), CLIP(ARC.Address.view()), CLIP(ARC.Address2.view()),
        HeadingCityLine(ARC.City.view(), ARC.State.view(), ARC.Zip.view()), CLIP(ARC.PROVINCE.view()),
        CLIP(ARC.COUNTRY.view())}) {
    if (!TRIM(candidate).empty()) lines[next++] = candidate;
  }
  return lines;
}

class RowWriter {
public:
  void write(const PrintedReceipt& r) {
    writeHeader(r);
    if (r.miscellaneous) return;
    std::size_t lines = r.posted ? writePostedLines(r.number) : writeUnpostedLines(r.number);
    if (lines == 0) writeNotAppliedLine(r.number);
  }

private:
  void writeHeader(const PrintedReceipt& r) {
    std::array<std::string, 6> from = receivedFromLines(r);
    CLEAR(ARINVPRT);
    if (!numbers_.number(ARINVPRT, ARIP.RecordID)) {
      MESSAGE(ERROR() + " Autoincrementing ARInvPrt", "", Icon::Hand);
      return;
    }
    ARIP.UserID = UserID.view();
    ARIP.InvoiceID = r.number;
    ARIP.InvoiceNo = std::to_string(r.number);
    ARIP.BatchNo = std::to_string(r.batch);
    ARIP.FPPosted = r.fpPosted;
    ARIP.FPPostedLabel = r.fpPostedLabel;
    ARIP.CustomerID = r.customer;
    ARIP.InvoiceDate = r.date;
    ARIP.CheckNo = r.checkNumber.substr(0, 10);
    ARIP.Amount = r.amount;
    ARIP.Retention = r.retention;
    ARIP.Memo = r.description;
    ARIP.JobID = r.job;
    ARIP.AddressLine1 = from[0];
    ARIP.AddressLine2 = from[1];
    ARIP.AddressLine3 = from[2];
    ARIP.AddressLine4 = from[3];
    ARIP.ADDRESSLINE5 = from[4];
    ARIP.ADDRESSLINE6 = from[5];
    ADD(ARINVPRT);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Inserting ARInvPrt", "", Icon::Hand);
  }

  // The line carries the user as its header does, so that a clean-out
  // finds a user's lines by the user and not by a number another user's
  // header may share.
  bool startLine(ULONG receipt) {
    CLEAR(ARDETPRT);
    if (!numbers_.number(ARDETPRT, ARDP.RecordID)) {
      MESSAGE(ERROR() + " Autoincrementing ARDetPrt", "", Icon::Hand);
      return false;
    }
    ARDP.InvoiceID = receipt;
    ARDP.UserID = UserID.view();
    return true;
  }

  void addLine() {
    ADD(ARDETPRT);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Inserting ARDetPrt", "", Icon::Hand);
  }

  void writeInvoiceLine(ULONG receipt, ULONG invoice, const Decimal& applied) {
    CLEAR(ARINV);
    ARI.InvoiceID = invoice;
    GET(ARINV, ARINVRecord::KEYINVOICEID);
    bool found = ERRORCODE() == 0;
    if (!startLine(receipt)) return;
    if (found) {
      ARDP.Date = ARI.InvoiceDate;
      ARDP.SerialNo = ARI.InvoiceNo.str();
      ARDP.TotalAmount = ARI.Amount;
      ARDP.Text = ARI.Description.str();
    }
    ARDP.Amount = applied;
    addLine();
  }

  void writeNotAppliedLine(ULONG receipt) {
    if (!startLine(receipt)) return;
    ARDP.Text = NotAppliedText;
    addLine();
  }

  std::size_t writeUnpostedLines(ULONG receipt) {
    struct Link {
      ULONG invoice;
      Decimal applied;
    };
    std::vector<Link> links;
    CLEAR(ARINVREB);
    ARIRB.ReceiptNumber = receipt;
    ScanResult scan = ScanMatching(ARINVREBRecord::KEYRECEIPTNUMBER, 1,
                                   [&] { links.push_back({ARIRB.InvoiceID, ARIRB.AmountReceived}); });
    if (scan.failed()) MESSAGE(ERROR() + " Reading ARInvReB", "", Icon::Hand);
    for (const Link& link : links) writeInvoiceLine(receipt, link.invoice, link.applied);
    return links.size();
  }

  std::size_t writePostedLines(ULONG receipt) {
    struct Link {
      ULONG invoice;
      Decimal applied;
    };
    std::vector<Link> links;
    CLEAR(ARINVREC);
    ARIR.ReceiptNumber = receipt;
    ScanResult scan = ScanMatching(ARINVRECRecord::KEYRECEIPTNUMBER, 1,
                                   [&] { links.push_back({ARIR.InvoiceID, ARIR.AmountReceived}); });
    if (scan.failed()) MESSAGE(ERROR() + " Reading ARInvRec", "", Icon::Hand);
    for (const Link& link : links) writeInvoiceLine(receipt, link.invoice, link.applied);
    return links.size();
  }

  PrintRowNumbers numbers_;
};

void writeBatch(RowWriter& writer, USHORT batch) {
  std::vector<PrintedReceipt> receipts;
  CLEAR(ARRCPTB);
  ARRB.BATCHID = batch;
  ScanResult scan = ScanMatching(ARRCPTBRecord::KEYBATCHID, 1, [&] { receipts.push_back(unpostedReceipt()); });
  if (scan.failed()) MESSAGE(ERROR() + " Reading ARRcptB", "", Icon::Hand);
  for (const PrintedReceipt& r : receipts) writer.write(r);
}

void writeRequested(RowWriter& writer, const CashReceiptRequest& request) {
  switch (request.source) {
    case CashReceiptSource::Batch:
      writeBatch(writer, ARBR.BATCHID);
      return;
    case CashReceiptSource::Unposted:
      // A form prints the receipt it shows, saved or not.
      if (ARRB.ReceiptNumber != request.receipt) {
        CLEAR(ARRCPTB);
        ARRB.ReceiptNumber = request.receipt;
        GET(ARRCPTB, ARRCPTBRecord::KEYRECEIPTNUMBER);
        if (ERRORCODE() != 0) return;
      }
      writer.write(unpostedReceipt());
      return;
    case CashReceiptSource::Posted:
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = request.receipt;
      GET(ARRCPT, ARRCPTRecord::KEYRECEIPTNUMBER);
      if (ERRORCODE() == 0) writer.write(postedReceipt());
      return;
  }
}

}  // namespace CREATEARINVPRTRECInternal

void CREATEARINVPRTREC() {
  using namespace CREATEARINVPRTRECInternal;
  // Without what it reads and writes the fill writes nothing (the failed
  // open was told).
  OpenedFor files({&ARRCPT.access(), &ARRCPTB.access(), &ARINVPRT.access(), &ARDETPRT.access(), &ARCUST.access(),
                   &ARINVREB.access(), &ARINVREC.access(), &ARINV.access()});
  if (!files.opened()) return;
  CashReceiptRequest request = CashReceiptRequestOf(DECIMALVARIABLE);
  LOGOUT(5, ARINVPRT, ARDETPRT);
  bool inTransaction = ERRORCODE() == 0;
  // A clean-out that failed keeps the old rows rather than mixing them with
  // new ones; it was told.
  if (!DeleteUsersPrintRows()) {
    if (inTransaction) ROLLBACK();
    return;
  }
  RowWriter writer;
  writeRequested(writer, request);
  if (!inTransaction) return;
  COMMIT();
  if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving ARInvPrt", "", Icon::Hand);
}

KV_EXPORTED_PROCEDURE(CREATEARINVPRTREC);

}  // namespace kv
