// Placing the register sale in the CSHEADB buffer on a customer's account:
// the sale becomes an unposted invoice (ARINVB with its ARDETB lines) in
// the register's invoice batch, holding the lines' stock as the sale did,
// and the invoice form opens on it. Completed, the sale is done with on
// the register; cancelled, the invoice and its stock go again.
//
// The invoice takes no number here: the invoice form's save numbers it,
// so that two registers never take one number.
#pragma once

namespace kv {

enum class AccountOutcome { Invoiced, NotPlaced };

// Invoiced when the invoice form was completed. A sale without a customer
// asks for one first (a cancelled pick places nothing).
AccountOutcome PlaceSaleOnAccount();

}  // namespace kv
