/*
 * Supplies the groundwork of the invoice entry forms: binding window values to layout names,
 * holding the opened files, running procedures by number and filling parts of the invoice header.
 * The files opened by openEach stay in files_ until Kill lets them go. The customer, numbering,
 * address and tax helpers work on the global buffers ARIB, ARC and SYS, so the right record must
 * be loaded there before they are called.
 */
#include "invoices/entry/InvoiceEntryForm.h"

#include "platform/data/FileManager.h"
#include "platform/data/RelationManager.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/TagQueue.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

// The window, navigation and nouns are kept as references, so the caller's objects must outlive
// the form.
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

int InvoiceEntryForm::Kill() {
  // Read before the base Kill runs. A non-zero level from the base returns early with the files
  // still held; after a full pass files_ is empty, so a second Kill skips this clean-up.
  bool opened = filesOpen();
  if (int level = FrameWindowManager::Kill()) return level;
  if (opened) {
    TAGQUE2.Free();
    closeFiles();
  }
  return Level::Benign;
}

int InvoiceEntryForm::control(std::string_view use) const { return QuickWindow.number(use); }

bool InvoiceEntryForm::inAcceptAllPass() const { return QuickWindow.acceptingAll(); }

bool InvoiceEntryForm::viewOnly() const { return OriginalRequest == ViewRecord; }

int InvoiceEntryForm::pickList(int number) {
  if (viewOnly()) return RequestCancelled;
  return Run(number, SelectRecord);
}

int InvoiceEntryForm::runNumbered(std::span<const NumberedProcedure> procedures, int number, int request) {
  if (Request == ViewRecord) return RequestCancelled;
  for (const NumberedProcedure& p : procedures) {
    if (p.number != number) continue;
    GLOBALREQUEST = static_cast<BYTE>(request);
    // Preset to cancelled, so a procedure that sets no response reads as cancelled.
    GLOBALRESPONSE = RequestCancelled;
    if (!CallProcedure(p.name)) return RequestCancelled;
    return GLOBALRESPONSE;
  }
  return RequestCancelled;
}

void InvoiceEntryForm::readInvoiceCustomer() {
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.CustomerID;
  // Customer 0 is not looked up. After a failed fetch the second CLEAR also removes the number
  // placed in the key, so a missing customer 17 leaves ARC.CustomerID at 0.
  if (ARIB.CustomerID == 0 || ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) CLEAR(ARCUST);
}

void InvoiceEntryForm::showControls(std::initializer_list<const char*> uses, bool shown) {
  for (const char* use : uses) QuickWindow[use].hidden = !shown;
}

void InvoiceEntryForm::primeNextInvoiceNumber() {
  if (!SYS.UseNextInvoiceNo) return;
  // With 1001 next, the invoice gets "1001" and both AssignedInvoiceNo fields hold 1001; with 0
  // the invoice number is blank and both hold 0. The counter in SYS is not advanced here.
  ARIB.InvoiceNo = SYS.NextInvoiceNo == 0 ? std::string() : std::to_string(SYS.NextInvoiceNo);
  AssignedInvoiceNo = SYS.NextInvoiceNo;
  SharedInvoiceEntry().AssignedInvoiceNo = SYS.NextInvoiceNo;
}

void InvoiceEntryForm::clearShipToAddress() {
  ARIB.ShipToName = "";
  ARIB.ShipToAddress1 = "";
  ARIB.ShipToAddress2 = "";
  ARIB.ShipToCity = "";
  ARIB.ShipToState = "";
  ARIB.ShipToZip = "";
}

void InvoiceEntryForm::showTaxCodeControls(int taxWidth) {
  if (ARIB.TaxCode.empty()) return;
  QuickWindow["?TAXGROUP"].disabled = true;
  QuickWindow["?VIEWTAXIMAGE"].hidden = false;
  QuickWindow["?VIEWTAXREGION"].hidden = false;
  QuickWindow["?TOTALTAX"].width = taxWidth;
}

bool InvoiceEntryForm::openEach(std::initializer_list<RELATIONMANAGER*> files) {
  // files_ is filled even when an open fails, so filesOpen() is true then as well and Kill still
  // cleans up.
  files_.emplace(files);
  return files_->opened();
}

void InvoiceEntryForm::closeFiles() { files_.reset(); }

}  // namespace kv
