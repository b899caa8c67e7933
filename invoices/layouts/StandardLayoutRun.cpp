#include "invoices/layouts/StandardLayoutRun.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "frame/CompanySetUp.h"
#include "invoices/printing/InvoiceRecipients.h"
#include "invoices/printing/InvoiceEmailServices.h"
#include "invoices/printing/InvoiceRunPdf.h"
#include "invoices/printing/PrintRequest.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace StandardLayoutRunInternal {

constexpr BYTE CustomerPhoneBit = 4, CustomerFaxBit = 8;
constexpr int LogoMaxHeight = 850;
constexpr int LetterheadStep = 150;

}  // namespace StandardLayoutRunInternal

std::string ZoomedExportCaption() {
  return GLO.PREVIEWZOOM > 1 ? "Export This Report" : "Export This Invoice";
}

StandardLayoutRun::StandardLayoutRun(std::string procedure, std::string module, int number, bool trade)
    : ReportFrame(std::move(procedure), std::move(module), number),
      Road(ThisThreadPrintRun()),
      trade_(trade) {
  Primary = &ARINVPRT;
  Order = &ARINVPRTRecord::KEYUSER;
  CountRecords = true;
  OffersExport = true;
  ExportCaption = ZoomedExportCaption();
  // Runs of many invoices are mailed invoice by invoice from the e-mail
  // queue, which cuts them out of the run's PDF.
  MailsWholePdf = false;
  PdfName = InvoiceRunPdfName(trade);
  for (RELATIONMANAGER* file : {&RELATE::ARCUST, &RELATE::ARDETPRT, &RELATE::IMAGES, &RELATE::SYSTEMS,
                                &RELATE::CONTACT, &RELATE::JCHEADER}) {
    AddFile(*file);
  }
  Names.bindVariable("CONAME", CompanyNameLine);
  for (int i = 0; i < 7; ++i) Names.bindVariable("COLINE" + std::to_string(i + 1), CompanyLines[i]);
  Names.bindVariable("LOC:INVOICEPHONE", InvoicePhone);
  Names.bindVariable("LOC:INVOICEFAX", InvoiceFax);
  Names.bindVariable("PASTDUESTRING", PastDueString);
  Names.bindVariable("PASTDUEDAYSSTRING", PastDueDaysString);
  Names.bindVariable("NQBODY", NoteText);
  Names.bindVariable("REPORTFOOTERMESSAGE", FooterMessage);
  Names.bindVariable("TOTALAMT", TotalAmount);
}

bool StandardLayoutRun::Start() {
  if (GLO.PREVIEWZOOM == 2) GLO.PREVIEWZOOM = 100;
  EXPORTME = 0;
  RXQUEUE.Free();
  return true;
}

bool StandardLayoutRun::ValidateRecord() { return UPPER(CLIP(ARIP.UserID.view())) == UPPER(CLIP(UserID.view())); }

void StandardLayoutRun::OpenReport() {
  ReportFrame::OpenReport();
  ReadCompanySetUp();
  CompanyNameLine = Road.Heading.Name;
  for (int i = 0; i < 7; ++i) CompanyLines[i] = Road.Heading.Lines[i];
  FooterMessage = CLIP(REPORTFOOTERMESSAGE.view());
}

void StandardLayoutRun::TakeRecord() {
  readJobAndCustomer();
  // After the customer is read: a single invoice's logo may be its own.
  if (!prepared_) prepareFirstInvoice();
  showNoteMarker();
  showPastDueBox();
  fillPhoneAndFax();
  PrintInvoice();
  endInvoice();
}

void StandardLayoutRun::TakeEndOfData() {
  ExportTail();
  if (printsOneInvoice()) prepareSingleInvoice();
}

// A request for one invoice prints it once per copy the company prints, so
// it is one invoice whatever the number of rows; a reprint is one only when
// it found one invoice, and a run over tagged batches never is.
bool StandardLayoutRun::printsOneInvoice() const {
  switch (RequestKindOf(DECIMALVARIABLE)) {
    case PrintRequestKind::TaggedBatches:
      return false;
    case PrintRequestKind::Reprint:
      return invoices_ == 1;
    default:
      return invoices_ > 0;
  }
}

// Invoices are mailed from the e-mail queue only when the user chose to
// mail them: a print or a PDF alone takes this run's rows out again. One
// invoice is mailed whole, to the recipients chosen once the user asked
// for the mail; a choice given up there mails nothing.
void StandardLayoutRun::TakeOutputChoice() {
  if (EMAILME == 1 && MailsWholePdf) chooseRecipients();
  if (EMAILME == 1 && !MailsWholePdf && RequestKindOf(DECIMALVARIABLE) == PrintRequestKind::Reprint) {
    MESSAGE("More than one invoice was reprinted: the PDF is written, but not e-mailed.|Reprint one invoice at a "
            "time to e-mail it.",
            "Email Report (pdf)", Icon::Asterisk);
  }
  if (EMAILME == 1) return;
  std::string kind = trade_ ? "T" : "P";
  std::erase_if(Road.InvoiceEmailQueue, [&](const InvoiceEmailRow& row) { return row.Kind == kind; });
}

