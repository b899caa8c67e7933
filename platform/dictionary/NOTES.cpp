/*
 * Binds the note record to its file and gives two ways in, by note number and by owner.
 */
#include "platform/dictionary/NOTES.h"

namespace kv {

namespace {

RecordLayout notesLayout{std::type_identity<NOTESRecord>{},
                         KV_RECORD_FIELDS(NOTESRecord, RECORDID, Reserved2, Date, HEADING, Reserved5, EntityID,
                                          Filename, USERID, Reserved9, REMINDTYPE, OPTIONS, Reserved12, NOTE)};

}  // namespace

KV_DEFINE_FILE(NOTES, NOTE, NOTESRecord, "Notes", notesLayout)

const Key NOTESRecord::KEYRECORDID =
    NOTES.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&NOTESRecord::RECORDID));
// Filename leads because identifiers can repeat between owner kinds: number 12 of two kinds stays
// apart. EntityID then gathers one owner's notes.
const Key NOTESRecord::KEYENTITYID =
    NOTES.key("KEYENTITYID", KeyFlag::NoCase, Asc(&NOTESRecord::Filename), Asc(&NOTESRecord::EntityID));

}  // namespace kv
