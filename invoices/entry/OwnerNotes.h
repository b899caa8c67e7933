// The tagging and printing of the notes of one owner (an invoice, a
// receipt ...): the NOTES rows of file name `ownerKind` and entity `owner`.
// The forms that list such notes share these.
#pragma once

#include <string_view>

namespace kv {

// TAGQUE2 holds exactly the owner's notes afterwards, each once; the NOTES
// buffer is kept.
void TagAllNotesOf(std::string_view ownerKind, std::string_view owner);
// The owner's notes printed by the note report.
void PrintNotesOf(std::string_view ownerKind, std::string_view owner);

}  // namespace kv
