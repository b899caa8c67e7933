// What the card processor answered to the card request just made, for the
// callers that must tell a refusal from no answer at all: a reversal the
// processor refused was read and turned down, one that got no answer may
// still go through later. Each card procedure notes its answer as it ends;
// one card request runs at a time, with the card globals, so one answer is
// kept, as they are.
#pragma once

namespace kv {

enum class CardAnswer {
  None,      // nothing came back that could be read, or nothing was sent
  Approved,  // the processor carried the request out
  Refused,   // the processor read the request and turned it down
};

void NoteCardAnswer(CardAnswer answer);
CardAnswer LastCardAnswer();

}  // namespace kv
