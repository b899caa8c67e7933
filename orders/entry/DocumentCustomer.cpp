#include "orders/entry/DocumentCustomer.h"

#include "customers/CompanyCustomerTerms.h"
#include "customers/CustomerTaxCode.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

bool AddCustomerFromBillTo(const OrderHeader& h, bool withRates) {
  CLEAR(ARCUST);
  if (!ReserveAutoNumber(ARCUST)) {
    MESSAGE(CLIP(ERROR()) + " Autoincrementing ARCust");
    return false;
  }
  const ULONG id = ARC.CustomerID;
  CLEAR(ARCUST);
  ARC.CustomerID = id;
  ARC.CustomerName = h.custName;
  ARC.Address = h.custAdd1;
  ARC.Address2 = h.custAdd2;
  ARC.City = h.custCity.view();
  ARC.State = h.custState;
  ARC.Zip = h.custZip;
  ARC.Phone = h.custPhone;
  ARC.Fax = h.custFax;
  ARC.Email = h.custEmail;
  ARC.Type = "O";
  ARC.Active = 1;
  ARC.PriceLevel = 1;
  TakeCompanyCustomerTerms(ARC);
  if (withRates) {
    PrimeNewCustomerTax();
    ARC.FinanceCharge = SYS.DefaultFinanceCharge;
  }
  ADD(ARCUST);
  if (ERRORCODE() == 0) return true;
  MESSAGE(CLIP(ERROR()) + " Inserting ARCust");
  return false;
}

}  // namespace kv
