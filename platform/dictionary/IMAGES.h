// IMAGES (prefix IMG): files attached to any record of any file, tied to
// their owner by an owner kind ("ARCust") and the owner's number (or, for
// owners with text identifiers, the owner's text). The attached file's
// stored copy is kept by ZUNMISC under the record's number.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct IMAGESRecord {
  ULONG RECORDID;
  STRING<15> Type;             // the owner kind
  ULONG NUMERICID;             // a numeric owner's number
  STRING<20> STRINGID;         // a text owner's identifier; blank for numeric owners
  STRING<50> CAPTION;
  STRING<10> IMAGETYPE;        // "PDF", "Bitmap", "DOC", "PPT", "TXT", "XL", "WebPage", "Other"
  STRING<250> FILENAME;        // the full path of the file as it was attached
  DATE FILEDATE;
  TIME FILETIME;
  // A logo's look on the forms that print it: its size in percent (50 to
  // 250, else 100), its placement ("N" none, "C" beside the letterhead, "L"
  // and "B" in place of it) and where the letterhead text goes ("A" above).
  ULONG SCALE;
  STRING<20> PLACEMENT;
  STRING<20> TEXTPOSITION;
  // A contractor's signature typed rather than scanned: its text printed in
  // the font named by the two name parts joined, at the size, colour
  // (00BBGGRR) and style (400 normal, 700 bold) given.
  BYTE TypedSignature;
  STRING<50> SignatureText;
  STRING<20> SignatureFont1;
  STRING<20> SignatureFont2;
  BYTE SignatureFontSize;
  LONG SignatureFontColor;
  LONG SignatureFontStyle;

  static const Key KEYRECORDID;       // primary, numbered one above the highest
  static const Key KEYTYPENUMERICID;  // a numeric owner's attachments, duplicates
  static const Key KEYTYPESTRINGID;   // a text owner's attachments, duplicates
};

KV_DECLARE_FILE(IMAGES, IMG, IMAGESRecord)

}  // namespace kv
