// ImportARInv: "Import AR Invoices", behind the batch list's import. It lists
// the import sources (keeping the built-in ones current), previews what the
// highlighted source reads from its file (ImportRun.h), shows the rows it
// refused (BrowseErrQue), and on Import writes the invoices into the batch
// in the ARBATCH buffer (ImportWriting.h), warns of customers taken over
// their credit limit, and closes. A user who may only read the receivables
// is refused.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "invoices/import/ImportDialogs.h"
#include "invoices/import/ImportLayout.h"
#include "invoices/import/ImportPreview.h"
#include "invoices/import/ImportRun.h"
#include "invoices/import/ImportWriting.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCLIMITS.h"
#include "platform/dictionary/PRTIMX.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/ImportedInvoiceAmounts.h"

namespace kv {

namespace ImportARInvInternal {

// Runs an import in two stages that share one object, run_: the preview reads a file into it, and
// the import writes it to the batch and drops it. While run_ exists the preview columns stay
// fixed; without it they follow the highlighted source, and Import does nothing. Editing, deleting
// and previewing a source start by loading its record into the JCLIMITS buffer, which the steps
// after them then use. The target batch is copied when the window opens, so later use of the
// ARBATCH buffer cannot redirect the import.
constexpr const char* caption = "Import AR Invoices";

// The layout travels with the row so that moving the highlight can rebuild the preview columns
// without reading JCLIMITS again.
struct SourceRow {
  STRING<40> ReportTitle;
  ULONG LIMITID = 0;
  STRING<500> Layout;
  std::vector<FieldRef> kvFields() { return {fieldRef(ReportTitle), fieldRef(LIMITID), fieldRef(Layout)}; }
};

// The preview's columns are the source's (ImportPreview.h); a row holds the
// text of each, in order. The list has room for this many.
constexpr std::size_t previewColumnsRoom = 48;

// The number of cells depends on the source, so the field list is built from the cells present at
// the time of the call rather than fixed.
struct PreviewRow {
  std::vector<STRING<100>> cells;
  std::vector<FieldRef> kvFields() {
    std::vector<FieldRef> fields;
    for (STRING<100>& cell : cells) fields.push_back(fieldRef(cell));
    return fields;
  }
};

// The second name depends on the company: with GNAME "ABC" it is "*Invoices from ABC". The
// comparison is exact, so a title that differs in case or spacing does not match.
bool builtInName(const std::string& name) {
  return name == BuiltInSourceName || name == "*Invoices from " + CLIP(GNAME.view());
}

// The layout a built-in source must carry, "" for any other source.
std::string builtInLayoutOf(const std::string& name) {
  if (name == BuiltInSourceName) return BuiltInLayout;
  if (name == OtherProductSourceName || name == "*Invoices from " + CLIP(GNAME.view())) return ShortBuiltInLayout;
  return "";
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ImportARInv"), Form(window) {
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCountDisplay);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // Held in a member rather than a local, so the three files stay open until Kill; if they
    // cannot be opened, Init ends before the window does.
    files_.emplace({&ACCESS::JCLIMITS, &ACCESS::PRTIMX, &ACCESS::ARBATCH});
    if (!files_->opened()) return Level::Notify;
    RemembersPosition = true;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CLOSE"), RequestCancelled);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    Control& sources = Form[Form.number("?SOURCELIST")];
    // The list works on the member queue itself, so readSources only has to refill Sources and
    // redisplay the control.
    sources.queue = &Sources;
    sources.cellColors = shaded;
    Control& preview = Form[Form.number("?PREVIEWLIST")];
    preview.queue = &Preview;
    preview.cellColors = shaded;
    Form[Form.number("?LOC:RECORDCOUNTDISPLAY")].hidden = GLO.RECORDCOUNTS == 0;
    // Copied before anything else in the window can move the ARBATCH buffer; importInvoices takes
    // the batch number from this copy.
    batch_ = ARB;
    // Must come before readSources, or the list would show the old layouts and miss a source
    // created here.
    keepBuiltInSourcesCurrent();
    readSources();
    SetUpHelp("");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == Form.number("?PREVIEWBUTTON")) previewFile();
    else if (field == Form.number("?IMPORT")) importInvoices();
    else if (field == Form.number("?INSERT")) editSource(InsertRecord);
    else if (field == Form.number("?CHANGE")) editSource(ChangeRecord);
    else if (field == Form.number("?DELETE")) deleteSource();
    else if (field == Form.number("?HELP")) Help.ShowTopic();
    return Level::Benign;
  }

  // A preview stays in the columns of the source that read it.
  int TAKENEWSELECTION() override {
    if (FIELD() == Form.number("?SOURCELIST") && !run_) buildPreviewFormat();
    return FrameWindowManager::TAKENEWSELECTION();
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    // The files are let go only after the base class has finished its own closing work.
    files_.reset();
    return level;
  }

