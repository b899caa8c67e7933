// The trade invoice of the small pre-printed forms, 8.5 by 7 inches
// ("9050" and "9040"): the page header repeats the invoice's heading and
// its page n of m on each of its pages; every line prints as an item line,
// a draw invoice's too; the totals, and the note when there is one, close
// the last page at their fixed places. The forms differ only in where
// their layouts place things and in whether the amount due follows the
// company's currency picture.
#pragma once

#include <string>

#include "invoices/layouts/FormTradeRun.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

class SmallFormTradeRun : public FormTradeRun {
public:
  // `ownTotalPictures`: the form prints its totals with its own pictures
  // whatever the company's currency pictures.
  SmallFormTradeRun(std::string procedure, std::string module, int number, bool ownTotalPictures);

protected:
  void PrintInvoice() override;

private:
  void workOutHeader();
  void printLines();
  void workOutTotals();
  void printTotals();

  STRING<60> jobTitle_;
  STRING<1> taxableFlag_;
  STRING<27> message1_;
  STRING<19> message2_;
  STRING<30> taxPrompt_;
  DECIMAL<15, 2> salesTax_;
  STRING<20> otherString_;
  DECIMAL<15, 2> otherAmount_;
  STRING<24> subRetention_;
};

}  // namespace kv
