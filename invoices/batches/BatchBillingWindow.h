// The window of a billing run into an invoice batch: the user picks or
// types the batch (its pick list SelectAIABatch) and the customer billed
// (BrowseARCust), each shown with its description or name. A member keeps
// where its batch and customer live, its own fields and the run.
#pragma once

#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

class Window;

class BatchBillingWindow : public FrameWindowManager {
protected:
  // `batchField` is the batch's entry field; `customer` is where the
  // member keeps the customer billed.
  BatchBillingWindow(const char* procedure, Window& form, const char* batchField, ULONG& customer);

  // Binds the customer, its name and the batch's description, opens the
  // window with the member's `Names` bound, and alerts F2 on the batch, the
  // customer and the member's own `lookUpField`; F1 shows `helpTopic`.
  void openBillingWindow(const char* lookUpField, std::string_view helpTopic);

  // ---- what a member adds ----
  virtual USHORT batchID() const = 0;
  virtual void takeBatchID(USHORT batch) = 0;
  // The customer typed is not on file (before its pick list opens).
  virtual void customerNotOnFile() {}

  // The company's billing batch when it is on file, else the first batch
  // on file (0 when there is none); its description shown.
  USHORT openingBatch(SHORT companyBatch);
  // The customer is the job's: shown and not to be changed.
  void fixCustomer(ULONG customer);
  bool customerName(ULONG customer);
  bool batchDescription(USHORT batch);

  // A record's pick list called to select: whether the user chose one.
  static bool pick(const char* procedure);
  void lookUpBatch();
  void checkBatch();
  void lookUpCustomer();
  void checkCustomer();
  // The look-up or check an accepted field asks for, if it is the batch's
  // or the customer's field or look-up button.
  void takeLookUp(int field);
  // The look-up button of the batch or customer field, or nullptr.
  const char* lookUpButton(int field) const;

  Window& Form;
  Bindings Names;
  ULONG& Customer;
  STRING<50> CustomerName;
  STRING<25> BatchDescription;

private:
  const char* batchField_;
};

}  // namespace kv