private:
  static CellColors shaded(int row, int) {
    return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
  }

  // ---- the sources ----

  void readSources() {
    // The list is refilled from scratch after each edit or deletion; without this the sources
    // would appear twice.
    Sources.Free();
    CLEAR(JCLIMITS);
    JCL.REPORT = ImportSourceKind;
    ScanResult scan = ScanMatching(JCL.KEYREPORT, 1, [&] {
      Sources.ReportTitle = JCL.ReportTitle;
      Sources.LIMITID = JCL.LIMITID;
      Sources.Layout = JCL.ImportLayout;
      Sources.Add();
    });
    if (scan.failed()) MESSAGE(ERROR() + " Getting JCLimits", caption, Icon::Hand);
    Control& list = Form[Form.number("?SOURCELIST")];
    // Keeps the highlight on a real row. With row 5 highlighted and 4 rows left after a deletion
    // it moves to 4; a list that has become empty gets 0, which highlightedSource treats as none.
    if (list.selected < 1 && Sources.Records() > 0) list.selected = 1;
    if (list.selected > Sources.Records()) list.selected = static_cast<int>(Sources.Records());
    DISPLAY(Form.number("?SOURCELIST"));
    // The highlighted source may have a new layout after an edit, so the headings are rebuilt,
    // unless a preview is holding them.
    if (!run_) buildPreviewFormat();
  }

  // The built-in sources keep their layouts; a company without one gets it.
  void keepBuiltInSourcesCurrent() {
    bool found = false;
    // Rows to correct are gathered here and written after the scan, because each write reloads the
    // JCLIMITS buffer the scan is reading into.
    std::vector<JCLIMITSRecord> changed;
    CLEAR(JCLIMITS);
    JCL.REPORT = ImportSourceKind;
    ScanResult scan = ScanMatching(JCL.KEYREPORT, 1, [&] {
      std::string layout = builtInLayoutOf(CLIP(JCL.ReportTitle.view()));
      // Leaves only this row: an empty layout marks a source that is not built in, and the scan
      // goes on to the next.
      if (layout.empty()) return;
      found = true;
      if (CLIP(JCL.ImportLayout.view()) != layout) {
        JCL.ImportLayout = layout;
        changed.push_back(JCL);
      }
    });
    if (scan.failed()) {
      MESSAGE(ERROR() + " Getting JCLimits", caption, Icon::Hand);
      // Stops before the creation step, since after a failed read "not found" proves nothing and a
      // second built-in source could be added.
      return;
    }
    for (const JCLIMITSRecord& row : changed) {
      CLEAR(JCLIMITS);
      // The row is fetched by its id first, so that PUT has a current record to replace; the
      // assignment then puts the corrected copy over it. The last error check covers both a failed
      // GET and a failed PUT.
      JCL.LIMITID = row.LIMITID;
      GET(JCLIMITS, JCL.KEYLIMITID);
      if (ERRORCODE() == 0) {
        JCL = row;
        PUT(JCLIMITS);
      }
      if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Saving JCLimits", caption);
    }
    if (!found) createBuiltInSource();
  }

  void createBuiltInSource() {
    CLEAR(JCLIMITS);
    // The number is reserved before the fields are filled, and a failure here ends the method with
    // nothing added.
    if (!ReserveAutoNumber(JCLIMITS)) {
      TellWriteFailure(ERROR() + " Auto Incrementing JCLimits", "");
      return;
    }
    JCL.USERID = UserID;
    JCL.REPORT = ImportSourceKind;
    JCL.MODIFYDATE = TODAY();
    JCL.ReportTitle = BuiltInSourceName;
    JCL.ImportLayout = BuiltInLayout;
    JCL.JOBTO = "MM/DD/YYYY";
    JCL.PRINTORDER = "C";
    JCL.SKIP = 1;
    ADD(JCLIMITS);
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + " Inserting JCLimits", "");
      // A failed ADD may leave the reserved number held, so it is given back, but only if it is
      // still reserved.
      if (HasReservedNumber(JCLIMITS)) ReleaseAutoNumber(JCLIMITS);
    }
  }

  // The highlighted source into the JCLIMITS buffer; false when none.
  bool highlightedSource() {
    Control& list = Form[Form.number("?SOURCELIST")];
    // Rows count from 1, so 0 means that nothing is highlighted.
    if (list.selected < 1 || list.selected > Sources.Records()) return false;
    CLEAR(JCLIMITS);
    JCL.LIMITID = Sources.row(static_cast<std::size_t>(list.selected)).LIMITID;
    // The queue holds only three of the source's fields, so the whole record is read again.
    // Callers rely on JCL holding it when this returns true.
    GET(JCLIMITS, JCL.KEYLIMITID);
    if (ERRORCODE() == 0) return true;
    MESSAGE(ERROR() + " Getting JCLimits", caption, Icon::Hand);
    return false;
  }

  void editSource(int request) {
    if (request != InsertRecord && !highlightedSource()) return;
    // Adding needs no highlighted row, but it does need an empty buffer, or the new source would
    // start with the values of the last one read.
    if (request == InsertRecord) CLEAR(JCLIMITS);
    GLOBALREQUEST = static_cast<BYTE>(request);
    CallProcedure("UpdateARInvImport");
    readSources();
  }

  void deleteSource() {
    if (!highlightedSource()) return;
    // The title is tested in the record just read, so this has to follow highlightedSource.
    if (builtInName(CLIP(JCL.ReportTitle.view()))) {
      MESSAGE("This Import Type cannot be deleted", "Cannot Delete", Icon::Exclamation);
      return;
    }
    GLOBALREQUEST = DeleteRecord;
    CallProcedure("UpdateARInvImport");
    readSources();
  }

  // ---- the preview ----

  // The source's file exists, or the user chose another one (saved to the
  // source at once); false when the preview ends here.
  bool importFileFound() {
    std::string file = CLIP(JCL.NameFrom.view());
    // An empty name, a missing file and a folder all lead to the question below.
    if (!file.empty() && std::filesystem::is_regular_file(ImportFilePath(file))) return true;
    // MESSAGE answers with the number of the button, so 1 is Yes and any other answer ends the
    // preview.
    if (MESSAGE("The selected import file, " + file + " does not exist.|Do you wish to select a different file?",
                "Select New Filename", Icon::Question, "&Yes|&No") != 1)
      return false;
    FileDialogRequest dialog;
    dialog.title = "Select An Import File";
    dialog.mask = "Text Files|*.txt|All Files|*.*";
    dialog.fileName = file;
    std::vector<std::string> chosen = FILEDIALOG(dialog);
    if (chosen.empty() || CLIP(chosen.front()).empty()) return false;
    JCL.NameFrom = CLIP(chosen.front());
    PUT(JCLIMITS);
    // A failed save is reported but does not stop the preview, because the JCL buffer already
    // holds the chosen name for this run.
    if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Saving JCLimits", caption);
    return true;
  }

  void previewFile() {
    if (Form[Form.number("?PREVIEWBUTTON")].disabled || !highlightedSource()) return;
    if (!importFileFound()) return;
    // The equivalency form the run may open checks against this source's rows.
    if (!LoadImportEquivalencyList(JCL.LIMITID)) {
      MESSAGE(ERROR() + " Getting PRTimX", caption, Icon::Hand);
      return;
    }
    // The earlier run goes first, so a read that fails below leaves nothing behind for Import to
    // write.
    run_.reset();
    Preview.Free();
    // The columns are settled before the run is read, because showPreview fills one cell for each
    // of them.
    buildPreviewFormat();
    run_ = std::make_unique<ImportRun>(ImportSourceOf(JCL), conversation_);
    bool read = run_->read();
    // Copied out of the run before it can be dropped; BrowseErrQue takes its rows from this shared
    // list, not from the run.
    ImportErrorList() = run_->errors();
    if (!read) {
      run_.reset();
      return;
    }
    if (!ImportErrorList().empty()) {
      WarningBeep();
      // Must be set before the call: BrowseErrQue changes it only on Cancel, so a 0 left from an
      // earlier import would otherwise discard this one.
      ImportProceed = 1;
      CallProcedure("BrowseErrQue");
      if (ImportProceed == 0) run_->discard();
    }
    showPreview();
  }

  // The preview's columns follow the highlighted source's header layout.
  void buildPreviewFormat() {
    previewColumns_.clear();
    Control& list = Form[Form.number("?PREVIEWLIST")];
    // The highlighted preview row is remembered here and put back once the columns have been
    // replaced.
    const int shown = list.selected;
    Control& sources = Form[Form.number("?SOURCELIST")];
    if (sources.selected >= 1 && sources.selected <= Sources.Records()) {
      previewColumns_ = PreviewColumnsOf(ReadImportLayout(Sources.row(static_cast<std::size_t>(sources.selected)).Layout.view()).header);
    }
    // A layout with more columns than the list has room for loses those at the end: of 50, the
    // first 48 are shown.
    if (previewColumns_.size() > previewColumnsRoom) previewColumns_.resize(previewColumnsRoom);
    // All 48 places are reset, not just those in use. When a source with 5 columns follows one
    // with 8, columns 6 to 8 become blank with width 0 instead of keeping the old headings.
    list.headings.assign(previewColumnsRoom, "");
    list.columnWidths.assign(previewColumnsRoom, 0);
    for (std::size_t i = 0; i < previewColumns_.size(); ++i) {
      list.headings[i] = previewColumns_[i].heading;
      list.columnWidths[i] = previewColumns_[i].width;
    }
    list.selected = shown;
    DISPLAY(Form.number("?PREVIEWLIST"));
  }

  void showPreview() {
    Preview.Free();
    for (const ImportHeader& header : run_->headers()) {
      // The queue's buffer keeps its cells after Add, so without clearing it each row would also
      // carry the cells of the rows before it.
      Preview.cells.clear();
      for (const PreviewColumn& column : previewColumns_) Preview.cells.emplace_back(PreviewCell(header, column.code));
      Preview.Add();
    }
    const long rows = Preview.Records();
    // With rows to show, Import opens and Preview closes, so the rows on screen stay those of the
    // run to be written. With none, both buttons keep their state.
    if (rows > 0) {
      Form[Form.number("?IMPORT")].disabled = false;
      Form[Form.number("?PREVIEWBUTTON")].disabled = true;
      RecordCountDisplay = std::to_string(rows) + (rows == 1 ? " Record" : " Records");
    }
    DISPLAY();
  }

  // ---- the import ----

  void importInvoices() {
    // Import needs a run with at least one invoice; run_ is null before the first preview, after a
    // failed read and after an import attempt.
    if (!run_ || run_->headers().empty()) return;
    if (!importOfTheseContentsWanted()) return;
    ImportWriteResult result = WriteImportedInvoices(*run_, batch_.BatchID);
    // Dropped whether or not the writing succeeded, so pressing Import again cannot write the same
    // run twice.
    run_.reset();
    Preview.Free();
    Form[Form.number("?IMPORT")].disabled = true;
    if (!result.written) {
      TellWriteFailure(result.failure + "|No invoice was imported.", caption);
      DISPLAY();
      return;
    }
    for (const ImportCreditEntry& entry : result.credit) {
      std::string title;
      // The call fills in title as well as returning the text; an empty text means there is
      // nothing to warn of for this entry.
      std::string text = ImportCreditWarning(entry, title);
      if (!text.empty()) MESSAGE(text, title, Icon::Exclamation);
    }
    tellImported(result.invoiceIDs);
    SETRESPONSE(RequestCompleted);
    // Posted last, so the window closes after the user has seen the credit warnings and the
    // totals.
    POST(Event::CloseWindow);
  }

  // "2 invoices imported, 391.00.": what the batch received.
  void tellImported(const std::vector<ULONG>& invoiceIDs) {
    std::vector<ARINVBRecord> invoices;
    OpenedFor read({&ACCESS::ARINVB});
    // The amounts come from the invoices as stored, not from the file. If ARINVB cannot be opened
    // the loop runs over an empty list, so no GET is tried on it.
    for (ULONG id : read.opened() ? invoiceIDs : std::vector<ULONG>{}) {
      CLEAR(ARINVB);
      ARIB.InvoiceID = id;
      GET(ARINVB, ARIB.KEYINVOICEID);
      if (ERRORCODE() == 0) invoices.push_back(ARIB);
    }
    // Counts the invoices written, whether or not each could be read back for the total.
    std::size_t count = invoiceIDs.size();
    // The picture pads the amount on the left to a fixed width; LEFT and CLIP strip that padding
    // so it fits into the sentence.
    TellUser("Invoices Imported", std::to_string(count) + (count == 1 ? " invoice" : " invoices") + " imported, " +
                                      CLIP(LEFT(FORMAT(ImportedInvoicesTotal(invoices), "@n-15.2"))) + ".");
  }

  // Contents imported before are imported again only when the user says
  // so: an exported file carries no invoice numbers, so a second import
  // (a rerun after a crash) bills every invoice in it twice.
  bool importOfTheseContentsWanted() {
    std::string failure;
    std::optional<EarlierImport> earlier = EarlierImportOf(run_->contentDigest(), failure);
    // Tested before the result, because an empty result can also come from a failed lookup. When
    // the history cannot be read, the import is refused rather than taken as new.
    if (!failure.empty()) {
      TellWriteFailure(failure + "|No invoice was imported.", caption);
      return false;
    }
    if (!earlier) return true;
    // A zero date means the day is not known, and the user and file name are likewise left out of
    // the question when empty.
    std::string when = earlier->date ? TRIM(FORMAT(Value(earlier->date), "@d2")) : std::string("an earlier day");
    // The final 2 makes No the default button, so pressing Enter without reading does not import
    // again; only button 1 returns true.
    return MESSAGE("These contents were imported on " + when + (earlier->user.empty() ? "" : " by " + earlier->user) +
                       (earlier->file.empty() ? "" : ", from " + earlier->file) +
                       ".|An exported file carries no invoice numbers: importing it again bills each of its "
                       "invoices a second time.||Do you want to import it again?",
                   "File Already Imported", Icon::Question, "&Yes|&No", 2) == 1;
  }

  Window& Form;
  Bindings Names;
  std::optional<OpenedFor> files_;
  Queue<SourceRow> Sources;
  Queue<PreviewRow> Preview;
  STRING<20> RecordCountDisplay;
  // Only BatchID is used from this copy, as the target of the writing.
  ARBATCHRecord batch_{};
  // Belongs to the window rather than to a run, so the same object is passed to each preview;
  // being declared before run_, it is also destroyed after it.
  ImportConversation conversation_;
  // Null whenever there is no preview to import; the column and import methods test it for that.
  std::unique_ptr<ImportRun> run_;
  std::vector<PreviewColumn> previewColumns_;
};

}  // namespace ImportARInvInternal

void ImportARInv() {
  using namespace ImportARInvInternal;
  // Refused before the window or its files are opened, with the response set here because no
  // window will run to set it.
  if (ARREADONLY == 1) {
    MESSAGE("You have read-only access to Accounts Receivable.|No invoice can be imported.", caption,
            Icon::Exclamation);
    GLOBALRESPONSE = RequestCancelled;
    return;
  }
  // Declared before the manager, which keeps a reference to it, so the window outlives its
  // manager.
  Window Form("zunar$zunarimp", "IMPORTARINV$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ImportARInv);

}  // namespace kv
