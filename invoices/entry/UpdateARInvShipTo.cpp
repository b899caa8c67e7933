// The ship-to address of the trade invoice form, filled from a job, a
// vendor, a customer or a customer's ship-to address. A longer source text
// is cut to the invoice's field.
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

// A job's address keeps the invoice's second address line: the job has
// none of its own to give.
void UpdateARInvWindow::fillShipToFromJob() {
  CLEAR(JCHEADER);
  JCH.JobID = ARIB.ShipToJob;
  if (ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) == Level::Benign) {
    ARIB.ShipToName = JCH.JobName;
    ARIB.ShipToAddress1 = JCH.Address;
    ARIB.ShipToCity = JCH.City;
    ARIB.ShipToState = JCH.State;
    ARIB.ShipToZip = JCH.Zip;
  }
  DISPLAY();
}

void UpdateARInvWindow::fillShipToFromVendor() {
  CLEAR(APVENDOR);
  APV.VendorID = ARIB.SHIPTOVENDOR;
  if (ACCESS::APVENDOR.TryFetch(APV.KEYVENDORID) == Level::Benign) {
    ARIB.ShipToName = APV.VendorName;
    ARIB.ShipToAddress1 = APV.Address;
    ARIB.ShipToAddress2 = APV.Address2;
    ARIB.ShipToCity = APV.City;
    ARIB.ShipToState = APV.State;
    ARIB.ShipToZip = APV.Zip;
  }
  DISPLAY();
}

// The customer buffer holds the invoice's own customer again afterwards.
void UpdateARInvWindow::fillShipToFromCustomer() {
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.SHIPTOCUSTOMER;
  if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) == Level::Benign) {
    ARIB.ShipToName = ARC.CustomerName;
    ARIB.ShipToAddress1 = ARC.Address;
    ARIB.ShipToAddress2 = ARC.Address2;
    ARIB.ShipToCity = ARC.City;
    ARIB.ShipToState = ARC.State;
    ARIB.ShipToZip = ARC.Zip;
  }
  readInvoiceCustomer();
  DISPLAY();
}

// The picked address in the ARSHIPTO buffer, with its tax code: a blank code
// blanks the invoice's, and a new code taxes the invoice again.
void UpdateARInvWindow::fillShipToFromShipTo() {
  ARIB.ShipToName = ARS.Name;
  ARIB.ShipToAddress1 = ARS.Address1;
  ARIB.ShipToAddress2 = ARS.Address2;
  ARIB.ShipToCity = ARS.City;
  ARIB.ShipToState = ARS.State;
  ARIB.ShipToZip = ARS.Zip;
  bool newCode = !(ARIB.TaxCode == ARS.TaxCode);
  ARIB.TaxCode = ARS.TaxCode;
  if (newCode) taxByCode();
  DISPLAY();
}

}  // namespace kv
