// LoadFieldLists: the two field lists of the contact manager, built for the
// source its windows currently work on (contacts, employees, vendors or
// customers): the fields a group filter may name (FilterQ) and the fields a
// letter or e-mail template may merge (MergeField). One pair serves the
// whole process; every contact-manager window reads the same pair.
#pragma once

#include <string_view>
#include <vector>

#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"

namespace kv {

// One filterable field: its caption, the colours of its list row, and the
// name the filter evaluation puts in place of the braced caption.
struct FilterQueueRow {
  STRING<30> FQNAME;
  LONG FQNAME_NFG = 0;
  LONG FQNAME_NBG = 0;  // the stripe colour on odd rows, -1 on even ones
  LONG FQNAME_SFG = 0;
  LONG FQNAME_SBG = 0;
  STRING<30> FQREALNAME;  // "CMM:Name"
  std::vector<FieldRef> kvFields();
};

// One merge field: the caption written between braces in a template, and
// the field it stands for.
struct MergeFieldRow {
  STRING<30> MQNAME;
  STRING<30> MQREALNAME;
  std::vector<FieldRef> kvFields();
};

extern Queue<FilterQueueRow> FilterQ;
extern Queue<MergeFieldRow> MergeField;

// The contact manager's module variables, one copy for the process.
namespace ContactModule {
// MOD:FieldListFile: the file label ("CMMaster", "PREmp", "APVendor",
// "ARCust") whose fields FilterQ and MergeField hold; set before
// LoadFieldLists.
extern STRING<10> FieldListFile;
// MOD:SourceFile: the source word ("Contacts", "Employees", "Vendors",
// "Customers") of the recipients of the letter or message being prepared.
extern STRING<10> SourceFile;
}  // namespace ContactModule

// The kind of template a caller of the templates list wants: "L" letters,
// "E" e-mail, blank every kind.
extern STRING<1> SType;

// How the send window addresses its message: "G" to every recipient in
// GLOGroupQue, as the groups window asks.
extern STRING<1> SendMode;

// What the send window hands back and forth: in mode "E" the subject and the
// attachment list to send; when it closes, the subject it had, and whether
// at least one message went out.
extern STRING<255> SentSubject;
extern STRING<1000> SendAttachment;
extern bool EmailWentOut;

// Rebuilds FilterQ and MergeField for the file ContactModule::FieldListFile
// names. A file without its caption row in USERDEF gets one with the
// captions "User Defined 1" ... "User Defined 15". Another label leaves both
// lists empty but for one empty merge row.
void LoadFieldLists();

// Whether the lists must be rebuilt for ContactModule::FieldListFile: they
// are empty, or their first field belongs to another file.
bool FieldListsNeedLoading();

// Puts the first ten contact captions of `captions` (the "CMMaster" row)
// over the captions of the contact user-defined rows of FilterQ; a FilterQ
// holding another file's fields is left alone.
void CopyContactCaptionsToFilterQ(const USERDEFRecord& captions);

}  // namespace kv
