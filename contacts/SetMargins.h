// SetMargins: "Set Margins for Printed Letter", the four page margins of
// the letter template in the CMLETTER buffer, edited in place, with a
// sketch of the page.
#pragma once

#include <string>

#include "platform/runtime/Decimal.h"

namespace kv {

struct LetterMargins {
  Decimal top, left, right, bottom;  // inches
};

// Why a letter cannot be printed with these margins on a letter-size page
// (8.5 by 11 inches): a negative margin, or less than one inch left for
// the text across or down. Blank when they will do.
std::string MarginsProblem(const LetterMargins& margins);

// The guide lines of the page sketch, in dialog units: a page of 85 by 110
// at (145, 10), ten units to the inch.
struct MarginLines {
  int top, bottom, left, right;
};
MarginLines MarginGuideLines(const LetterMargins& margins);

void SetMargins();

}  // namespace kv
