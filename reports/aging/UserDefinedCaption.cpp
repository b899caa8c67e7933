/*
 * Looks up the USERDEF record keyed by the file name and picks one of its fifteen captions by
 * number.
 */
#include "reports/aging/UserDefinedCaption.h"

#include "platform/data/FileStatements.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string UserDefinedCaption(const char* file, ULONG number) {
  CLEAR(USERDEF);
  USD.File = file;
  GET(USERDEF, USD.KEYFILE);
  // Checked before indexing: 1 takes U1, 15 takes U15, 0 and 16 give "".
  if (ERRORCODE() != 0 || number < 1 || number > 15) return "";
  const STRING<40>* captions[] = {&USD.U1, &USD.U2,  &USD.U3,  &USD.U4,  &USD.U5,  &USD.U6,  &USD.U7, &USD.U8,
                                  &USD.U9, &USD.U10, &USD.U11, &USD.U12, &USD.U13, &USD.U14, &USD.U15};
  return CLIP(captions[number - 1]->view());
}

}  // namespace kv
