// What the two invoice forms (the trade form UpdateARInv and the billing
// form UpdateARBill) do alike with their controls: the question before a
// printed new invoice is deleted, the steps of the entry wizard and the
// jobs a job ID is searched among. The attachment picture, the date keys and
// the heading sort they share with every form are in frame/.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/AttachmentPreview.h"
#include "frame/DateFieldKeys.h"
#include "frame/HeadingSort.h"
#include "invoices/entry/UpdateARInvFieldRules.h"

namespace kv {

class Window;
class Control;

// ---- a printed new invoice ----

// Asks before a cancel deletes a new invoice or billing that was printed or
// e-mailed while its form was open: the copy on paper carries the number.
// "&Keep" (the default) answers true: the form saves it instead; "&Delete"
// answers false.
bool KeepPrintedInvoice(std::string_view invoiceNo);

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

}  // namespace kv
