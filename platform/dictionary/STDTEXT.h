// STDTEXT (prefix STX): the standard texts of the miscellaneous library,
// the stored paragraphs that invoice memos and text lines take in place of
// typing them again (terms, warranty and delivery notes). Each text has a
// name of its own, by which the pick list orders and finds it.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct STDTEXTRecord {
  STRING<20> TEXTID;           // the text's name
  STRING<1000> TEXT;           // the text; lines end with CR LF

  static const Key KEYTEXTID;  // primary, any letter case
};

KV_DECLARE_FILE(STDTEXT, STX, STDTEXTRecord)

}  // namespace kv
