// The lists of the trade invoice form: its lines (or draw lines), sales
// commissions, attachments and notes, each limited to the invoice, and what
// the line lists sum when they are read.
#include "invoices/entry/UpdateARInv.h"

namespace kv {

std::vector<FieldRef> InvoiceLineRow::kvFields() {
  return {fieldRef(LineDescription), fieldRef(QUANTITY), fieldRef(UNITPRICE), fieldRef(AMOUNT),
          fieldRef(TaxFlag),         fieldRef(Description), fieldRef(TEXT),    fieldRef(TEXTFLAG),
          fieldRef(DETAILID),        fieldRef(INVOICEID),   fieldRef(SEQUENCENO)};
}

std::vector<FieldRef> InvoiceDrawLineRow::kvFields() {
  return {fieldRef(Description),     fieldRef(CONTRACTAMOUNT), fieldRef(CURRENTPERCENT), fieldRef(PRIORPERCENT),
          fieldRef(PERCENTCOMPLETE), fieldRef(TOTALAMOUNT),    fieldRef(TEXT),           fieldRef(TEXTFLAG),
          fieldRef(DETAILID),        fieldRef(INVOICEID),      fieldRef(SEQUENCENO)};
}

std::vector<FieldRef> InvoiceCommissionRow::kvFields() {
  return {fieldRef(EmployeeNumberName), fieldRef(COMMISSIONAMOUNT), fieldRef(InvoicePosted),
          fieldRef(EmployeeID),         fieldRef(RecordID),         fieldRef(INVOICEID)};
}

std::vector<FieldRef> InvoiceAttachmentRow::kvFields() {
  return {fieldRef(Caption), fieldRef(FileDate), fieldRef(Kind), fieldRef(Type), fieldRef(NumericID), fieldRef(RecordID)};
}

std::vector<FieldRef> InvoiceNoteRow::kvFields() {
  return {fieldRef(TagStr),   fieldRef(Date),     fieldRef(Heading), fieldRef(Note),
          fieldRef(EntityID), fieldRef(RecordID), fieldRef(Filename)};
}

void InvoiceFormBrowse::SETQUEUERECORD() {
  BROWSECLASS::SETQUEUERECORD();
  if (RowFilled) RowFilled();
}

void InvoiceFormBrowse::RESETFROMVIEW() {
  if (Loaded) Loaded();
}

}  // namespace kv
