// Placing the register sale in the CSHEADB buffer on a customer's account:
// the sale becomes an unposted invoice (ARINVB with its ARDETB lines) in
// the register's invoice batch, numbered with the company's next invoice
// number, holding the lines' stock and serial units, and the sale's lines
// leave the register, all in one transaction; then the invoice form opens
// on it. Completed, the sale is done with on the register; cancelled, the
// invoice goes again and the sale's lines come back as they were, in one
// transaction, the number given back while no later invoice took the next.
#pragma once

namespace kv {

enum class AccountOutcome { Invoiced, NotPlaced };

// Invoiced when the invoice form was completed. A sale without a customer
// asks for one first (a cancelled pick places nothing).
AccountOutcome PlaceSaleOnAccount();

}  // namespace kv
