// RichReport: prints formatted text (RTF, or plain text in a report
// control's font) into a report, one detail band per text line, keeping
// fonts, sizes, colours, bold, italic, underline, strike-out, super- and
// subscript, line spacing, bullets and paragraph numbering.
//
// The text is laid out at the width of a string control of the band (the
// "rich-edit control" here is a rich-text layout of our own that measures
// with the fonts the pages print in) and drawn character by character at
// the places the layout gives them:
//
//   RichReport rtf;                 // loads the rich-text support
//   rtf.REPORT = &report;           // the report, its detail band and the
//   rtf.DETAIL = 1;                 // string control that frames the text
//   rtf.CONTROL = 2;
//   rtf.Init(&progressWindow);
//   rtf.SetRtf(letter, 2);
//   rtf.PrintRtf(1);
//   rtf.Kill();
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/reportengine/RichTextLayout.h"

namespace kv {

class Report;
class Window;

class RichReport {
public:
  RichReport();
  virtual ~RichReport();
  RichReport(const RichReport&) = delete;
  RichReport& operator=(const RichReport&) = delete;

  std::unique_ptr<RichTextLayout> HWNDRTF;  // the hidden rich-text control; none until Init
  bool HMODULE = false;                     // the rich-text support is loaded
  Report* REPORT = nullptr;
  int DETAIL = 0;   // the band printed once per text line
  int CONTROL = 0;  // the string control whose position, width and font frame the text
  int DUMMY = 0;    // the string control made in DETAIL to measure with; 0 until made

  // Before and after each line's band: 1 to print it (TakeBeforePrint).
  virtual int TakeBeforePrint(int line, int lastLine) { return 1; }
  virtual int TakeAfterPrint(int line, int lastLine) { return 1; }

  void LoadRichEdit();
  // Makes the hidden control (the window it belongs to is kept by the caller).
  void Init(Window* parent = nullptr);
  // Replaces the text (trailing blanks off): format 1 plain text in
  // CONTROL's font, 2 RTF. The number of characters read; 0 without a
  // control or when the text cannot be read.
  int SetRtf(std::string_view text, int format);
  // Mode 1: one detail band per text line. Answers 0.
  int PrintRtf(int mode);
  void Kill();

private:
  struct Line;
  void printLine(Line& line);
};

// 1990 -> "MCMXC".
std::string ToRomanNumeral(int n);

}  // namespace kv
