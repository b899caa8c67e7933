// A value that did not fit its field and was not refused where it was
// computed reaches the framework as a DecimalOverflow. The window's event
// loop and the procedure runner turn it into the error manager's "Value Too
// Large" message, naming the field and its limit where the field is known,
// after rolling back the thread's open transaction (whose writes then count
// as failed): never an end of the program.
#pragma once

#include "platform/runtime/Decimal.h"

namespace kv {

class ERRORCLASS;

// `errors` may be null: the library's own error manager tells it.
void TellEscapedOverflow(const DecimalOverflow& overflow, ERRORCLASS* errors);

}  // namespace kv
