// What the two invoice forms (the trade form UpdateARInv and the billing
// form UpdateARBill) do alike with their controls: the picture of the
// highlighted attachment and its fit into the picture area, deleting and
// opening an attachment, the keys of the date fields, the right-click popup
// of the print button, and the steps of the entry wizard.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "invoices/entry/UpdateARInvFieldRules.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"
#include "platform/runtime/Value.h"

namespace kv {

class Window;
class Control;

// ---- the attachment picture ----

// The designed place and size of the picture area ("?IMAGE"), kept in
// GLO:IMAGEX ... GLO:IMAGEHEIGHT for the fit.
void RememberPictureArea(const Window& window);
// What shows the attachment in the IMAGES buffer: the picture of a
// document kind ("~pdf.png" for a PDF), else the picture file itself while
// it is still where it was attached from, else its stored copy extracted,
// else "~nophoto.gif".
std::string AttachmentPicture();
// Fits "?IMAGE" into the picture area, which grows downwards with the
// window, keeping its proportions; the click region "?IMAGEREGION" covers
// it and shows only while an attachment is highlighted.
void FitAttachmentPicture(Window& window, bool attachmentHighlighted);

// ---- deleting and opening an attachment ----

// Asks whether the attachment in the IMAGES buffer goes; Yes deletes its
// record and then its stored copy (a copy left behind is only a spare
// file, a record without its copy an attachment that cannot be opened).
// True when the record was deleted.
bool DeleteAttachmentAfterAsking();
// Extracts the attachment in the IMAGES buffer and opens it with the
// desktop's program; a file that is not a document (a program, a script, a
// web page) only when the user says so.
void OpenAttachment(Window& window);

// ---- date fields ----

// F2 and the date editor's keys are alerted on the date field.
void AlertDateKeys(Control& dateField);
// A key alerted on a date field: F2 presses the field's calendar button;
// the date editor's keys move `date` and the field shows it. False for any
// other key.
bool TakeDateKey(Window& window, int field, int calendarButton, LONG& date);

// ---- a printed new invoice ----

// Asks before a cancel deletes a new invoice or billing that was printed or
// e-mailed while its form was open: the copy on paper carries the number.
// "&Keep" (the default) answers true: the form saves it instead; "&Delete"
// answers false.
bool KeepPrintedInvoice(std::string_view invoiceNo);

// ---- sorting a list by its headings ----

// The column a list the form fills itself is sorted by (0: the order it
// was filled in) and which way.
struct HeadingSort {
  int column = 0;
  bool descending = false;
};
// A click on a column's heading sorts by it ascending, a second click
// descending, a third goes back to the order the list was filled in.
void ClickHeading(HeadingSort& sort, int column);
// The list's headings as designed, the sorted column's marked "[+]" or
// "[-]".
std::vector<std::string> SortedHeadings(const Control& list, const HeadingSort& sort);
// The rows in the sort's order (by the row's field shown in that column);
// rows that compare equal keep their order. The order they were filled in
// stands while no column is sorted.
template <class Row>
void SortRows(Queue<Row>& rows, const HeadingSort& sort) {
  if (sort.column < 1) return;
  std::size_t column = static_cast<std::size_t>(sort.column - 1);
  std::vector<std::pair<Value, Row>> held;
  for (std::size_t r = 1; r <= rows.records(); ++r) {
    Row row = rows.row(r);
    std::vector<FieldRef> fields = row.kvFields();
    if (column >= fields.size()) return;
    held.emplace_back(fields[column].get(), row);
  }
  std::stable_sort(held.begin(), held.end(), [&](const auto& a, const auto& b) {
    int c = Value::compare(a.first, b.first);
    return sort.descending ? c > 0 : c < 0;
  });
  rows.Free();
  for (auto& [key, row] : held) {
    static_cast<Row&>(rows) = row;
    rows.Add();
  }
}

// ---- the entry wizard ----

// Shows a step of the wizard whose steps open `groups` in turn: the step's
// group enabled, given the focus and (unless it is `plainStep`) drawn bold,
// the others disabled and normal; Back off on the first step, Next off on
// the last, and OK on only on the last. A step out of range changes
// nothing; false then.
bool ShowWizardStep(Window& window, std::span<const char* const> groups, int step, int plainStep = 0);
// The wizard switched on: Back and Next show, OK reads "&Finish", the notes
// tab loses its accelerator and the "* Required Entry" legend shows (the
// caller then shows the current step). Off: Back, Next and the legend
// hide, OK reads "&OK" and is enabled unless viewing, the notes tab reads
// "&Notes", and every group is enabled and drawn normal.
void ShowWizardSwitch(Window& window, bool on, std::span<const char* const> groups, const char* notesTab,
                      bool viewing);

// The jobs a typed job ID is searched among: the job-cost library's list of
// every job, filled when it is empty.
std::vector<JobSearchEntry> EveryJobToSearch();

}  // namespace kv
