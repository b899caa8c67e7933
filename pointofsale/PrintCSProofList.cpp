// PrintCSProofList: the proof listing of the registers tagged in the
// register list (TAGQUE), so that their unposted sales can be checked
// before they are posted: register by register, each sale with its lines
// and totals, each cash movement of the drawer, the register's totals and
// float, and grand totals when more than one register is listed. Asked
// with REPORTFILTER "Recall", it lists every suspended sale of all
// registers under one heading instead. Records of 0.00 (an exchange that
// came to nothing, a movement of no cash) are not listed, but a sale of
// 0.00 is counted as the drawer summary and the posting count it, and the
// page says so. It reads only.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "frame/FileErrorWarning.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "pointofsale/RegisterSalesListing.h"

namespace kv {

namespace PrintCSProofListInternal {

// The register of the suspended sales of a recall run.
constexpr LONG SuspendedSalesRegister = 0;

struct ListedRow {
  LONG registerId;
  ULONG recordId;
  auto operator<=>(const ListedRow&) const = default;
};

// A record of 0.00: counted in its register's figures, not listed.
struct UnlistedRow {
  LONG registerId;
  RegisterRowFigures figures;
};

class ProofList : public ReportFrame {
public:
  ProofList() : ReportFrame("PrintCSProofList", "zunar$zunarpos", 2206), listing_(Names) {
    recall_ = CLIP(REPORTFILTER.view()) == "Recall";
    PdfName = "Cash Sales Proof List.pdf";
    AddFile(RELATE::CSBATCH);
    AddFile(RELATE::CSHEADB);
    AddFile(RELATE::CSDETB);
    AddFile(RELATE::ARTCODE);
    Names.bindVariable("REPORTRUNDATE", runDate_);
    Names.bindVariable("REPORTRUNTIME", runTime_);
    Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
  }

protected:
  bool Start() override {
    EMAILME = 0;
    ReportPdfRequest = 0;
    PDFFILENAME = CLIP(PDFPATH.view()) + "\\" + PdfName;
    return true;
  }

  // The whole listing prints in one step, after the selection; with no
  // register to list there is nothing to print.
  int ReadNext() override {
    if (std::exchange(listed_, true)) return ErrorCode::RecordNotAvailable;
    select();
    return registers_.empty() ? ErrorCode::RecordNotAvailable : ErrorCode::NoError;
  }

  void OpenReport() override {
    ReportFrame::OpenReport();
    ApplyReportAppearance(report());
    runDate_ = TODAY();
    runTime_ = CLOCK();
    footerMessage_ = CLIP(REPORTFOOTERMESSAGE.view());
  }

  void TakeRecord() override {
    for (LONG registerId : registers_) printRegister(registerId);
    if (registers_.size() > 1) listing_.printGrandTotals(report());
  }

  // The message counts the unposted register records on file.
  bool TellNothingToPrint() override {
    if (!previewing()) return false;
    const bool opened = RELATE::CSHEADB.Open() == Level::Benign;
    const long long records = RECORDS(CSHEADB);
    if (opened) RELATE::CSHEADB.Close();
    MESSAGE(NothingToPrintText(records), "Nothing to Print...", Icon::Exclamation, std::string_view(prompts().ButtonOk));
    return true;
  }

private:
  void select() {
    if (recall_) selectSuspendedSales();
    else selectTaggedRegisters();
    std::sort(registers_.begin(), registers_.end());
    std::sort(rows_.begin(), rows_.end());
  }

  // Every suspended sale of any register, under one heading.
  void selectSuspendedSales() {
    registers_.push_back(SuspendedSalesRegister);
    ScanResult scan = ScanFile(CSHEADB, [&] {
      if (CSHB.Suspended != 0) take(SuspendedSalesRegister);
    });
    if (scan.failed()) FileErrorWarningText(35, NAME(CSHEADB));
  }

  // The finished sales and drawer rows of each tagged register.
  void selectTaggedRegisters() {
    for (long i = 1; i <= TAGQUE.Records(); ++i) {
      TAGQUE.Get(i);
      const LONG registerId = TAGQUE.ID;
      registers_.push_back(registerId);
      CLEAR(CSHEADB);
      CSHB.BATCHID = static_cast<ULONG>(registerId);
      ScanResult scan = ScanMatching(CSHB.KEYBATCHID, 1, [&] {
        if (CSHB.Suspended == 0) take(registerId);
      });
      if (scan.failed()) FileErrorWarningText(35, NAME(CSHEADB));
    }
  }

  // The record in CSHB, under the register it is listed for.
  void take(LONG registerId) {
    if (CSHB.TOTAL != 0) rows_.push_back({registerId, CSHB.RECORDID});
    else unlisted_.push_back({registerId, RegisterRowFiguresOf(CSHB)});
  }

  void printRegister(LONG registerId) {
    const CSBATCHRecord cashRegister = registerRecord(registerId);
    REPORTFILTER = "";
    listing_.printRegisterHeading(report(), registerId, CLIP(cashRegister.Description.view()));
    for (const ListedRow& row : rows_) {
      if (row.registerId == registerId) printListedRow(row.recordId);
    }
    for (const UnlistedRow& row : unlisted_) {
      if (row.registerId == registerId) listing_.countUnlistedRow(row.figures);
    }
    listing_.printRegisterTotals(report(), cashRegister.FLOATAMOUNT, registers_.size() > 1);
  }

  // The register's record; the suspended sales' heading in a recall run.
  CSBATCHRecord registerRecord(LONG registerId) {
    CLEAR(CSBATCH);
    if (recall_) {
      CSB.Description = "Suspended Sales";
      return CSB;
    }
    CSB.BatchID = static_cast<USHORT>(registerId);
    GET(CSBATCH, CSB.KEYBATCHID);
    if (ERRORCODE() != 0) {
      CLEAR(CSBATCH);
      CSB.BatchID = static_cast<USHORT>(registerId);
    }
    return CSB;
  }

  void printListedRow(ULONG recordId) {
    CLEAR(CSHEADB);
    CSHB.RECORDID = recordId;
    GET(CSHEADB, CSHB.KEYRECORDID);
    // A row another station posted or deleted since the selection is gone.
    if (ERRORCODE() != 0) return;
    const ListedRegisterSale sale = ListedRegisterSaleOf(CSHB);
    listing_.printRow(report(), sale, sale.figures.drawerRow ? std::vector<ListedSaleLine>{} : linesOf(recordId));
  }

  std::vector<ListedSaleLine> linesOf(ULONG recordId) {
    std::vector<ListedSaleLine> lines;
    CLEAR(CSDETB);
    CSDB.HeaderID = recordId;
    ScanResult scan = ScanMatching(CSDB.KEYHEADERID, 1, [&] { lines.push_back(ListedSaleLineOf(CSDB)); });
    if (scan.failed()) FileErrorWarningText(35, NAME(CSDETB));
    return lines;
  }

  RegisterSalesListing listing_;
  bool recall_ = false;
  bool listed_ = false;
  std::vector<LONG> registers_;
  std::vector<ListedRow> rows_;
  std::vector<UnlistedRow> unlisted_;
  LONG runDate_ = 0, runTime_ = 0;
  STRING<100> footerMessage_;
};

}  // namespace PrintCSProofListInternal

void PrintCSProofList() {
  PrintCSProofListInternal::ProofList report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintCSProofList);

}  // namespace kv
