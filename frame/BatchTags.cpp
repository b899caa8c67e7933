/*
 * Keeps the tagged batches as rows of the global TAGQUE and asks before a batch or register held
 * by another user is entered. The tag functions work through TAGQUE's own buffer, so each of them
 * leaves that buffer changed. The sign-on lookup borrows the NETUSER buffer and gives it back, and
 * the two questions only report the user's answer.
 */
#include "frame/BatchTags.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"

namespace kv {

const char* const ShowTagTexts[3] = {"Show All", "Showing Tagged", "Showing UnTagged"};

bool BatchTagged(USHORT batchID) {
  for (long i = 1; i <= TAGQUE.Records(); ++i) {
    TAGQUE.Get(i);
    if (TAGQUE.ID == batchID) return true;
  }
  return false;
}

void AddBatchTag(USHORT batchID) {
  // Nothing here looks for an existing row, so tagging a batch twice gives two rows;
  // RemoveBatchTag takes out both.
  TAGQUE.ID = batchID;
  TAGQUE.Add();
}

void RemoveBatchTag(USHORT batchID) {
  // Runs from the last row to the first because a delete moves the later rows up: with row 2 of 3
  // deleted, the old row 3 becomes row 2 and a forward loop would step over it.
  for (long i = TAGQUE.Records(); i >= 1; --i) {
    TAGQUE.Get(i);
    if (TAGQUE.ID == batchID) TAGQUE.Delete();
  }
}

bool SignedOnInCompany(const std::string& user) {
  NETUSERRecord kept = NET;
  CLEAR(NETUSER);
  NET.USERID = user;
  NET.COMPANYID = COMPANYID.view();
  GET(NETUSER, NET.KEYUSERCOMPANY);
  // Only a definite "not found" counts as signed off. The result is taken before the caller's
  // NETUSER record is put back.
  bool found = ERRORCODE() != ErrorCode::RecordNotFound;
  NET = kept;
  return found;
}

bool ProceedInBatchInUse(std::string_view batchNoun, const std::string& holder) {
  int answer = MESSAGE("This " + std::string(batchNoun) + " is flagged as being in use |by user " + holder +
                           ".  If you suspect that user " + holder + "|" +
                           "is not currently using the batch, please check.|" +
                           "If you are certain there are no other users entering |" +
                           "or posting in this batch, you may select Proceed.",
                       "Batch In Use", Icon::Exclamation, "&Cancel|&Proceed");
  // Buttons are numbered from 1 in the order of the text, so Cancel is 1 and Proceed is 2.
  return answer == 2;
}

bool ProceedInRegisterInUse(const std::string& holder) {
  int answer = MESSAGE("This register is flagged as being in use by user|" + holder + ".  If you suspect that user " +
                           holder + "|" + "is not currently using this register, please check.|" +
                           "If you are certain there are no other users entering |" +
                           "or posting in this register, you may select Proceed.",
                       "Register In Use", Icon::Exclamation, "&Cancel|&Proceed");
  return answer == 2;
}

}  // namespace kv
