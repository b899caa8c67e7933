#include "orders/printing/StandardOrderForm.h"

#include <span>

#include "frame/ApplyReportAppearance.h"
#include "frame/CompanySetUp.h"
#include "frame/SafeFileName.h"
#include "orders/printing/OrderLetterhead.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace StandardOrderFormInternal {

std::string userMailText() {
  CLEAR(USERFILE);
  USR.USERID = UserID;
  GET(USERFILE, USERFILERecord::KEYUSERID);
  return ERRORCODE() == 0 ? CLIP(USR.EMAILMESSAGE.view()) : std::string();
}

}  // namespace StandardOrderFormInternal

std::optional<std::string> OrderPricePicture(BYTE decimals) {
  switch (decimals) {
    case 2: return "@n-21.2b";
    case 3: return "@n-20.3b";
    case 4: return "@n-19.4b";
    case 5: return "@n-18.5b";
    default: return std::nullopt;
  }
}

StandardOrderForm::StandardOrderForm(std::string procedure, std::string module, int number, File& headers,
                                     const Key& headersOfUser)
    : ReportFrame(std::move(procedure), std::move(module), number) {
  Primary = &headers;
  Order = &headersOfUser;
  for (RELATIONMANAGER* file : {&RELATE::ARCUST, &RELATE::SYSTEMS, &RELATE::IMAGES, &RELATE::USERFILE}) {
    AddFile(*file);
  }
  Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
  Names.bindVariable("COMPNAME", companyName_);
  const char* lines[] = {"COMPANYLINEONE", "COMPANYLINETWO", "COMPANYLINETHREE", "COMPANYLINEFOUR"};
  for (std::size_t i = 0; i < companyLines_.size(); ++i) Names.bindVariable(lines[i], companyLines_[i]);
}

// The copy is filled before anything prints; a fill that kept nothing
// prints nothing, so no earlier copy is printed in its place. While the
// form runs no other print of this user fills the copy it prints.
bool StandardOrderForm::Start() {
  guard_.emplace(UserID.str(), RunKind());
  if (!guard_->held()) return false;
  EMAILME = 0;
  ReportPdfRequest = 0;
  ReadCompanySetUpOpening();
  company_ = SYS;
  return FillCopy();
}

bool StandardOrderForm::ValidateRecord() { return UPPER(CLIP(RowUser())) == UPPER(CLIP(UserID.view())); }

void StandardOrderForm::OpenReport() {
  ReportFrame::OpenReport();
  footerMessage_ = CLIP(REPORTFOOTERMESSAGE);
  if (!PrintsCompanyLetterhead()) return;
  companyName_ = CLIP(CompanyName.view());
  std::array<std::string, 4> lines = StandardFormCompanyLines(company_);
  for (std::size_t i = 0; i < lines.size(); ++i) companyLines_[i] = lines[i];
  const std::string keepPdfName = PDFFILENAME.str();
  PlaceOrderLogo(report(), company_, ImageType(), "?COMPNAME",
                 {"?COMPANYLINEONE", "?COMPANYLINETWO", "?COMPANYLINETHREE", "?COMPANYLINEFOUR"});
  PDFFILENAME = keepPdfName;
  if (std::optional<std::string> picture = OrderPricePicture(PriceDecimals())) report()[PriceControl()].text = *picture;
}

// One document: its lines, its totals at their place, a page of its own
// numbered n of m among its own pages.
void StandardOrderForm::TakeRecord() {
  const ULONG customer = RowCustomer();
  readCustomer(customer);
  PrintLines();
  report().print("?TOTALS");
  report().endPage();
  const std::vector<std::string>& pages = report().pageFiles();
  std::string error;
  std::span<const std::string> own(pages.data() + pagesNumbered_, pages.size() - pagesNumbered_);
  if (!own.empty() && !ASSGNPGOFPG(own, error)) MESSAGE(error, Procedure, Icon::Exclamation);
  pagesNumbered_ = static_cast<int>(pages.size());
  ++documents_;
  if (onlyCustomer_ && *onlyCustomer_ != customer) severalCustomers_ = true;
  onlyCustomer_ = customer;
  ReportMailTarget target{"...", "", MailSubject(), StandardOrderFormInternal::userMailText()};
  if (customer != 0 && ARC.CustomerID == customer) {
    if (!TRIM(ARC.Email.view()).empty()) target.address = CLIP(ARC.Email.view());
    target.name = TRIM(ARC.Contact.view()).empty() ? CLIP(ARC.CustomerName.view()) : CLIP(ARC.Contact.view());
  }
  MailTo = target;
  PdfName = PdfNameAfter(documents_);
  PDFFILENAME = CLIP(PDFPATH) + "\\" + PdfName;
}

std::string StandardOrderForm::PdfNameAfter(int documents) const {
  if (documents > 1) return SafeFileNamePart(SeveralDocumentsPdf());
  return SafeFileNamePart(DocumentTitle() + " " + CLIP(RowNumber()) + " from " + CLIP(CompanyName.view()) + ".pdf");
}

// The documents of several customers are mailed to nobody: any one
// customer's address would send them the others' documents.
void StandardOrderForm::TakeOutputChoice() {
  if (EMAILME != 1 || !severalCustomers_) return;
  MailsWholePdf = false;
  MESSAGE("The printed documents are of more than one customer, so they were not mailed.|"
          "Print the documents of one customer at a time to mail them.",
          Procedure, Icon::Exclamation);
}

bool StandardOrderForm::TellNothingToPrint() {
  MESSAGE(NothingToPrintText(DocumentsOnFile()), "Nothing to Print...", Icon::Exclamation);
  return true;
}

// A customer that cannot be read leaves the buffer clear: no other
// customer's address is mailed to.
void StandardOrderForm::readCustomer(ULONG customer) {
  CLEAR(ARCUST);
  if (customer == 0) return;
  ARC.CustomerID = customer;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  if (ERRORCODE() != 0) CLEAR(ARCUST);
}

}  // namespace kv
