// A draw job for the draw tests: job 102400 "Willowbrook Clinic", prepared
// for its fourth application, with three contract lines, a text line and two
// change-order lines, and a third change order dated after the period.
#pragma once

#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCBILLDET.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCCOD.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Strings.h"
#include "receivables/DrawFigures.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {

// Builds one consistent draw job in empty files before each test and reads its records back
// afterwards. SetUp makes and opens the files, adds the customer and the job, then turns a table
// of these rows into JCPHASE records and adds the change orders. Amounts stay text here and become
// money in addLine. The helpers work through the shared record buffers (JCH, JCP, JCCO and so on),
// so a call overwrites what an earlier one on the same file left there.
struct DrawLineRow {
  const char* phase;
  const char* changeOrder;  // "" on contract lines
  ULONG coid;
  const char* scheduled;
  const char* prior;
  const char* current;
  const char* stored;
  const char* priorRetainage;
  const char* currentRetainage;
  const char* priorDue;
  BYTE text;
};

// The job's header repeats the sums of its lines and has to be changed with them: CurrentContract
// 135,000.00 is the total scheduled, and Billed 47,000.00 the total prior (30,000.00 + 15,000.00 +
// 2,000.00).
class DrawJobTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    // Opened through their managers, as the program opens them: a
    // procedure that opens and closes them again leaves them open.
    for (File* f : {&JCHEADER, &JCPHASE, &JCCOH, &JCCOD, &JCBILLHD, &JCBILLDET, &ARCUST, &SYSTEMS}) {
      // CREATE comes first because it leaves the file empty, so the readers below find only what
      // this test has written.
      CREATE(*f);
      ASSERT_EQ(f->access().Open(), 0) << ERROR();
    }
    addCustomer();
    addJob();
    const DrawLineRow lines[] = {
        {"01", "", 0, "40000.00", "30000.00", "6000.00", "0", "3000", "600", "27000.00", 0},
        {"02", "", 0, "60000.00", "15000.00", "9000.00", "4000.00", "1500", "1300", "13500.00", 0},
        {"03", "", 0, "25000.00", "0", "0", "2500.00", "0", "250", "0", 0},
        {"04", "", 0, "0", "0", "0", "0", "0", "0", "0", 1},
        {"CO-02", "CO-02", 2, "2000.00", "2000.00", "0", "0", "200", "0", "1800.00", 0},
        {"CO-01", "CO-01", 1, "8000.00", "0", "4000.00", "0", "0", "400", "0", 0},
    };
    USHORT sort = 0;
    // The counter goes up before the call, so lines are numbered from 1. That number is both
    // SORTID and the RECORDID that line() looks up: line(5) is CO-02.
    for (const DrawLineRow& l : lines) addLine(l, ++sort);
    addChangeOrder(1, "CO-01", DATE(3, 10, 2025), "8000.00", 1);
    addChangeOrder(2, "CO-02", DATE(1, 15, 2025), "2000.00", 1);
    // Approved five days after the period's end of 31 March and with INDRAW 0, so it has no line
    // in the table and no share in the contract sum.
    addChangeOrder(3, "CO-03", DATE(4, 5, 2025), "3000.00", 0);
  }

  static void put(File& file) {
    // ASSERT leaves only this function, so SetUp goes on to the next record, but the fatal failure
    // still keeps the test body from running.
    ADD(file);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void addCustomer() {
    testsupport::addCustomer({.id = 240,
                              .name = "Clinic Trust;Willowbrook",
                              .address = "12 Elm Row",
                              .city = "Brookfield",
                              .state = "WI",
                              .zip = "53005"});
  }

  static void addJob() {
    CLEAR(JCHEADER);
    JCH.RecordID = 24;
    JCH.JobID = "102400";
    JCH.JobName = "Willowbrook Clinic";
    JCH.BillingType = "A";
    JCH.Active = 1;
    JCH.CustomerID = 240;
    JCH.AppNo = "4";
    JCH.AIAInvoiceNoPrefix = "Draw-";
    JCH.AIAEndDate = DATE(3, 31, 2025);
    JCH.AIACURRENTAPPDATE = DATE(3, 31, 2025);
    JCH.Latitude = "Include";
    JCH.CurrentContract = testsupport::money("135000.00");
    JCH.Billed = testsupport::money("47000.00");
    put(JCHEADER);
  }

  static void addLine(const DrawLineRow& l, USHORT sort) {
    using testsupport::money;
    CLEAR(JCPHASE);
    JCP.RECORDID = sort;
    JCP.SORTID = sort;
    JCP.JOBID = "102400";
    JCP.PHASENUMBER = l.phase;
    JCP.CHANGEORDERID = l.changeOrder;
    JCP.COID = l.coid;
    JCP.TEXTFLAG = l.text;
    if (l.text) JCP.TEXT = "Allowances as agreed on site.";
    JCP.DESCRIPTION = std::string("Work of ") + l.phase;
    JCP.CONTRACTAMOUNT = money(l.scheduled);
    JCP.PRIORBILLED = money(l.prior);
    JCP.CURRENTBILLED = money(l.current);
    JCP.CURRENTSTOREDMATERIAL = money(l.stored);
    JCP.PRIORRETAINAGE = money(l.priorRetainage);
    JCP.CURRENTRETAINAGE = money(l.currentRetainage);
    JCP.PRIORAMOUNTDUE = money(l.priorDue);
    // Worked out by DrawLineAmountDue from the row's own figures, so the table needs no column for
    // it and a changed row stays consistent.
    JCP.CURRENTAMOUNTDUE = DrawLineAmountDue({money(l.scheduled), money(l.prior), money(l.current), money(l.stored),
                                              money(l.priorRetainage), money(l.currentRetainage), money(l.priorDue),
                                              10});
    JCP.AIARETAINAGE = l.text ? 0 : 10;
    put(JCPHASE);
  }

  static void addChangeOrder(ULONG coid, const char* number, DATE approved, const char* amount, BYTE inDraw) {
    CLEAR(JCCOH);
    JCCO.COID = coid;
    JCCO.JobID = "102400";
    JCCO.CHANGEORDERID = number;
    JCCO.STATUS = "Approved";
    JCCO.APPROVEDDATE = approved;
    JCCO.ORIGINATIONDATE = approved;
    JCCO.APPROVEDAMT = testsupport::money(amount);
    JCCO.INDRAW = inDraw;
    put(JCCOH);
  }

  // The job into the JCHEADER buffer, as a caller positions it.
  static void fetchJob() {
    CLEAR(JCHEADER);
    JCH.JobID = "102400";
    GET(JCHEADER, JCHEADERRecord::KEYJOBID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Returns a copy of the buffer. A missing record fails the test but still returns what the
  // buffer holds; EXPECT is used because ASSERT cannot stand in a function that returns a value.
  static JCPHASERecord line(ULONG recordID) {
    CLEAR(JCPHASE);
    JCP.RECORDID = recordID;
    GET(JCPHASE, JCPHASERecord::KEYRECORDID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return JCP;
  }

  static std::vector<JCBILLHDRecord> snapshots() {
    std::vector<JCBILLHDRecord> rows;
    SET(JCBILLHD);
    // NEXT fills the same buffer each time, so every row is copied out before the next read. An
    // error of any kind ends the loop, not just the end of the file.
    for (NEXT(JCBILLHD); ERRORCODE() == 0; NEXT(JCBILLHD)) rows.push_back(JCBH);
    return rows;
  }

  static std::vector<JCBILLDETRecord> snapshotLines() {
    std::vector<JCBILLDETRecord> rows;
    SET(JCBILLDET);
    for (NEXT(JCBILLDET); ERRORCODE() == 0; NEXT(JCBILLDET)) rows.push_back(JCBD);
    return rows;
  }
};

}  // namespace kv::testing
