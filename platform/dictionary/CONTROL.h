// CONTROL (prefix CTRL): the installation's control record. Its first row
// holds the system password that overrides a secure invoice batch in the
// batch form. The password is never kept: only a random salt and the
// salted hash of it, so that a copy of the data folder does not give it
// away; a blank hash means no system password is set and no override works.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CONTROLRecord {
  ULONG RecordID;
  RESERVED<1> Reserved2;        // carried unchanged
  STRING<32> PasswordSalt;      // hexadecimal, 16 random bytes
  STRING<64> PasswordHash;      // hexadecimal PBKDF2-HMAC-SHA256 of the password under the salt

  static const Key KEYRECORDID;  // primary, numbered one above the highest
};

KV_DECLARE_FILE(CONTROL, CTRL, CONTROLRecord)

}  // namespace kv
