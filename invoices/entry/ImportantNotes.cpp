/*
 * Reads one owner's notes from NOTES and shows those that carry a given reminder letter, one
 * message box at a time. Each public Show function turns its arguments into an owner kind and an
 * owner key for importantNotes, which closes the file before the first message appears.
 * WrapNoteText breaks the text on the way, except for job notes shown with the job's name. A
 * failed open or read leaves nothing to show.
 */
#include "invoices/entry/ImportantNotes.h"

#include <string>
#include <utility>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace ImportantNotesInternal {

constexpr std::size_t WrapWidth = 50;

struct ImportantNote {
  std::string heading;
  std::string text;
};

// The note's text as stored, trailing blanks off, or broken into lines.
enum class NoteLines { Wrapped, Unbroken };

// The owner's notes whose reminder letters (NOTE:OPTIONS) hold the letter,
// in key order. They are read before any is shown, so that no read stays
// open while the user reads a message. Nothing (told) when the notes
// cannot be read.
std::vector<ImportantNote> importantNotes(std::string_view ownerKind, std::string_view owner, char letter,
                                         NoteLines lines = NoteLines::Wrapped) {
  std::vector<ImportantNote> notes;
  // Leaving here skips the Close below, which pairs only with an open that succeeded.
  if (ACCESS::NOTES.Open() != Level::Benign) return notes;
  CLEAR(NOTES);
  NOTE.Filename = ownerKind;
  NOTE.EntityID = owner;
  ScanResult scan = ScanMatching(NOTE.KEYENTITYID, 2, [&notes, letter, lines] {
    // The letter may stand anywhere in OPTIONS, so a note with "AC" is found for 'A' and for 'C';
    // the match is case-sensitive.
    if (NOTE.OPTIONS.view().find(letter) != std::string_view::npos) {
      std::string text = lines == NoteLines::Wrapped ? WrapNoteText(NOTE.NOTE.view()) : CLIP(NOTE.NOTE.view());
      notes.push_back({CLIP(NOTE.HEADING.view()), text});
    }
  });
  if (scan.failed()) {
    FileErrorWarningText(35, NAME(NOTES));
    // Notes gathered before the failure are dropped, so the caller shows none rather than some of
    // them; the file is still closed below.
    notes.clear();
  }
  ACCESS::NOTES.Close();
  return notes;
}

void showImportantNotes(std::string_view ownerKind, std::string_view owner, char letter, std::string_view title) {
  for (const ImportantNote& note : importantNotes(ownerKind, owner, letter)) {
    MESSAGE(note.heading + "|" + note.text, title, "~bell.ico");
  }
}

}  // namespace ImportantNotesInternal

std::string WrapNoteText(std::string_view text) {
  using namespace ImportantNotesInternal;
  std::string wrapped = CLIP(text);
  std::size_t at = WrapWidth - 1;  // the 50th character
  // With blanks at indexes 47, 53 and 104 the search starts at 49, turns 53 into "|", jumps to 103
  // and turns 104 into "|". Only blanks are replaced, so a long word stays whole and its line runs
  // past 50 characters.
  while (at < wrapped.size()) {
    if (wrapped[at] == ' ') {
      wrapped[at] = '|';
      at += WrapWidth;
    } else {
      ++at;
    }
  }
  return wrapped;
}

void ShowImportantCustomerNotes(ULONG customerID, char reminderType) {
  using namespace ImportantNotesInternal;
  if (customerID == 0) return;
  showImportantNotes("ARCust", std::to_string(customerID), reminderType, "Important Customer Note");
}

void ShowImportantJobNotes(std::string_view jobID) {
  using namespace ImportantNotesInternal;
  if (CLIP(jobID).empty()) return;
  showImportantNotes("JCHeader", jobID, 'B', "Important Job Note");
}

void ShowImportantJobNotesWithName(std::string_view jobID, std::string_view jobName, char reminderType) {
  using namespace ImportantNotesInternal;
  if (CLIP(jobID).empty()) return;
  std::string job = "Job (" + CLIP(jobID) + ") " + CLIP(jobName) + "|";
  for (const ImportantNote& note : importantNotes("JCHeader", jobID, reminderType, NoteLines::Unbroken)) {
    MESSAGE(job + note.heading + "|" + note.text, "Important Job Note", "~bell.ico");
  }
}

void ShowImportantItemNotes(std::string_view itemID, char reminderType) {
  using namespace ImportantNotesInternal;
  if (CLIP(itemID).empty()) return;
  showImportantNotes("INMaster", itemID, reminderType, "Important Item Note");
}

void ShowImportantCostCodeNotes(std::string_view jobID, std::string_view costCode, char reminderType) {
  using namespace ImportantNotesInternal;
  // The key joins both parts without a separator: job "J-1  " and code "100" give "J-1100".
  showImportantNotes("JCCost", CLIP(jobID) + std::string(costCode), reminderType, "Important Cost Code Note");
}

}  // namespace kv
