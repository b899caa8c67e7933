/*
 * Ties the standard order form to the sales order print copy. ORPHEAD drives the run by user, and
 * for each row the base class takes user, number and customer from the ORPH buffer, then has the
 * ORPDET lines printed. The buffer must therefore still hold the current header row when these
 * methods are called.
 */
#include "orders/printing/SalesOrderCopyForm.h"

#include "platform/data/RelationManager.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORPDET.h"
#include "platform/dictionary/ORPHEAD.h"
#include "platform/runtime/Globals.h"

namespace kv {

SalesOrderCopyForm::SalesOrderCopyForm(std::string procedure, std::string module, int number)
    : StandardOrderForm(std::move(procedure), std::move(module), number, ORPHEAD, ORPHEADRecord::KEYUSER) {
  PdfName = "Sales Order.pdf";
  AddFile(RELATE::ORPDET);
}

std::string SalesOrderCopyForm::PriceControl() const { return "?ORPD:UnitPrice"; }

// Also leads the mail subject and a single document's PDF name, so a changed title changes those
// too.
std::string SalesOrderCopyForm::DocumentTitle() const { return CLIP(company().OrderFormTitle.view()); }

std::string SalesOrderCopyForm::RowUser() const { return ORPH.UserID.str(); }

std::string SalesOrderCopyForm::RowNumber() const { return ORPH.OrderNumber.str(); }

ULONG SalesOrderCopyForm::RowCustomer() const { return ORPH.CustomerID; }

std::string SalesOrderCopyForm::MailSubject() const { return DocumentTitle() + " from " + CLIP(CompanyName.view()); }

long long SalesOrderCopyForm::DocumentsOnFile() { return RECORDS(ORHEADER); }

void SalesOrderCopyForm::PrintLines() {
  PrintLineRows(ORPDET, ORPD, ORPDETRecord::KEYORDERID, "ORPDet", [] {
    ORPD.UserID = ORPH.UserID.view();
    ORPD.OrderID = ORPH.OrderID;
  });
}

}  // namespace kv
