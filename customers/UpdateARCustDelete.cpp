// Deleting a customer on the customer form: the customer and what belongs to
// it (ship-to addresses, cards, notes, contacts, lien releases, attachments)
// go in one transaction, so that a failure part way leaves all of them.
#include <vector>

#include "customers/BrowseARCust.h"
#include "customers/UpdateARCust.h"
#include "platform/data/ErrorClass.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace UpdateARCustDeleteInternal {

// Undoes the transaction and tells the user why, keeping the error that
// stopped it for the caller.
void undoDelete(bool alreadyTold) {
  ErrorSnapshot error = SaveError();
  ROLLBACK();
  RestoreError(error);
  if (!alreadyTold) MESSAGE(ERROR() + " Deleting the customer and its records", "", Icon::Exclamation);
}

}  // namespace UpdateARCustDeleteInternal

int UpdateARCustWindow::DELETEACTION() {
  using namespace UpdateARCustDeleteInternal;
  RELATIONMANAGER& customers = *Primary;
  // Asked before anything is locked: nobody waits on a question.
  if (customers.Me.Errors().Message(Msg::ConfirmDelete, customers.Me.Name()) != Button::OK) return Level::Cancel;
  ULONG customer = ARC.CustomerID;
  CustomerBelongings belongings;
  if (!belongings.opened()) return Level::Notify;
  std::vector<File*> files = belongings.files();
  files.insert(files.begin(), &ARCUST);
  LOGOUT(customers.LockWait, std::span<File* const>(files));
  if (ERRORCODE() != 0) return customers.Me.Errors().ThrowFile(Msg::LogoutFailed, customers.Me.Name());

  // Inside a running transaction the relation manager neither commits nor
  // rolls back: that is left to this one.
  int level = customers.Delete(false);
  if (level != Level::Benign) {
    undoDelete(true);
    return Level::Notify;
  }
  if (!belongings.remove(customer)) {
    undoDelete(false);
    return Level::Notify;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Deleting the customer and its records", "", Icon::Exclamation);
    return Level::Notify;
  }
  belongings.removeStoredCopies();
  return Level::Benign;
}

}  // namespace kv
