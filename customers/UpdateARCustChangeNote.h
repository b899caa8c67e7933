// The note that lists what a user changed in a customer: when one is
// written, which fields are compared, and the wording of each change in the
// note's text.
#pragma once

#include <string>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/Types.h"

namespace kv {

// What the company's change-note setting (SYS:CustomerChangeNotes) asks
// for when customers change: 0 no note, 1 a note without asking, and any
// other value asks the user first, so that a setting this library does not
// know never writes notes unasked.
enum class ChangeNotePolicy { Never, Always, Ask };
ChangeNotePolicy CustomerChangeNotePolicy(BYTE setting);

struct CustomerChanges {
  int count = 0;      // the fields that changed
  std::string text;   // the header line and one or two lines per change, each ended by CR LF
};

// Whether any of the compared fields (name, address, phones, switches,
// permit, terms, rates, user-defined fields) differs.
bool CustomerFieldsChanged(const ARCUSTRecord& before, const ARCUSTRecord& after);

// The note's text for the changes from `before` to `after`, cut to the
// note's 1,000 characters; the user-defined fields are named by their
// captions. A count of 0 and an empty text when nothing compared changed.
CustomerChanges DescribeCustomerChanges(const ARCUSTRecord& before, const ARCUSTRecord& after,
                                        const USERDEFRecord& captions);

}  // namespace kv
