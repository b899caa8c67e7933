// ARINVOICESERVER: the one road through which every invoice and progress
// billing prints. It reads the request in DECIMALVARIABLE, lets the fill
// write this user's print rows pass by pass, runs the layout the invoice
// format names, hands a batch run's queued invoices to the e-mail run, and
// deletes the print rows again.
#include <filesystem>
#include <string>

#include "frame/CompanySetUp.h"
#include "invoices/printing/InvoiceLayoutChoice.h"
#include "invoices/printing/InvoiceRunPdf.h"
#include "invoices/printing/PrintFill.h"
#include "invoices/printing/PrintedMarks.h"
#include "invoices/printing/UsersPrintRows.h"
#include "invoices/printing/PrintRequest.h"
#include "invoices/printing/PrintRoad.h"
#include "frame/PrintRunGuard.h"
#include "platform/data/FileErrors.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace ARINVOICESERVERInternal {

bool userHasRows() {
  CLEAR(ARINVPRT);
  ARIP.UserID = UserID.view();
  SET(ARINVPRTRecord::KEYUSER, ARINVPRTRecord::KEYUSER);
  NEXT(ARINVPRT);
  return ERRORCODE() == 0 && ARIP.UserID == UserID.view();
}

// The user's rows go in one transaction, or stay whole when it fails.
void deleteUsersRows() {
  LOGOUT(5, ARINVPRT, ARDETPRT);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Deleting ARInvPrt", "Invoice Printing", Icon::Hand);
    return;
  }
  if (!DeleteUsersPrintRows()) {
    ROLLBACK();
    return;
  }
  COMMIT();
  if (ERRORCODE() != 0) MESSAGE(ERROR() + " Deleting ARInvPrt", "Invoice Printing", Icon::Hand);
}

void startRun(PrintRun& run) {
  PDFFILENAME = InvoiceRunPdfFile(PDFPATH.view(), true);
  EMAILME = 0;
  run.ReportPdfWanted = 0;
  run.PageCounters[0] = run.PageCounters[1] = 0;
  run.InvoiceEmailQueue.clear();
  ReadCompanySetUp();
  run.InvoiceEmailSubject = InvoiceEmailSubjectOf(SYS.InvoiceEmailSubject.view(), SYS.CompanyName.view());
  run.InvoiceEmailBody = SYS.InvoiceEmailBody.str();
  CLEAR(USERFILE);
  USR.USERID = UserID.view();
  GET(USERFILE, USERFILERecord::KEYUSERID);
  if (ERRORCODE() == 0 && !USR.EMAILMESSAGE.empty()) run.InvoiceEmailBody += "\r" + USR.EMAILMESSAGE.str();
}

// The batch's format replaces the company's unless it is blank or "Default".
void applyBatchFormat(LONG batch, InvoiceFormat& format) {
  CLEAR(ARBATCH);
  ARB.BatchID = static_cast<USHORT>(batch);
  GET(ARBATCH, ARBATCHRecord::KEYBATCHID);
  if (ERRORCODE() != 0) return;
  std::string code = ARB.InvoiceFormat.str();
  if (code.empty() || code == "Default") return;
  format = {code, ARB.ARInvFilename.str(), ARB.ARBillFilename.str()};
}

// Runs the pass's layout and flags the pass's invoices printed when its
// output held: the layout answered done (its pages printed, previewed or
// written to a PDF) and no print job, PDF or other write of it failed. A
// failed print leaves the invoices unprinted, so that the next run of
// unprinted invoices takes them again. False when the format is no format.
bool runLayoutAndMark(PrintRun& run, const InvoiceFormat& format, bool trade) {
  std::size_t failuresBefore = WriteFailureCount();
  GLOBALRESPONSE = 0;
  bool ran = RunInvoiceLayout(format, trade, run);
  bool held = ran && GLOBALRESPONSE == 1 && WriteFailureCount() == failuresBefore;
  if (held) MarkInvoicesPrinted(run.PendingMarks);
  run.PendingMarks.clear();
  return ran;
}

// Fills a pass and runs its layout; false when the run stops: the fill
// failed (and said so) or the format is no format.
bool printPass(PrintRun& run, char pass, const InvoiceFormat& format, bool onlyWithRows) {
  run.Pass = pass;
  run.RowsFilled = false;
  CallProcedure("CREATEARINVPRT");
  if (!run.RowsFilled) return false;
  if (onlyWithRows && !userHasRows()) return true;
  return runLayoutAndMark(run, format, pass == 'T');
}

