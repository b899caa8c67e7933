// NOTES (prefix NOTE): free-text notes of any record of any file, tied to
// their owner by an owner kind ("ARCust") and the owner's identifier as
// text (a customer's number in plain digits).
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct NOTESRecord {
  ULONG RECORDID;
  RESERVED<26> Reserved2;
  DATE Date;
  STRING<20> HEADING;          // the subject
  RESERVED<10> Reserved5;
  STRING<20> EntityID;         // the owner's identifier, left-aligned
  STRING<10> Filename;         // the owner kind
  STRING<3> USERID;            // who wrote the note
  RESERVED<8> Reserved9;
  BYTE REMINDTYPE;             // 0 no reminder
  STRING<20> OPTIONS;          // letters other subsystems test ("I": print on draws)
  RESERVED<61> Reserved12;
  STRING<1000> NOTE;           // the text; lines end with CR LF

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYENTITYID;  // an owner's notes together, duplicates, any letter case
};

KV_DECLARE_FILE(NOTES, NOTE, NOTESRecord)

}  // namespace kv
