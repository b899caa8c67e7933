#include "invoices/entry/InvoiceEntryForm.h"

#include "platform/data/FileManager.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

InvoiceEntryForm::InvoiceEntryForm(const char* procedure, const InvoiceFormNouns& nouns, Window& window,
                                   NextTabStopClass& navigation)
    : FrameWindowManager(procedure), QuickWindow(window), Navigation(navigation), Nouns(nouns) {
  EditPopup = true;
  F10AcceptsOk = true;
  RemembersPosition = true;
  Names.bindVariable("ENTEREDCUSTOMER", ENTEREDCUSTOMER);
  Names.bindVariable("LOCALCUSTOMERNAME", LOCALCUSTOMERNAME);
  Names.bindVariable("CUSTOMERCITYSTATEZIP", CUSTOMERCITYSTATEZIP);
  Names.bindVariable("TOTALTAX", Amounts.TOTALTAX);
  Names.bindVariable("TOTALTAXRATE", Amounts.TOTALTAXRATE);
  Names.bindVariable("NETINVOICEAMOUNT", Amounts.NETINVOICEAMOUNT);
  Names.bindVariable("ENTRYWIZARD", EntryWizard);
}

int InvoiceEntryForm::control(std::string_view use) const { return QuickWindow.number(use); }

bool InvoiceEntryForm::inAcceptAllPass() const { return QuickWindow.acceptingAll(); }

bool InvoiceEntryForm::viewOnly() const { return OriginalRequest == ViewRecord; }

int InvoiceEntryForm::pickList(int number) {
  if (viewOnly()) return RequestCancelled;
  return Run(number, SelectRecord);
}

void InvoiceEntryForm::readInvoiceCustomer() {
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.CustomerID;
  if (ARIB.CustomerID == 0 || ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) CLEAR(ARCUST);
}

void InvoiceEntryForm::showControls(std::initializer_list<const char*> uses, bool shown) {
  for (const char* use : uses) QuickWindow[use].hidden = !shown;
}

void InvoiceEntryForm::openEach(std::initializer_list<RELATIONMANAGER*> files) {
  for (RELATIONMANAGER* file : files) {
    if (file->Open() == Level::Benign) openedFiles_.push_back(file);
  }
}

void InvoiceEntryForm::closeFiles() {
  for (auto file = openedFiles_.rbegin(); file != openedFiles_.rend(); ++file) (*file)->Close();
  openedFiles_.clear();
}

}  // namespace kv
