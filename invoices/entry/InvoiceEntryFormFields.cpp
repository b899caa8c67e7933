// The fields every invoice entry form handles alike: the customer by number
// or by the start of its name, the customer details and envelope, the job
// list of a typed job ID and the job checks, the tax code typed, the ledger
// account look-ups, the wizard's Back and Next and the lien waiver.
//
// Look-ups and questions wait while the framework re-accepts every field
// before a save; in view mode no pick list opens and nothing is written.
#include "customers/ActiveCustomerList.h"
#include "invoices/entry/ImportantNotes.h"
#include "invoices/entry/InvoiceEntryForm.h"
#include "invoices/entry/UpdateARInvFieldRules.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "siblings/JobSearch.h"

namespace kv {

// ---- the customer ----

// A number is the customer's number. The start of a name finds the active
// customers whose names start so: one is taken, several open the name list
// on the first; none opens the customer pick list at once, so that no
// customer is chosen by a number the user never typed.
int InvoiceEntryForm::enteredCustomerAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  if (IsCustomerNumberText(ENTEREDCUSTOMER.view())) {
    ARIB.CustomerID = CustomerNumberOfText(ENTEREDCUSTOMER.view());
    return customerIDAccepted();
  }
  std::string typed = CLIP(ENTEREDCUSTOMER.view());
  std::size_t matches = 0;
  ULONG first = 0;
  CLEAR(ARCUST);
  ARC.CustomerName = typed;
  SET(ARC.KEYCUSTOMERNAME, ARC.KEYCUSTOMERNAME);
  for (NEXT(ARCUST); ERRORCODE() == 0 && NameStartsWith(ARC.CustomerName.view(), typed); NEXT(ARCUST)) {
    if (ARC.Active != 1) continue;
    if (++matches == 1) first = ARC.CustomerID;
  }
  if (matches == 0) return noCustomerOfTypedName();
  CLEAR(ARCUST);
  ARC.CustomerID = first;
  ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID);
  ARIB.CustomerID = first;
  ENTEREDCUSTOMER = std::to_string(first);
  LOCALCUSTOMERNAME = ARC.CustomerName;
  if (matches == 1) return customerIDAccepted();
  SeveralMatches = 1;
  DISPLAY();
  SELECT(control("?LOCALCUSTOMERNAME"));
  return Level::Benign;
}

int InvoiceEntryForm::noCustomerOfTypedName() { return pickCustomerForField(); }

// The customer typed is not on file: the pick list offers one; cancelled,
// the customer field has the focus again.
int InvoiceEntryForm::pickCustomerForField() {
  CLEAR(ARCUST);
  if (pickList(CustomerPickList) != RequestCompleted) {
    customerPickCancelled();
    SELECT(control("?ENTEREDCUSTOMER"));
    return Level::Notify;
  }
  ARIB.CustomerID = ARC.CustomerID;
  Reset();
  afterCustomerSet();
  return Level::Benign;
}

// A number that names no customer never stays the document's customer: the
// document is left without one, so that its save asks for a customer.
void InvoiceEntryForm::customerPickCancelled() {
  readInvoiceCustomer();
  if (ARC.CustomerID == 0) ARIB.CustomerID = 0;
  DISPLAY();
}

// The pick list's customer, or the one the document had when it is
// cancelled; the customer routine runs either way.
int InvoiceEntryForm::customerLookupPressed() {
  Update();
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.CustomerID;
  if (pickList(CustomerPickList) == RequestCompleted) ARIB.CustomerID = ARC.CustomerID;
  Reset();
  afterCustomerSet();
  return Level::Benign;
}

void InvoiceEntryForm::afterCustomerSet() {
  ENTEREDCUSTOMER = std::to_string(ARIB.CustomerID);
  DISPLAY();
  customerChosen();
  if (ARIB.CustomerID != 0) ShowImportantCustomerNotes(ARIB.CustomerID, 'A');
}

int InvoiceEntryForm::customerNameChosen() {
  if (inAcceptAllPass()) return Level::Benign;
  Queue<ActiveCustomerRow>& names = ActiveCustomers();
  int row = QuickWindow["?LOCALCUSTOMERNAME"].selected;
  if (row < 1 || row > names.Records()) return Level::Benign;
  ULONG chosen = names.row(static_cast<std::size_t>(row)).CustomerID;
  ENTEREDCUSTOMER = std::to_string(chosen);
  ARIB.CustomerID = chosen;
  return enteredCustomerAccepted();
}

