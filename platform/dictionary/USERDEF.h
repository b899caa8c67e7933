// USERDEF (prefix USD): the captions of one data file's user-defined fields
// ("ARCust": the captions of ARC:UD1 to ARC:UD15).
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct USERDEFRecord {
  RESERVED<4> Reserved1;
  STRING<8> File;
  STRING<40> U1;
  STRING<40> U2;
  STRING<40> U3;
  STRING<40> U4;
  STRING<40> U5;
  STRING<40> U6;
  STRING<40> U7;
  STRING<40> U8;
  STRING<40> U9;
  STRING<40> U10;
  STRING<40> U11;
  STRING<40> U12;
  STRING<40> U13;
  STRING<40> U14;
  STRING<40> U15;

  static const Key KEYFILE;  // one record per file name, any letter case
};

KV_DECLARE_FILE(USERDEF, USD, USERDEFRecord)

}  // namespace kv