void StandardLayoutRun::TakeExport() {
  REPORTFILTER = "ARInvPrt";
  REPORTEXPORT();
}

void StandardLayoutRun::Queue(const std::string& line) {
  RXQUEUE.Line = line;
  RXQUEUE.Add();
}

std::string StandardLayoutRun::ExportAmount(const Decimal& amount) { return TRIM(FORMAT(amount, "@n-15.2")); }

void StandardLayoutRun::ShowGroup(std::string_view use, bool shown) {
  ReportControl* group = report().find(use);
  if (!group) return;
  group->hidden = !shown;
  for (auto& c : report().controls()) {
    if (c->parent == group->number()) c->hidden = !shown;
  }
}

bool StandardLayoutRun::ShowsFormArtwork() const { return !PrintsOnPreprintedForm || Road.PreviewForEmail == 1; }

// Once per run, before the first invoice: the form's drawing, the logo and
// the currency pictures hold for every page of the run.
void StandardLayoutRun::prepareFirstInvoice() {
  prepared_ = true;
  showFormArtwork();
  if (ShowsFormArtwork()) loadInvoiceLogo();
  if (SYS.CurrencyPictures != 0) setCurrencyPicture();
}

void StandardLayoutRun::showFormArtwork() {
  if (PrintsOnPreprintedForm) ShowGroup("?FORMGROUP", ShowsFormArtwork());
}

void StandardLayoutRun::setCurrencyPicture() {
  std::string picture = EDITCURRENCY(Decimal(), "Token", "n$18.2");
  for (const std::string& use : AmountDueControls) {
    if (ReportControl* c = report().find(use)) c->text = picture;
  }
}

void StandardLayoutRun::readJobAndCustomer() {
  CLEAR(JCHEADER);
  if (!TRIM(ARIP.JobID.view()).empty()) {
    JCH.JobID = ARIP.JobID;
    GET(JCHEADER, JCH.KEYJOBID);
    if (ERRORCODE() != 0) CLEAR(JCHEADER);
  }
  CLEAR(ARCUST);
  ARC.CustomerID = ARIP.CustomerID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() != 0) CLEAR(ARCUST);
}

// The company's logo: the customer's own for a single invoice when it has
// one, else the logo of the company's invoice format, or the universal one.
bool StandardLayoutRun::findLogo() {
  ULONG alternate = Decimal(DECIMALVARIABLE).isZero()
                        ? 0
                        : static_cast<ULONG>(std::strtoul(TRIM(ARC.QualifierField.view()).c_str(), nullptr, 10));
  CLEAR(IMAGES);
  if (alternate != 0) {
    IMG.Type = "AltARInvoice";
    IMG.NUMERICID = alternate;
  } else if (SYS.UniversalLogo == 0) {
    IMG.Type = "ARInvoice";
    IMG.STRINGID = SYS.InvoiceFormat.str();
  } else {
    IMG.Type = "UniversalLogo";
    IMG.NUMERICID = 1;
  }
  const Key& key = alternate == 0 && SYS.UniversalLogo == 0 ? IMG.KEYTYPESTRINGID : IMG.KEYTYPENUMERICID;
  bool found = false;
  ScanResult scan = ScanMatching(key, 2, [&] {
    found = true;
    return ScanStep::Stop;
  });
  return !scan.failed() && found;
}

void StandardLayoutRun::loadInvoiceLogo() {
  ReportControl* logo = report().find("?IMAGE1");
  if (!logo || !findLogo() || TRIM(IMG.FILENAME.view()).empty()) return;
  std::string placement = UPPER(TRIM(IMG.PLACEMENT.view()));
  std::vector<ReportControl*> letterhead;
  for (const char* use : {"?CONAME", "?COLINE1", "?COLINE2", "?COLINE3", "?COLINE4", "?COLINE5", "?COLINE6", "?COLINE7"}) {
    if (ReportControl* c = report().find(use)) letterhead.push_back(c);
  }
  if (placement == "L" || placement == "B") {
    for (ReportControl* c : letterhead) c->hidden = true;
  }
  if (placement == "N" || placement == "B") return;
  // The extraction names the logo's file in PDFFILENAME; the run's own PDF
  // name comes back at once, so that the PDF never overwrites the logo.
  std::string runPdf = CLIP(PDFFILENAME.view());
  EXTRACTIMAGEFILE();
  std::string file = CLIP(PDFFILENAME.view());
  PDFFILENAME = runPdf;
  logo->text = file.empty() ? "~nophoto.gif" : file;
  logo->hidden = false;
  ULONG percent = IMG.SCALE >= 50 && IMG.SCALE <= 250 ? IMG.SCALE : 100;
  int height = std::min(logo->height.value_or(StandardLayoutRunInternal::LogoMaxHeight),
                        StandardLayoutRunInternal::LogoMaxHeight);
  logo->width = static_cast<int>(logo->width.value_or(1500) * static_cast<int>(percent) / 100);
  logo->height = static_cast<int>(height * static_cast<int>(percent) / 100);
  if (placement != "C") return;
  if (UPPER(TRIM(IMG.TEXTPOSITION.view())).rfind('A', 0) == 0) {
    logo->y = LogoTopAboveLetterhead;
    int top = logo->y + *logo->height + 100;
    for (std::size_t i = 0; i < letterhead.size(); ++i) {
      letterhead[i]->x = logo->x;
      letterhead[i]->y = top + static_cast<int>(i) * StandardLayoutRunInternal::LetterheadStep;
    }
  } else {
    logo->x -= 270;
    for (ReportControl* c : letterhead) c->x = c->x - 920 + *logo->width;
  }
}

