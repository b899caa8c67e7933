// A company of its own for the job-billing tests: every file the runs read
// and write, created empty, with helpers that add a job, its costs, its
// customer and the company's counter.
#pragma once

#include <functional>
#include <string>

#include "jobbilling/AutoBilling.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APDETAIL.h"
#include "platform/dictionary/APINV.h"
#include "platform/dictionary/APINVB.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/EQHEADER.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/PRBCRAFT.h"
#include "platform/dictionary/PRCTABLE.h"
#include "platform/dictionary/PRCTDET.h"
#include "platform/dictionary/PRDETAIL.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/PRTRANS.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERLOG.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {

// Builds a small company on disk for each test and gives helpers to fill and read it. The helpers
// work through shared record buffers such as GLT and ARIB: a fill callback sets the fields, the
// helper writes the record, and the next read or add on that file overwrites the buffer. Tests add
// their records first, call closeForTheWindow before a window runs, and open the files again to
// check what was written.
class JobBillingFixture : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(APDETAIL, APINV, APVENDOR, ARBATCH, ARCUST, ARDETB, ARINV, ARINVB, ARTCODE, ARTITEM, EQHEADER, GLTRANS,
            INMASTER, INPRICE, JCBILLCODE, JCCOST, JCHEADER, JCPHASE, PRBCRAFT, PRCTABLE, PRCTDET, PRDETAIL, PREMP,
            PRSTATE, PRTRANS, SYSTEMS, USERLOG, ARLIMITS);
    // The counter starts at 1045, so a run that bills three customers from it leaves 1048.
    add(SYSTEMS, [] {
      SYS.UseNextInvoiceNo = 1;
      SYS.NextInvoiceNo = 1045;
      SYS.DefaultARAccount = "1200";
      SYS.DefaultIncomeAccount = "4000";
    });
    // Batch 3 is the one options() names, so the two must change together.
    add(ARBATCH, [] {
      ARB.BatchID = 3;
      ARB.Description = "Billings";
    });
  }

  // Closes every file and connection, so that a window run on its own
  // thread opens the company as a user's would.
  static void closeForTheWindow() {
    // CLOSE repeats until the file is no longer open, since a file may have been opened more than
    // once. A test that adds or reads records afterwards has to OPEN the file again.
    for (File* f : File::all()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    CloseIdleConnections();
  }

  template <class Fill>
  void add(File& file, Fill fill) {
    // Clearing first keeps fields of the previous record out of this one, so a fill sets only what
    // matters to its test.
    CLEAR(file);
    fill();
    ADD(file);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // A record of a file that numbers its records: it takes the next number.
  template <class Fill>
  void addNumbered(File& file, Fill fill) {
    CLEAR(file);
    // The number is taken before fill runs, so fill must not clear the record. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(file.access().TryPrimeAutoInc(), 0) << ERROR();
    fill();
    ADD(file);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The terms text stays "Net 30" whatever dueType and dueDays say. The namespace is spelled out
  // because this method hides the function of the same name.
  void addCustomer(ULONG id, const char* name, const char* dueType = "D", BYTE dueDays = 30) {
    testsupport::addCustomer(
        {.id = id, .name = name, .dueTerms = "Net 30", .dueType = dueType, .dueDays = dueDays});
  }

  // A job billed by automatic billing, not by phase, with one method and
  // markup for material.
  ULONG addJob(const char* jobID, ULONG customerID, const char* materialMethod = "1", const char* markup = "10") {
    // With the defaults, a material cost of 100.00 bills at 110.00. A customerID of 0 makes a job
    // without a customer, for which the run opens the customer selector.
    addNumbered(JCHEADER, [&] {
      JCH.JobID = jobID;
      JCH.JobName = std::string("Job ") + jobID;
      JCH.BillingType = "B";
      JCH.Active = 1;
      JCH.CustomerID = customerID;
      JCH.IncomeControl = "4100";
      JCH.MaterialFlag = materialMethod;
      JCH.MaterialMarkup = testsupport::money(markup);
    });
    return JCH.RecordID;
  }

  // Job J100 of customer 5 (Zenith Builders), billing its material code
  // 200 by method 1 with 10 %: the job's record ID.
  ULONG addMaterialJob() {
    addCustomer(5, "Zenith Builders");
    const ULONG id = addJob("J100", 5);
    addCostRecord("J100", "200", 'M');
    return id;
  }

  void addCostRecord(const char* jobID, const char* code, char type) {
    add(JCCOST, [&] {
      JCC.RecordID = costKey(jobID, code, type);
      JCC.JobID = jobID;
      JCC.CostCode = code;
      JCC.CostType = std::string(1, type);
      JCC.Description = std::string("Code ") + code;
      JCC.UnitName = "EA";
    });
  }

  // The key is 24 characters: job and code each padded with blanks, or cut, to 10, then the type
  // and three blanks. J100, 200 and M give "J100      200       M   ". The cost record and its
  // postings meet only if both build the key here.
  static std::string costKey(const char* jobID, const char* code, char type) {
    std::string key = jobID;
    key.resize(10, ' ');
    std::string c = code;
    c.resize(10, ' ');
    return key + c + std::string(1, type) + "   ";
  }

  // A posted job cost: a debit, or a credit when the amount is negative.
  ULONG addCost(const char* jobID, const char* code, char type, const char* amount, const char* quantity = "1",
                const std::function<void()>& more = {}) {
    // The sign moves into DebitCredit: "-30.00" is stored as a credit of 30.00, while zero counts
    // as a debit. The quantity keeps its own sign. The more callback runs last, so it can override
    // any default, such as marking the cost billed.
    Decimal value = testsupport::money(amount);
    addNumbered(GLTRANS, [&] {
      GLT.JobID = jobID;
      GLT.SubsidiaryID = "J";
      GLT.SubsidiaryCode = costKey(jobID, code, type);
      std::string c = code;
      c.resize(10, ' ');
      GLT.CODETYPEGROUP = c + std::string(1, type) + "   ";
      GLT.CostCode = code;
      GLT.CostType = std::string(1, type);
      GLT.TRANSDATE = DATE(1, 15, 2025);
      GLT.JOURNALID = "GJ";
      GLT.Description = "Cost";
      GLT.DebitCredit = value.sign() < 0 ? "C" : "D";
      GLT.AMOUNT = value.sign() < 0 ? -value : value;
      GLT.Quantity = testsupport::money(quantity);
      if (more) more();
    });
    return GLT.RECORDID;
  }

  // The callback sets only the key fields, and the record found is left in the file's shared
  // buffer for the test to check.
  template <class Read>
  void read(File& file, const Key& key, Read set) {
    CLEAR(file);
    set();
    GET(file, key);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The date is fixed, 16 days after the costs addCost posts, so results don't depend on the day
  // the tests run.
  AutoBillingOptions options(char mode = 'P') {
    AutoBillingOptions o;
    o.mode = mode;
    o.batchID = 3;
    o.nextAvailableNumber = true;
    o.today = DATE(1, 31, 2025);
    return o;
  }

  // Takes record numbers as addJob returns them, not job IDs such as "J100".
  JobBillingHandOff tagged(std::initializer_list<ULONG> jobs) {
    JobBillingHandOff limits;
    for (ULONG job : jobs) ToggleTag(limits.AutoJobTagQue, job);
    return limits;
  }

  // Returns a copy, so later reads of the file don't change it. EXPECT is used because ASSERT
  // can't stand in a function that returns a value, so a wrong count is reported and the test goes
  // on.
  ARINVBRecord onlyInvoice() {
    EXPECT_EQ(RECORDS(ARINVB), 1);
    SET(ARINVB);
    NEXT(ARINVB);
    return ARIB;
  }

  // Each line as "item|description|amount", a text line as "text " and its text.
  std::vector<std::string> lineTexts(ULONG invoiceID) {
    std::vector<std::string> texts;
    for (const ARDETBRecord& line : linesOf(invoiceID)) {
      texts.push_back(line.TEXTFLAG == 1 ? "text " + CLIP(line.TEXT.view())
                                         : CLIP(line.ItemID.view()) + "|" + CLIP(line.Description.view()) + "|" +
                                               Decimal(line.AMOUNT).toString(2));
    }
    return texts;
  }

  GLTRANSRecord cost(ULONG id) {
    CLEAR(GLTRANS);
    GLT.RECORDID = id;
    GET(GLTRANS, GLT.KEYRECORDID);
    EXPECT_EQ(ERRORCODE(), 0);
    return GLT;
  }

  std::vector<ARDETBRecord> linesOf(ULONG invoiceID) {
    std::vector<ARDETBRecord> lines;
    // The buffer is cleared before the key is set, so nothing left from an earlier read takes part
    // in the search.
    CLEAR(ARDETB);
    ARDB.INVOICEID = invoiceID;
    SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
    // Reading follows the invoice key, so the first line of another invoice, or the end of the
    // file, ends the list. An invoice without lines gives an empty one.
    for (;;) {
      NEXT(ARDETB);
      if (ERRORCODE() != 0 || ARDB.INVOICEID != invoiceID) break;
      lines.push_back(ARDB);
    }
    return lines;
  }
};

}  // namespace kv::testing