// The drop list shows the customer-name list, on the document's customer.
void InvoiceEntryForm::showCustomerNames() {
  FillActiveCustomers();
  Queue<ActiveCustomerRow>& list = ActiveCustomers();
  Control& names = QuickWindow["?LOCALCUSTOMERNAME"];
  names.choices.clear();
  names.choiceValues.clear();
  for (std::size_t r = 1; r <= list.records(); ++r) {
    names.choices.push_back(list.row(r).Name.str());
    names.choiceValues.push_back(list.row(r).Name.str());
  }
  names.selected = static_cast<int>(ActiveCustomerRowOf(ARIB.CustomerID));
}

bool InvoiceEntryForm::customerWarningsPassed() {
  CUSTOMERCITYSTATEZIP = CustomerCityLine(ARC.City.view(), ARC.State.view(), ARC.Zip.view());
  if (std::optional<CustomerWarning> permit =
          PermitWarning(ARC.WARNINVOICE != 0, ARC.WARNADVANCE != 0, ARC.NonTaxPermitExpires, TODAY())) {
    MESSAGE(permitWarningText(permit->text), permit->caption, Icon::None, Button::OK);
  }
  if (std::optional<CustomerWarning> credit =
          CreditQuestion(ARC.CREDITHOLD == 1, ARC.CreditLimit, ARC.CurrentBalance)) {
    if (MESSAGE(credit->text, credit->caption, Icon::Question, "&Yes|&No", 2) != 1) {
      DISPLAY();
      return false;
    }
  }
  KeepChosenCustomer(ARC.CustomerID, ARC.CustomerName.view());
  showCustomerNames();
  LOCALCUSTOMERNAME = ARC.CustomerName;
  if (ARC.Active == 0) {
    MESSAGE(CLIP(ARC.CustomerName.view()) + " has been marked inactive!", "Inactive Customer Selected");
  }
  return true;
}

int InvoiceEntryForm::showCustomerDetails() {
  if (inAcceptAllPass()) return Level::Benign;
  MESSAGE(AdditionalCustomerInformation({ARC.CustomerName.view(), ARC.Address.view(), ARC.Address2.view(),
                                         ARC.City.view(), ARC.State.view(), ARC.Zip.view(), ARC.Phone.view(),
                                         ARC.Fax.view()}),
          "Additional Customer Information", Icon::None, Button::OK);
  return Level::Benign;
}

int InvoiceEntryForm::printEnvelope() {
  Update();
  REPORTFILTER = "ARCust    " + std::to_string(ARC.CustomerID);
  BROWSEENVELOPE();
  REPORTFILTER = "";
  return Level::Benign;
}

// ---- the job ----

// The chosen line, or a blank one, comes back in the RXQUEUE buffer.
std::string InvoiceEntryForm::showJobLines(const std::vector<std::string>& lines, int field) {
  RXQUEUE.Free();
  for (const std::string& line : lines) {
    RXQUEUE.Line = line;
    RXQUEUE.Add();
  }
  const Control& entry = QuickWindow[field];
  double x = QuickWindow.x + entry.x + 5;
  double y = QuickWindow.y + entry.y + 30;
  GLO.INCREMENT = x + y / 1000;
  SELECTJOBBYNAME();
  return RXQUEUE.Line.str();
}

bool InvoiceEntryForm::jobMayBeUsed() {
  if (JCH.Closed == 1) {
    MESSAGE(ClosedJobText(JCH.JobID.view()), "Job is Closed", Icon::Exclamation);
    return false;
  }
  if (JCH.Active == 0) {
    return MESSAGE(InactiveJobText(JCH.JobID.view()), "Assign to Inactive Job?", Icon::Question, "&Yes|&No") == 1;
  }
  return true;
}

