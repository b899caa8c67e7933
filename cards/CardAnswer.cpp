#include "cards/CardAnswer.h"

namespace kv {

namespace CardAnswerInternal {

// Per thread, as the card globals are.
thread_local CardAnswer last = CardAnswer::None;

}  // namespace CardAnswerInternal

void NoteCardAnswer(CardAnswer answer) { CardAnswerInternal::last = answer; }

CardAnswer LastCardAnswer() { return CardAnswerInternal::last; }

}  // namespace kv
