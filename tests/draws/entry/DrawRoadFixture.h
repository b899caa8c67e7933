// The demo's draw jobs taken through the windows as a project manager
// takes them, each step a `korvane run` of the procedure the desktop opens,
// by script: the draw job list and its draw form, the invoice batch list,
// the draw history. Draws bill into batch 60 "Draw billings", first in the
// batch list's order.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DrawWindowsFixture.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "tests/support/InProcessRun.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/Money.h"

namespace kv::testing {

// A line's figures as worked out by hand: "prior current priorStored stored
// priorRet currentRet priorDue currentDue lastBilled lastStored lastRet
// lastDue".
struct LineFigures {
  const char* phase;
  const char* figures;
};

class DrawRoadTest : public DrawWindowsTest {
protected:
  void SetUp() override {
    DrawWindowsTest::SetUp();
    // The batch the draws bill into, first in the batch list's order.
    OPEN(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = 60;
    ARB.Description = "Draw billings";
    ARB.UserID = "ADM";
    ARB.SortID = 0;
    ADD(ARBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARBATCH);
  }

  // Runs `korvane run PROCEDURE` on the company with the script, as the
  // desktop would; the run must hold every step.
  void korvane(const std::string& procedure, const std::string& script) {
    closeFiles();
    const std::filesystem::path road = folder / "road";
    std::filesystem::create_directories(road);
    const std::string name = "step" + std::to_string(++step_);
    std::ofstream(road / (name + ".txt")) << script;
    testsupport::ProgramRun r = testsupport::KorvaneInProcess(
        road, {"--today", "2026-03-15", "run", procedure, "--data", folder.string(), "--script",
               (road / (name + ".txt")).string(), "--trace", (road / (name + ".jsonl")).string()});
    closeFiles();
    const std::string trace = testsupport::ReadWholeFile(road / (name + ".jsonl"));
    ASSERT_EQ(r.status, 0) << name << " " << procedure << "\n" << r.err << "\n" << trace;
    lastTrace_ = trace;
  }

  // The draw form of the job, opened from the job list.
  static std::string drawForm(const std::string& job, const std::string& name, const std::string& steps) {
    return "window \"Contractor Draw Job Selection\"\ntype ?JOBLOCATOR \"" + job +
           "\"\npress ?UPDATEDRAW\nwindow \"Contractor Draw Request  (" + name + ")\"\n" + steps +
           "window \"Contractor Draw Request\"\npress ?CANCEL\nwindow \"Contractor Draw Job Selection\"\npress "
           "?CLOSE\n";
  }

  // Posts the application into batch 60; `questions` answers what comes
  // between the choice to bill and the billing window, `choices` is what
  // the billing window is given besides its batch and `answers` what comes
  // after its OK.
  void bill(const std::string& job, const std::string& name, const std::string& amount,
            const std::string& questions = "", const std::string& before = "", const std::string& choices = "",
            const std::string& answers = "") {
    korvane("BrowseAIA", drawForm(job, name,
                                  before + "press ?PROGRESSBILLING\nexpect message \"Do you wish to create this Accounts "
                                           "Receivable billing?\"\nanswer 1\n" +
                                      questions +
                                      "window \"Create an A/R Invoice from a Draw Request\"\ntype ?MOD:BATCHID "
                                      "\"60\"\n" +
                                      choices + "press ?OKBUTTON\n" + answers + "expect message \"A billing for $" +
                                      amount +
                                      " has been created in\"\nanswer 1\nexpect message \"completed "
                                      "successfully\"\nanswer 1\n"));
  }

  // Deletes the one draw invoice of batch 60 from the batch list.
  void deleteDrawInvoice() {
    korvane("BrowseARBatch", R"S(window "Accounts Receivable Invoices"
expect row ?BATCHLIST 1 "Draw billings"
select ?BATCHLIST 1
expect rows ?INVOICELIST 1
select ?INVOICELIST 1
press ?DELETEINVOICE
expect message "It will also restore the draw figures"
answer "Yes"
expect rows ?INVOICELIST 0
close
)S");
  }

  void postBatch() {
    korvane("BrowseARBatch", R"S(window "Accounts Receivable Invoices"
select ?BATCHLIST 1
press ?POST
expect rows ?INVOICELIST 0
close
)S");
  }

  // The job's history as its list shows every snapshot, newest first:
  // each row's texts from the application number on.
  void expectHistory(const std::string& job, const std::string& name, const std::vector<std::string>& rows) {
    std::string script = "window \"Contractor Draw Job Selection\"\ntype ?JOBLOCATOR \"" + job +
                         "\"\npress ?DRAWHISTORY\nwindow \"Draw History for Job " + job + " - " + name +
                         "\"\ncheck ?SHOWALL\nexpect rows ?LIST " + std::to_string(rows.size()) + "\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
      script += "expect row ?LIST " + std::to_string(i + 1) + " \"" + rows[i] + "\"\n";
    korvane("BrowseAIA", script + "press ?CLOSE\nwindow \"Contractor Draw Job Selection\"\npress ?CLOSE\n");
  }

  static void expectLines(const std::string& job, const std::vector<LineFigures>& expected, const char* when) {
    for (const LineFigures& e : expected) {
      const JCPHASERecord l = line(job, e.phase);
      std::vector<std::string> want;
      std::string word;
      for (const char* c = e.figures;; ++c) {
        if (*c == ' ' || *c == '\0') {
          if (!word.empty()) want.push_back(word);
          word.clear();
          if (*c == '\0') break;
        } else {
          word += *c;
        }
      }
      ASSERT_EQ(want.size(), 12u) << e.phase;
      const Decimal got[] = {l.PRIORBILLED,      l.CURRENTBILLED,      l.PRIORSTOREDMATERIALS, l.CURRENTSTOREDMATERIAL,
                             l.PRIORRETAINAGE,   l.CURRENTRETAINAGE,   l.PRIORAMOUNTDUE,       l.CURRENTAMOUNTDUE,
                             l.LASTBILLED,       l.LASTSTOREDMATERIAL, l.LASTRETAINAGE,        l.LASTAMOUNTDUE};
      const char* names[] = {"prior", "current", "priorStored", "stored", "priorRet", "currentRet",
                             "priorDue", "currentDue", "lastBilled", "lastStored", "lastRet", "lastDue"};
      for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(got[i].toString(4), testsupport::money(want[i].c_str()).toString(4)) << when << ": line " << e.phase << " " << names[i];
    }
  }

  static ULONG onlyDrawInvoice(const std::string& job) {
    std::vector<ULONG> found;
    OPEN(ARINVB);
    CLEAR(ARINVB);
    ARIB.JobID = job;
    SET(ARINVBRecord::KEYJOBID, ARINVBRecord::KEYJOBID);
    for (NEXT(ARINVB); ERRORCODE() == 0 && CLIP(ARIB.JobID.view()) == job; NEXT(ARINVB)) {
      if (ARIB.AIADRAW == 1) found.push_back(ARIB.InvoiceID);
    }
    CLOSE(ARINVB);
    EXPECT_EQ(found.size(), 1u) << job;
    return found.empty() ? 0 : found.front();
  }

  // The line form's steps that change one line of the open draw form and
  // save it; its OK opens the next line, which `next` leaves unchanged.
  static std::string lineFormSteps(int row, const std::string& phase, const std::string& description,
                                const std::string& typing, bool next = true) {
    return "select ?CURRENTTAB 2\nselect ?BROWSE:1 " + std::to_string(row) +
           "\npress ?CHANGEPHASE\nwindow \"Changing a Billing Phase  (" + phase + " - " + description + ")\"\n" +
           typing + "press ?OK\n" + (next ? "window \"Changing a Billing Phase\"\npress ?CANCEL\n" : "") +
           "window \"Contractor Draw Request\"\n";
  }

  int step_ = 0;
  std::string lastTrace_;
};

}  // namespace kv::testing