void InvoiceEntryForm::offerJobToCustomer() {
  if (viewOnly()) return;
  int answer = MESSAGE(CustomerConflictText(ARIB.CustomerID, JCH.JobID.view(), JCH.CustomerID),
                       "Customer Conflict...", Icon::Exclamation, "&Yes|&No");
  if (answer != 1) return;
  JCH.CustomerID = ARIB.CustomerID;
  if (ACCESS::JCHEADER.TryUpdate() != Level::Benign) MESSAGE(ERROR() + " Saving JCHeader", "", Icon::Hand);
  ShowImportantCustomerNotes(JCH.CustomerID, 'C');
}

// ---- the tax code ----

bool InvoiceEntryForm::taxCodeOnFile(int number) {
  if (ARIB.TaxCode.empty()) return true;
  CLEAR(ARTCODE);
  ART.TAXCODE = ARIB.TaxCode;
  if (ACCESS::ARTCODE.TryFetch(ART.KEYTAXCODE) == Level::Benign) return true;
  if (pickList(number) != RequestCompleted) {
    SELECT(control("?ARIB:TAXCODE"));
    return false;
  }
  ARIB.TaxCode = ART.TAXCODE;
  return true;
}

// ---- the ledger accounts ----

// An account that is not in the ledger opens the pick list; false when it
// was cancelled (the field has the focus again). An empty account passes
// unless its field is required.
bool InvoiceEntryForm::lookUpAccount(STRING<12>& account, int field, int number) {
  if (inAcceptAllPass() || (account.empty() && !QuickWindow[field].required)) return true;
  CLEAR(GLMASTER);
  GLM.Account = account;
  if (ACCESS::GLMASTER.TryFetch(GLM.KEYACCOUNT) == Level::Benign) return true;
  if (pickList(number) == RequestCompleted) {
    account = GLM.Account;
    Reset();
    return true;
  }
  SELECT(field);
  return false;
}

// `accounts` narrows the ledger's list ("Receivable Accounts"); nullptr
// leaves it whole.
int InvoiceEntryForm::accountLookupPressed(STRING<12>& account, int number, const char* accounts) {
  Update();
  if (accounts) REPORTFILTER = accounts;
  CLEAR(GLMASTER);
  GLM.Account = account;
  if (pickList(number) == RequestCompleted) account = GLM.Account;
  // The trade form reads a text left in REPORTFILTER as a new line's serial
  // numbers.
  REPORTFILTER = "";
  Reset();
  return Level::Benign;
}

// ---- wizard and lien waiver ----

// A step before the first or after the last changes nothing.
int InvoiceEntryForm::wizardBack() {
  wizardToStep(WizardStep - 1);
  return Level::Benign;
}

int InvoiceEntryForm::wizardNext() {
  wizardToStep(WizardStep + 1);
  return Level::Benign;
}

// The lien release is made only to be printed: the record is written for
// the release form and deleted when it returns. View mode writes nothing.
int InvoiceEntryForm::printLienWaiver() {
  if (viewOnly()) return Level::Benign;
  bool opened = RELATE::APLIEN.Open() == Level::Benign;
  CLEAR(APLIEN);
  if (ACCESS::APLIEN.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Autoincrementing APLien", "", Icon::Hand);
  } else {
    ULONG release = APLW.RECORDID;
    APLW.CUSTOMERID = ARIB.CustomerID;
    APLW.CheckNumber = ARIB.CheckNo;
    APLW.AMOUNT = ARIB.AMOUNT;
    APLW.CheckDate = ARIB.PAIDDATE;
    APLW.CUTOFFDATE = ARIB.INVOICEDATE;
    APLW.JobID = ARIB.JobID;
    APLW.DATESENT = TODAY();
    if (ACCESS::APLIEN.TryInsert() != Level::Benign) {
      MESSAGE(ERROR() + " Inserting APLien", "", Icon::Hand);
      ACCESS::APLIEN.CancelAutoInc();
    } else {
      GLOBALREQUEST = ChangeRecord;
      CallProcedure("UpdateAPLienCust");
      CLEAR(APLIEN);
      APLW.RECORDID = release;
      if (ACCESS::APLIEN.TryFetch(APLW.KEYRECORDID) == Level::Benign && ACCESS::APLIEN.TryDelete() != Level::Benign) {
        MESSAGE(ERROR() + " Deleting APLien", "", Icon::Hand);
      }
    }
  }
  if (opened) RELATE::APLIEN.Close();
  return Level::Benign;
}

}  // namespace kv