void printSingle(PrintRun& run, BYTE type, const std::string& number, const InvoiceFormat& format) {
  bool trade = IsTradeInvoiceType(type);
  PDFFILENAME = CLIP(PDFPATH.view()) + (trade ? "\\Invoice " : "\\Progress Billing ") + number + " from " +
                CLIP(CompanyName.view()) + ".pdf";
  printPass(run, trade ? 'T' : 'P', format, false);
}

// The run itself; false when it stopped on a failed fill or an invalid format.
bool runRequest(PrintRun& run, const PrintRequest& request, InvoiceFormat format) {
  switch (request.kind) {
    case PrintRequestKind::TaggedBatches:
    case PrintRequestKind::Reprint:
      if (TAGQUE.Records() > 0) {
        TAGQUE.Get(1);
        applyBatchFormat(TAGQUE.ID, format);
      }
      if (!printPass(run, 'T', format, true)) return false;
      deleteUsersRows();
      return printPass(run, 'P', format, true);
    case PrintRequestKind::AlignmentBoth:
    case PrintRequestKind::AlignmentTrade:
      DECIMALVARIABLE = Decimal(static_cast<long long>(AlignmentTradeForm));
      if (!printPass(run, 'T', format, false)) return false;
      if (request.kind == PrintRequestKind::AlignmentTrade) return true;
      [[fallthrough]];
    case PrintRequestKind::AlignmentProgress:
      DECIMALVARIABLE = Decimal(static_cast<long long>(AlignmentProgressForm));
      return printPass(run, 'P', format, false);
    case PrintRequestKind::OnePosted: {
      CLEAR(ARINV);
      ARI.InvoiceID = request.invoiceID;
      GET(ARINV, ARINVRecord::KEYINVOICEID);
      if (ERRORCODE() != 0) return true;
      printSingle(run, ARI.Type, CLIP(ARI.InvoiceNo.view()), format);
      return true;
    }
    case PrintRequestKind::OneUnposted: {
      CLEAR(ARINVB);
      ARIB.InvoiceID = request.invoiceID;
      GET(ARINVB, ARINVBRecord::KEYINVOICEID);
      if (ERRORCODE() != 0) return true;
      BYTE type = ARIB.TYPE;
      std::string number = CLIP(ARIB.InvoiceNo.view());
      applyBatchFormat(std::atol(TRIM(ARIB.BatchNo.view()).c_str()), format);
      printSingle(run, type, number, format);
      return true;
    }
  }
  return true;
}

}  // namespace ARINVOICESERVERInternal

std::string InvoiceEmailSubjectOf(std::string_view subject, std::string_view company) {
  std::string text(subject);
  std::size_t at = UPPER(text).find("[COMPANY]");
  if (at == std::string::npos) return CLIP(text);
  return CLIP(text.substr(0, at) + CLIP(company) + text.substr(at + 9));
}

void ARINVOICESERVER() {
  using namespace ARINVOICESERVERInternal;
  PrintRunGuard guard(UserID.str());
  if (!guard.held()) return;
  PrintRun& run = ThisThreadPrintRun();
  // Without its files the run prints nothing (the failed open was told).
  OpenedFor files({&SYSTEMS.access(), &ARINVPRT.access(), &ARDETPRT.access(), &USERFILE.access(), &ARINV.access(),
                   &ARINVB.access(), &ARBATCH.access()});
  if (!files.opened()) return;
  startRun(run);
  PrintRequest request = ReadPrintRequest(DECIMALVARIABLE);
  run.PrintPastDueStamp = request.pastDueStamp;
  DECIMALVARIABLE = request.code;
  InvoiceFormat format{SYS.InvoiceFormat.str(), SYS.ARInvFilename.str(), SYS.ARBillFilename.str()};
  if (runRequest(run, request, format)) {
    if (request.kind == PrintRequestKind::TaggedBatches && !run.InvoiceEmailQueue.empty())
      CallProcedure("EmailInvoices");
    deleteUsersRows();
    run.PrintPastDueStamp = 0;
  }
}

KV_EXPORTED_PROCEDURE(ARINVOICESERVER);

}  // namespace kv
