// Card numbers that older versions stored whole, masked for good.
#pragma once

namespace kv {

// Every card number of the authorisations, posted (CSAUTH) and unposted
// (CSAUTHB), that is made of digits only keeps its last four digits behind
// an "x" for each other digit, all in one transaction. Runs once per data
// folder and process: nothing stores a whole number any more. False, with
// nothing changed, when the files cannot be read or the transaction fails;
// the failure is told.
bool MaskStoredCardNumbers();

}  // namespace kv
