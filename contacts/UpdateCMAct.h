// UpdateCMAct: the activity form of a contact.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

struct ContactDates {
  LONG first = 0;
  LONG last = 0;
  LONG next = 0;
};

// The dates a contact shows while an activity is entered: a first contact
// today when it had none, and the last contact today.
ContactDates DatesWhileEntering(const ContactDates& stored, LONG today);

// The dates saved with an activity of `activityDate`: the last contact
// moves forward to the activity's date when that is later.
ContactDates DatesOnSaving(const ContactDates& shown, LONG activityDate);

void UpdateCMAct();

}  // namespace kv