void StandardLayoutRun::showNoteMarker() {
  NoteText = "";
  noted_ = false;
  for (const PrintedInvoiceNote& row : Road.InvoiceNotesQueue) {
    if (row.InvoiceID != ARIP.InvoiceID) continue;
    NoteText = row.Text;
    noted_ = true;
    break;
  }
  for (const char* use : {"?NOTEIMAGE", "?NQBODY"}) {
    if (ReportControl* c = report().find(use)) c->hidden = !noted_;
  }
}

void StandardLayoutRun::showPastDueBox() {
  bool shown = false;
  PastDueString = "";
  PastDueDaysString = "";
  if (Road.PrintPastDueStamp == 1) {
    if (std::optional<std::string> days = DaysOverdueText(ARIP.DueDate, TODAY())) {
      PastDueString = "PAST DUE";
      PastDueDaysString = *days;
      shown = true;
    }
  } else if (Road.PrintPastDueStamp == 2) {
    PastDueString = "PAID";
    PastDueDaysString = "Thank You";
    shown = true;
  }
  for (const char* use : {"?PASTDUEBOX", "?PASTDUESTRING", "?PASTDUEDAYSSTRING"}) {
    if (ReportControl* c = report().find(use)) c->hidden = !shown;
  }
}

void StandardLayoutRun::fillPhoneAndFax() {
  InvoicePhone = "";
  InvoiceFax = "";
  if ((SYS.InvoiceOptions & StandardLayoutRunInternal::CustomerPhoneBit) && !TRIM(ARC.Phone.view()).empty()) {
    InvoicePhone = "Customer Phone: " + CLIP(ARC.Phone.view());
  }
  if ((SYS.InvoiceOptions & StandardLayoutRunInternal::CustomerFaxBit) && !TRIM(ARC.Fax.view()).empty()) {
    InvoiceFax = "Customer Fax: " + CLIP(ARC.Fax.view());
  }
}

// Every invoice ends its page (unless the layout's invoices share pages);
// a trade invoice's pages are numbered n of m among themselves; the
// invoice's page range goes to the e-mail queue.
void StandardLayoutRun::endInvoice() {
  if (EachInvoiceEndsItsPage) report().endPage();
  const std::vector<std::string>& pages = report().pageFiles();
  int last = static_cast<int>(pages.size());
  if (trade_ && last > pagesQueued_) {
    std::string error;
    std::span<const std::string> own(pages.data() + pagesQueued_, static_cast<std::size_t>(last - pagesQueued_));
    if (!ASSGNPGOFPG(own, error)) MESSAGE(error, Procedure, Icon::Exclamation);
  }
  // The company's copies of one invoice are rows of their own, with the
  // same customer, number, kind and date: they are one invoice.
  bool copy = invoices_ > 0 && ARIP.CustomerID == lastCustomer_ && CLIP(ARIP.InvoiceNo.view()) == lastInvoiceNo_ &&
              ARIP.Type == lastType_ && LONG(ARIP.InvoiceDate) == lastDate_;
  if (!copy) ++invoices_;
  lastCustomer_ = ARIP.CustomerID;
  lastInvoiceNo_ = CLIP(ARIP.InvoiceNo.view());
  lastType_ = ARIP.Type;
  lastDate_ = LONG(ARIP.InvoiceDate);
  ADDTOINVOICEEMAILQ(pagesQueued_ + 1, last);
  pagesQueued_ = last;
}

// A run of one invoice: its PDF is named after it and its company, and
// the e-mail choice mails it whole.
void StandardLayoutRun::prepareSingleInvoice() {
  std::string lead = trade_ ? "Invoice " : "Progress Billing ";
  PdfName = SafeFileNamePart(lead + lastInvoiceNo_ + " from " + CLIP(CompanyName.view()) + ".pdf");
  PDFFILENAME = CLIP(PDFPATH.view()) + "\\" + PdfName;
  MailsWholePdf = true;
}

// The customer's addresses, and the user's choice among them when there
// are several; a choice given up clears EMAILME.
void StandardLayoutRun::chooseRecipients() {
  CLEAR(ARCUST);
  ARC.CustomerID = lastCustomer_;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() != 0) CLEAR(ARCUST);
  CollectInvoiceRecipients();
  if (ThisThreadInvoiceRecipients().size() > 1) CallProcedure("ARInvoiceEmailSelect");
  MailTo = InvoiceMailTarget();
}

}  // namespace kv
