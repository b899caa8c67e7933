// The names the user-designed order desk forms (sales order, pick ticket,
// packing slip, price quote) may use, in the order the designer lists them,
// each with the caption and picture the designer shows: the print copy's
// header and lines, the customer, the print company lines and the user.
// Every listed name is bound and nothing else.
#pragma once

#include "platform/reportbuilder/FormNames.h"
#include "platform/runtime/FixedString.h"

namespace kv {

// The forms' variables: the print company lines of the copy's fill and the
// signed-in user, whose print rows the run reads.
struct OrderFormVariables {
  STRING<50> CompanyName;
  STRING<50> CompanyLine1;
  STRING<50> CompanyLine2;
  STRING<50> CompanyLine3;
  STRING<50> CompanyLine4;
  STRING<3> UserID;
};

// The order print copy with every customer field and the lines but their
// subtotal and suppress marks.
FormNameList SalesOrderFormNames(OrderFormVariables& variables);
// The order print copy with all its line fields and the customer's name,
// address and contact fields: the pick ticket's and the packing slip's.
FormNameList FulfilmentFormNames(OrderFormVariables& variables);
// The quote print copy with every customer field.
FormNameList PriceQuoteFormNames(OrderFormVariables& variables);

}  // namespace kv
