// The customer routine of the trade invoice form: when a customer is chosen,
// the permit and credit warnings, then the customer's defaults (terms,
// taxable or not, tax code and rate, dates, discount or retention, accounts
// and sales rep); and the taxable switch that the customer or the job
// decides.
#include "customers/ActiveCustomerList.h"
#include "invoices/entry/UpdateARInv.h"
#include "invoices/entry/UpdateARInvFieldRules.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARInvCustomerInternal {

// Whether the invoice's job (read when the job buffer holds another) is
// marked tax exempt; false without a job or when it is not on file.
bool invoiceJobTaxExempt() {
  if (ARIB.JobID.empty()) return false;
  if (!(JCH.JobID == ARIB.JobID)) {
    CLEAR(JCHEADER);
    JCH.JobID = ARIB.JobID;
    if (ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) != Level::Benign) return false;
  }
  return JCH.TaxExempt == 1;
}

constexpr double linesLockWait = 5;
constexpr const char* linesCaption = "Invoice Lines";

// The lines of the invoice follow its taxable switch, all of them in one
// transaction: a line that cannot be written, a transaction that cannot
// start or a commit that does not hold leaves every line as it was, and is
// told. Keeps the ARDETB buffer as it was.
void writeLinesTaxable(ULONG invoiceID, bool taxable) {
  LOGOUT(linesLockWait, ARDETB);
  if (ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + " Starting the taxable marks of ARDetB", linesCaption);
    return;
  }
  ARDETBRecord kept = ARDB;
  std::string failure;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  ScanResult scan = ScanMatching(ARDB.KEYINVOICEID, 1, [&] {
    if (!SwitchLineTaxable(ARDB, taxable)) return ScanStep::Next;
    PUT(ARDETB);
    if (ERRORCODE() == 0) return ScanStep::Next;
    failure = ERROR() + " saving ARDetB";
    return ScanStep::Stop;
  });
  if (scan.failed()) failure = ERROR() + " reading ARDetB";
  ARDB = kept;
  if (!failure.empty()) {
    ROLLBACK();
    TellWriteFailure(failure, linesCaption);
    return;
  }
  COMMIT();
  if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Committing ARDetB", linesCaption);
}

}  // namespace UpdateARInvCustomerInternal

void UpdateARInvWindow::customerChosen() {
  if (inAcceptAllPass() || ARIB.CustomerID == 0) return;
  readInvoiceCustomer();
  // A No to a credit question leaves the customer on the invoice without
  // its defaults.
  if (!customerWarningsPassed()) return;
  takeCustomerDefaults();
  DISPLAY();
}

void UpdateARInvWindow::takeCustomerDefaults() {
  using namespace UpdateARInvCustomerInternal;
  ARIB.Terms = ARC.DueTerms;
  if (ARC.TAXEXEMPT == 1 || invoiceJobTaxExempt()) {
    if (ARIB.TAXABLE == 1) {
      ARIB.TAXABLE = 0;
      taxableSwitch();
    }
  } else {
    if (ARIB.TAXABLE == 0) {
      ARIB.TAXABLE = 1;
      taxableSwitch();
    }
    takeCustomerTaxCode();
  }
  if (!Decimal(Amounts.TAXABLE).isZero()) taxTaxableAmount();
  if (ARIB.INVOICEDATE != 0) datesFromTerms();
  if (DISCOUNTRETENTIONSELECTION == "R") {
    RetentionFromRate(ARIB, Amounts);
  } else {
    ARIB.DiscTerms = ARC.DiscountTerms;
    ARIB.DISCOUNTRATE = Decimal(ARC.DiscountRate).toDouble();
    DiscountFromRate(ARIB, Amounts);
  }
  if (ARIB.JobID.empty() && !ARC.IncomeAccount.empty()) ARIB.IncomeAccount = ARC.IncomeAccount;
  ARIB.SalesRep = ARC.SalesRep;
  if (!ARC.ARAccount.empty() && !(ARC.ARAccount == ARIB.ARAccount)) ARIB.ARAccount = ARC.ARAccount;
}

// The customer's tax code when it is on file; without a code, the rate the
// customer's record gives, to be typed over.
void UpdateARInvWindow::takeCustomerTaxCode() {
  if (!ARC.TaxCode.empty()) {
    QuickWindow["?TAXGROUP"].disabled = true;
    CLEAR(ARTCODE);
    ART.TAXCODE = ARC.TaxCode;
    if (ACCESS::ARTCODE.TryFetch(ART.KEYTAXCODE) == Level::Benign) {
      ARIB.TaxCode = ART.TAXCODE;
      Amounts.TOTALTAXRATE = ART.TOTALRATE;
    }
  }
  if (ARIB.TaxCode.empty()) {
    QuickWindow["?TAXGROUP"].disabled = false;
    Amounts.TOTALTAXRATE = ARC.TaxRate;
    ARIB.TAXRATE1 = ARC.TaxRate;
  }
}

// The caller has set ARIB:TAXABLE. The lines follow the invoice (every line
// taxable, or none, all or none of them written), except in view mode,
// which writes nothing; the line list is then summed again.
void UpdateARInvWindow::taxableSwitch() {
  using namespace UpdateARInvCustomerInternal;
  bool taxable = ARIB.TAXABLE == 1;
  enableTaxControls(taxable);
  if (!taxable) MakeInvoiceNotTaxable(ARIB, Amounts);
  if (!viewOnly()) writeLinesTaxable(ARIB.InvoiceID, taxable);
  refreshForm();
  DISPLAY();
}

}  // namespace kv
