/*
 * Words the overflow by its dynamic type and gives the same text to the rollback and then to the
 * error manager.
 */
#include "platform/ui/EscapedOverflow.h"

#include <string>

#include "platform/data/ErrorClass.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/ui/FieldNames.h"

namespace kv {

void TellEscapedOverflow(const DecimalOverflow& overflow, ERRORCLASS* errors) {
  std::string text;
  if (const auto* field = dynamic_cast<const FieldOverflow*>(&overflow)) {
    text = TooLargeForField(NameOfFieldAt(field->field()), *field);
  } else {
    text = std::string("A value has more digits than any field holds: ") + overflow.what() + ".";
  }
  // Comes before the message, so the transaction is no longer open when the error manager takes
  // over.
  RollBackUnfinishedTransaction(text);
  (errors ? *errors : GlobalErrors()).ThrowMessage(Msg::ValueTooLarge, text);
}

}  // namespace kv
