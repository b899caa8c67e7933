// The report class of user-designed forms: a procedure derives from it,
// binds the names its forms may use, supplies the rows, loads a form file
// and runs it. The run calls the hooks in this order:
//
//   REPORTOPENED              the report is made from the form and open
//   OPENVIEW                  the view takes the form's order and filter
//   NEXTRECORD, SAVEBUFFERS   each row, then the bands it prints; a break's
//   RESTOREPREVIOUS, ...      footer prints with the previous row restored
//   CLOSEVIEW
//   PAGESREADY                the pages are in PRINTPREVIEWQUEUE
//   REPORTCLOSED
//
// The class knows no record of its own: rows come from the FormView that
// the procedure sets up (setRows), names from what it binds (names()).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormFile.h"
#include "platform/reportbuilder/FormView.h"
#include "platform/runtime/Types.h"

namespace kv {

class Report;
class ReportControl;
struct LayoutModule;

// The read error code of a view with no further row.
inline constexpr LONG FormViewEnd = 33;

class RuntimeForm {
public:
  RuntimeForm();
  virtual ~RuntimeForm();
  RuntimeForm(const RuntimeForm&) = delete;
  RuntimeForm& operator=(const RuntimeForm&) = delete;

  std::string FILENAME;             // the form file
  std::string SEARCHPATH;           // its folder
  std::string REPORTTYPE;           // set for a new form, compared after loading
  std::string REPORTNAME = "New report";
  std::string FILTER;
  std::string ORDER;
  Report* REPORT = nullptr;         // the open report, while a run lasts
  std::vector<std::string> PRINTPREVIEWQUEUE;  // the run's page files, in page order
  LONG RESPONSE = 0;
  LONG HIDEPROGRESSSECONDS = 0;
  LONG PRINTPREVIEWFLAG = 0;
  ULONG RECORDCOUNTER = 0;
  ULONG MAXPROCESSEDRECORDS = 0;
  USHORT COPIES = 1;
  std::string_view LEVELSTRING;     // the field tree the designer lists
  LONG FETCHERRORCODE = 0;

  // The loaded form; its settings stand in the members above.
  FormDefinition& form() { return form_; }
  // The names the form may use: the procedure binds them, nothing else is seen.
  Bindings& names() { return names_; }
  // The rows of the run, in the procedure's order.
  void setRows(std::size_t rows, FormView::RowLoader load);

  // Reads FILENAME into the form and the members. False (having said why)
  // when the file cannot be read.
  virtual bool LOADREPORT();
  // Writes the members and the form to FILENAME. False (having said why).
  virtual bool SAVEREPORT();
  // The print dialog: the printer and the copies (into COPIES); 0 when the
  // user cancels it.
  virtual LONG PRINTDIALOG();
  // Runs the loaded form over the rows: pages into PRINTPREVIEWQUEUE and
  // RESPONSE from PAGESREADY's caller's choice.
  virtual void PROCESSDATA();

  // The kit's texts: the English text (this kit has no other language).
  static std::string NLS(std::string_view english, std::string_view key, std::string_view section);

protected:
  // Loads an image item's file into its control.
  virtual void SETIMAGE(ReportControl& control, const std::string& file);
  virtual void PAGESREADY() {}
  virtual void OPENVIEW();
  virtual void NEXTRECORD();
  virtual void CLOSEVIEW();
  virtual void SAVEBUFFERS() {}
  virtual void RESTORECURRENT() {}
  virtual void RESTOREPREVIOUS() {}
  virtual void REPORTOPENED() {}
  virtual void REPORTCLOSED() {}

  FormView* view() { return view_.get(); }
  // Shows the error of a filter or order the view cannot take and lets no
  // row pass.
  void refuseView(const std::string& error);

private:
  struct PreparedItem;
  struct PreparedBreak;
  void prepareItems();
  void refreshItems();
  void printBands(FormBandKind kind, const std::string& on = "");
  void runRows();

  FormDefinition form_;
  Bindings names_;
  std::unique_ptr<FormView> view_;
  std::unique_ptr<LayoutModule> layout_;
  std::vector<PreparedItem> items_;
  std::vector<PreparedBreak> breaks_;
  std::vector<int> bandControls_;   // by band index: its report control
  bool viewRefused_ = false;
};

// The report layout text a form prints through (docs/reports.md).
std::string FormLayoutText(const FormDefinition& form);

}  // namespace kv
