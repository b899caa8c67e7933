// The card button of the two receipt forms and what a card payment does to
// the receipt in the ARRCPTB buffer. The button reads "Ca&rd" while the
// receipt has no card authorisation and "&Void" while it has one: a sale
// through the company's processor fixes the check number ("Card"), the
// amount and the fields the payer is chosen with; a void takes the payment
// back through the one void routine (CardReversal.h) and frees them. A
// void the processor cannot carry out at once waits for the retry pass and
// "Void Failed" says so; the receipt is free again either way.
//
// A gateway sale on either form stores the receipt at once and prints the
// customer's cash receipt from it: the form goes on as a change of the
// stored receipt. A void on a stored receipt stores the freed check number
// at once, so that a receipt left without saving never reads "Card" without
// its card. A new receipt stored so and then left without saving goes again
// once no card is left on it.
//
// Whether the receipt is paid by card is whether it has an authorisation
// (CSAB:KEYRECEIPTID), whatever the button shows.
#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Types.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "platform/ui/Window.h"
#include "receipts/entry/ReceiptAttachmentTabs.h"

namespace kv {

// Whether the receipt has a card authorisation; false with `readable`
// false when CSAUTHB could not be read.
bool ReceiptHasCardPayment(ULONG receiptNumber, bool& readable);

// Whether any receipt of the batch has one; true (refusing) when the
// receipts or their authorisations could not be read.
bool BatchHasCardPayments(USHORT batchID);

// Voids every card payment of the receipt (a voice authorisation goes
// unsent); one that waits for the retry pass is told as "Void Failed".
void VoidReceiptCardPayments(ULONG receiptNumber);

class ReceiptCardPayment {
public:
  ReceiptCardPayment(WINDOWMANAGER& manager, Window& form, ReceiptFormKind kind)
      : manager_(manager), form_(form), kind_(kind) {}

  // The form opened on the receipt in the buffer: with an authorisation
  // the button reads "&Void" and the check number and the amount (and the
  // miscellaneous receipt's source) are locked.
  void Opened(BYTE processor, int request);
  // The button. `nonCustomer` tells whether a miscellaneous receipt comes
  // from a non-customer.
  void Pressed(int request, bool nonCustomer);
  // What closing without saving does: Ask when a card payment of this
  // visit (or of a new receipt) must be reversed first.
  enum class Closing { Closes, Voided, Kept };
  Closing CloseUnsaved(bool inserting);
  // The form leaves without saving, its questions answered: a new receipt
  // that a sale stored is deleted. One whose card is still on it stays, as
  // the only record of the charge, with "Receipt Kept"; false, the form
  // staying open to save it, then and when the delete fails. What else the
  // receipt leaves behind (applications, attachments) is the form's.
  bool DropStoredReceipt();
  // After a save the fields a sale locks are free again and the button
  // reads "Ca&rd".
  void Saved();

  bool ChargedThisVisit = false;
  // What the form does once the fields are free again (the miscellaneous
  // receipt's source decides which payer fields it offers).
  std::function<void()> Unlocked;

private:
  bool charge(bool nonCustomer);
  void payByGateway();
  bool chargeByCardForm();
  void charged(int request);
  void storeAndPrint();
  void voided();
  std::vector<const char*> lockedBySale() const;
  void lock(bool locked);

  WINDOWMANAGER& manager_;
  Window& form_;
  const ReceiptFormKind kind_;
  BYTE processor_ = 0;
};

}  // namespace kv
