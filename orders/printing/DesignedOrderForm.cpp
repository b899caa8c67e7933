/*
 * Turns the signed-in user's print copy into the rows a designed form prints, and decides who may
 * be offered its PDF. A DesignedOrderFormType builds a fresh DesignedOrderForm for each Print;
 * collectRows gathers header and line pairs, and loadRow later puts one pair and its customer back
 * into the record buffers. The file callbacks work on those shared buffers, so a header has to be
 * loaded before its lines or customer are asked for.
 */
#include "orders/printing/DesignedOrderForm.h"

#include "platform/data/FileStatements.h"
#include "platform/expression/Bindings.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ORPDET.h"
#include "platform/dictionary/ORPHEAD.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

DesignedOrderFormFiles OrderPrintCopyFiles() {
  return {.headers = &ORPHEAD,
          .headersOfUser = &ORPHEADRecord::KEYUSER,
          .lines = &ORPDET,
          .linesOfDocument = &ORPDETRecord::KEYORDERID,
          .selectUser = [] { ORPH.UserID = UserID.view(); },
          .selectLines = [] {
            ORPD.UserID = ORPH.UserID.view();
            ORPD.OrderID = ORPH.OrderID;
          },
          .customer = [] { return ORPH.CustomerID; }};
}

// The base is built before the members, so it takes its own copy of the title and reads the file
// pointers while both parameters are still whole; only afterwards are they moved into the members.
DesignedOrderForm::DesignedOrderForm(std::string type, std::string pdfTitle, DesignedOrderFormFiles files,
                                     FormNameList (*names)(OrderFormVariables&))
    : DesignedReportForm({.type = std::move(type),
                          .pdfTitle = pdfTitle,
                          .opened = {&ARCUST, files.lines, files.headers, &USERFILE},
                          .kept = {files.headers, files.lines, &ARCUST},
                          .countFile = files.lines},
                         names(variables_)),
      files_(std::move(files)),
      pdfTitle_(std::move(pdfTitle)) {
  keepVariables(variables_);
}

void DesignedOrderForm::fillVariables() {
  variables_.CompanyName = PrintCompanyName.view();
  variables_.CompanyLine1 = ::kv::CompanyLine1.view();
  variables_.CompanyLine2 = ::kv::CompanyLine2.view();
  variables_.CompanyLine3 = ::kv::CompanyLine3.view();
  variables_.CompanyLine4 = ::kv::CompanyLine4.view();
  variables_.UserID = ::kv::UserID.view();
}

// This user's header rows in the order they were written, each with its
// lines (or alone when it has none).
std::size_t DesignedOrderForm::collectRows() {
  rows_.clear();
  std::vector<FormRecordCopy> headers;
  CLEAR(*files_.headers);
  files_.selectUser();
  ScanFormRows(*files_.headersOfUser, 1, [&] { headers.push_back(CopyFormRecord(*files_.headers)); });
  customers_.clear();
  for (const FormRecordCopy& header : headers) {
    // Both customer() and selectLines() read the header buffer, which after the first scan no
    // longer stands for this header, so its copy goes back first.
    PutFormRecord(*files_.headers, header);
    customers_.insert(files_.customer());
    const std::size_t before = rows_.size();
    CLEAR(*files_.lines);
    files_.selectLines();
    ScanFormRows(*files_.linesOfDocument, 2, [&] { rows_.push_back({header, CopyFormRecord(*files_.lines)}); });
    // An unchanged count means the scan found no lines: headers with 3 and 0 lines give 4 rows,
    // the last with an empty line.
    if (rows_.size() == before) rows_.push_back({header, {}});
  }
  return rows_.size();
}

void DesignedOrderForm::loadRow(std::size_t row) {
  PutFormRecord(*files_.headers, rows_[row].header);
  PutFormRecord(*files_.lines, rows_[row].line);
  // Clearing first keeps the previous row's customer from printing on a document whose customer ID
  // is 0.
  CLEAR(ARCUST);
  ARC.CustomerID = files_.customer();
  if (ARC.CustomerID != 0) GetFormRecord(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
}

// The mail globals as the caller left them may name anyone: the offer is
// the copy's one customer (its contact, else its name), or nobody when the
// copy holds several customers' documents, and the user confirms it.
bool DesignedOrderForm::confirmMailRecipient() {
  MM.TOADDRESS = "";
  MM.TONAME = "";
  MM.SUBJECT = pdfTitle_ + " from " + CLIP(PrintCompanyName.view());
  // The set folds repeats: three orders of customer 7 leave one entry and an offer, while
  // customers 7 and 0 leave two and no offer.
  if (customers_.size() == 1 && *customers_.begin() != 0) {
    CLEAR(ARCUST);
    ARC.CustomerID = *customers_.begin();
    GetFormRecord(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
    if (ARC.CustomerID != 0) {
      MM.TOADDRESS = ARC.Email.view();
      MM.TONAME = TRIM(ARC.Contact.view()).empty() ? ARC.CustomerName.view() : ARC.Contact.view();
    }
  }
  // Reset so that a 1 left by an earlier procedure can't pass for the user's consent; any other
  // answer refuses the mail.
  GLOBALRESPONSE = 0;
  CallProcedure("ConfirmOrderMailRecipient");
  return GLOBALRESPONSE == 1;
}

// The type is copied into its member because the registration, initialized last, takes the
// parameter by move.
DesignedOrderFormType::DesignedOrderFormType(std::string type, std::string pdfTitle, DesignedOrderFormFiles (*files)(),
                                             FormNameList (*names)(OrderFormVariables&))
    : type_(type),
      pdfTitle_(std::move(pdfTitle)),
      files_(files),
      names_(names),
      registration_(std::move(type), [names](Bindings& bound) {
        // The check reads the names only: the four types may bind one area.
        static thread_local OrderFormVariables variables;
        names(variables).bind(bound);
      }) {}

void DesignedOrderFormType::Print() const {
  DesignedOrderForm form(type_, pdfTitle_, files_(), names_);
  form.Call();
}

}  // namespace kv
