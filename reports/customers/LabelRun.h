// The run every customer label procedure shares: it finds the format whose
// ID REPORTFILTER holds and prints one label cell for each customer the
// format selects, at once and in the order read, across the sheet and then
// down; a page ends when its cells are used, and every run starts on a
// fresh sheet. The name prints as "First Last" for a name stored
// "Last;First", the city line as "Dayton, OH  45402"; the address lines
// close up when blank while the cell keeps its height, so every label stays
// on the stock's pitch. The labels are always previewed; the previewer
// offers the PDF ("Customer Labels.pdf") and the mail.
//
// A stock is one row of the geometry table (FindLabelStock), in
// thousandths of an inch; the rotary card (card) adds the phone, fax,
// e-mail, web site and contact lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class LabelPaper { Letter, Printers, A4 };

struct LabelStock {
  std::string_view procedure;  // "ARAvery5160"
  LabelPaper paper = LabelPaper::Letter;
  int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
  int cellWidth = 0, cellHeight = 0;
  int lineX = 0, lineWidth = 0, lineHeight = 155;
  std::vector<int> tops;  // of lines 1 to 4 from the cell's top; one: the name alone
  bool nameCentred = false;
  bool greyFrame = false;        // the 5196's rectangle around the lines
  bool asksBeforeMailing = false;
  bool card = false;             // the rotary card's layout and lines
};

// The stock of a label procedure; nullptr for another name.
const LabelStock* FindLabelStock(std::string_view procedure);

// Labels across and down a page of the stock.
int LabelsAcross(const LabelStock& stock);
int LabelsDown(const LabelStock& stock);

// A line of a label cell: its value, its top in the cell, its height, and
// whether it closes up when blank.
struct LabelLine {
  std::string value;
  int top = 0;
  int height = 0;
  bool closesUp = false;
};

// The tops the lines print at, lines below a blank closing line moved up by
// its height; -1 for a line that does not print.
std::vector<int> ClosedUpTops(const std::vector<LabelLine>& lines);

class Report;

// Puts a label's lines at their closed-up tops (`uses` names each line's
// control) and prints the label band in the stock's next cell, across the
// sheet and then down; a full page ends before the next label. `printed`
// counts the labels of the run.
void PrintLabelCell(Report& report, const LabelStock& stock, long& printed, const std::vector<LabelLine>& lines,
                    const std::vector<std::string>& uses);

// A card line: "Ph: " and the phone, cut to `length`; blank when the
// customer's field is blank.
std::string CardLine(std::string_view caption, std::string_view field, std::size_t length);

// Runs the labels of the stock on the label layouts of `module`;
// GLOBALRESPONSE 1 after a completed run.
void RunCustomerLabels(std::string_view procedure, std::string_view module);

}  // namespace kv
