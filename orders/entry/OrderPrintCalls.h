// The order desk's calls of the printing procedures, shared by the order
// list and the order form: the reprint question and the order form printed
// on the layout the company chose.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

// How often a form was printed, as the reprint questions say it: "once",
// "twice", else "3 times".
std::string PrintedTimes(BYTE count);

// Asks before a form printed already is printed again; a form never
// printed asks nothing.
bool ReprintConfirmed(BYTE count, const std::string& text, std::string_view title, int defaultButton);

// Prints the order form of the order whose ID is in DECIMALVARIABLE on the
// company's layout (`format` as SYSTEMS names it): "Quillet" the
// user-designed form `designedFile`, "Pellard" the work order form, any
// other the standard form.
void PrintOrderOnLayout(std::string_view format, const std::string& designedFile);

// Prints a document of the order whose ID is in DECIMALVARIABLE (the pick
// ticket, the packing slip): "Quillet" on the user-designed form
// `designedFile` through `designedPrinter`, any other layout through
// `standardPrinter`.
void PrintOrderDocument(std::string_view format, const std::string& designedFile, std::string_view designedPrinter,
                        std::string_view standardPrinter);

// Prints the quote whose ID is in DECIMALVARIABLE: "Quillet" on the
// user-designed quote form `designedFile`, any other layout on the
// standard form.
void PrintQuoteOnLayout(std::string_view format, const std::string& designedFile);

}  // namespace kv
