// User-designed report forms: what a form file (".rpt") holds, read from and
// written to its text (docs/forms.md).
//
//   type PrintARInvQZ
//   name Trade invoice
//   filter =ARIP:UserID = UserID
//   order ARIP:InvoiceNo, ARDP:SequenceNo
//   paper letter
//   units thous
//   area 500,2500,7500,7500
//   band pageheader at=500,500,7500,1800
//     text 0,0,4000,300 "INVOICE" font="Arial,16,,700"
//     field 5000,0,2500,200 ARIP:InvoiceNo "@s15" right
//   end
//   band detail height=200
//     field 0,0,1000,200 ARDP:Quantity "@n-10.2" right
//     expr 5500,0,2000,200 "ARDP:Quantity * ARDP:UnitPrice" "@n-14.2" right
//   end
//
// A form knows nothing of the records it prints: its names are those that
// the procedure running it binds (FormNames.h).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class FormItemKind { Text, Field, Expression, Image, Line, Box };
enum class FormBandKind { PageHeader, PageFooter, Detail, BreakHeader, BreakFooter, Summary };

struct FormItem {
  FormItemKind kind = FormItemKind::Text;
  int x = 0, y = 0, width = 0, height = 0;
  // Text: the literal; Field: the bound name; Expression: the expression;
  // Image: the file, or "=" and an expression that names it.
  std::string text;
  std::string picture;       // Field and Expression: the display picture ("" shows the value as it is)
  std::string font;          // "Face,size,colour,style" as the report engine takes it; "" the band's
  std::string align;         // "", "right" or "center"
};

struct FormBand {
  FormBandKind kind = FormBandKind::Detail;
  // Page header and footer: their place on the page; the others flow in the
  // form's area and give their height alone.
  int x = 0, y = 0, width = 0, height = 0;
  std::string on;            // BreakHeader and BreakFooter: the expression whose change breaks
  bool newPage = false;      // a flowing band that ends its page once printed
  std::vector<FormItem> items;
};

struct FormDefinition {
  std::string reportType;    // the procedure the form was made for
  std::string name = "New report";
  std::string filter;        // a condition, or "=" and an expression that gives one
  std::string order;         // sort terms: "ARIP:InvoiceNo, -ARIP:Amount"
  std::string paper = "letter";  // letter, legal, a4, a5, executive, or "WIDTHxHEIGHT" in the units
  std::string units = "thous";   // thous, mm or points
  bool landscape = false;
  int copies = 1;
  bool printDialog = false;  // the run asks for the printer and copies first
  std::optional<int> areaX, areaY, areaWidth, areaHeight;  // where flowing bands print
  std::vector<FormBand> bands;
};

// A form text that cannot be read: the line and what is wrong with it.
class FormFileError : public std::runtime_error {
public:
  FormFileError(int line, const std::string& message)
      : std::runtime_error(line > 0 ? "Line " + std::to_string(line) + ": " + message : message), line_(line) {}
  // The same fault told of a file: the file's name before the text.
  FormFileError(const std::string& file, const FormFileError& fault)
      : std::runtime_error(file + ": " + fault.what()), line_(fault.line_) {}
  int line() const { return line_; }

private:
  int line_;
};

FormDefinition ParseForm(std::string_view text);
// The text of a form; ParseForm(FormText(f)) gives f again.
std::string FormText(const FormDefinition& form);

// Reads a form file (a Windows path is mapped as every data path is).
// Throws FormFileError naming the file when it cannot be read.
FormDefinition LoadFormFile(const std::string& path);
// Writes through a temporary file so that a failed write leaves the old
// form whole. Throws FormFileError naming the file when it cannot.
void SaveFormFile(const std::string& path, const FormDefinition& form);

std::string_view FormBandKeyword(FormBandKind kind);
std::string_view FormItemKeyword(FormItemKind kind);

}  // namespace kv
