// A unit-price job on a company of its own: job 300100 billed by unit price
// for customer 21 (terms "D" 30), contract 10,000.00 with 10 % retention;
// line 010 at 12.3456, line 020 at 25.00 whose cost record names
// subcontractor 7 (10 % retainage on the cost record, 5 % and terms "N" 30
// on the vendor), line 030 of no subcontractor; AR batch 3, AP batch 2;
// today is 2025-01-15.
#pragma once

#include <string>
#include <vector>

#include "tests/jobbilling/JobBillingFixture.h"
#include "jobbilling/unitprice/UnitPriceShared.h"
#include "platform/dictionary/APBATCH.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/Globals.h"
#include "receivables/UnitPriceBilling.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {

// Adds a record to an open file; the second takes the file's next number.
template <class Fill>
void addRow(File& file, Fill fill) {
  CLEAR(file);
  fill();
  ADD(file);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

template <class Fill>
void addNumberedRow(File& file, Fill fill) {
  CLEAR(file);
  ASSERT_EQ(file.access().TryPrimeAutoInc(), 0) << ERROR();
  fill();
  ADD(file);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

inline std::string unitPriceCostKey(const char* jobID, const char* code, char type) {
  std::string key = jobID;
  key.resize(10, ' ');
  std::string c = code;
  c.resize(10, ' ');
  return key + c + std::string(1, type) + "   ";
}

inline void addUnitPriceLine(USHORT sort, const char* phase, const char* description, const char* price,
                             const char* estimate, const char* code) {
  addNumberedRow(JCPHASE, [&] {
    JCP.JOBID = "300100";
    JCP.SORTID = sort;
    JCP.PHASENUMBER = phase;
    JCP.DESCRIPTION = description;
    JCP.UNITNAME = "CY";
    JCP.UNITPRICE = testsupport::money(price);
    JCP.ESTIMATEDQUANTITY = testsupport::money(estimate);
    JCP.CONTRACTAMOUNT = UnitPriceLineAmount(testsupport::money(estimate), testsupport::money(price));
    if (*code) {
      std::string c = code;
      c.resize(10, ' ');
      JCP.CostCode = c + "S   ";
    }
  });
}

// The job, its lines, cost records, customer, vendor and AP batch; the
// files must be open.
inline void AddUnitPriceJob() {
  addRow(APBATCH, [] {
    APB.BATCHID = 2;
    APB.DESCRIPTION = "Subcontracts";
  });
  addRow(ARCUST, [] {
    ARC.CustomerID = 21;
    ARC.CustomerName = "Northgate Highway District";
    ARC.Address = "400 County Complex Dr";
    ARC.City = "Marble Falls";
    ARC.State = "TX";
    ARC.Zip = "78654";
    ARC.DueTerms = "Net 30";
    ARC.DueType = "D";
    ARC.DueDays = 30;
  });
  addRow(APVENDOR, [] {
    APV.VendorID = 7;
    APV.VendorName = "Ridgeline Paving";
  APV.Address = "88 Caliche Rd";
  APV.City = "Lampasas";
  APV.State = "TX";
  APV.Zip = "76550";
    APV.DueType = "N";
    APV.DueDays = 30;
    APV.RetainagePercent = testsupport::money("5.00");
  });
  addNumberedRow(JCHEADER, [] {
    JCH.JobID = "300100";
    JCH.JobName = "County Road 12 Resurfacing";
    JCH.BillingType = "U";
    JCH.Active = 1;
    JCH.CustomerID = 21;
    JCH.IncomeControl = "4300";
    JCH.CurrentContract = testsupport::money("10000.00");
    JCH.DefaultAIARetainage = 10;
  });
  addUnitPriceLine(1, "010", "Excavation", "12.3456", "100.00", "");
  addUnitPriceLine(2, "020", "Asphalt paving", "25.0000", "100.00", "020");
  addUnitPriceLine(3, "030", "Striping", "2.0000", "500.00", "030");
  addRow(JCCOST, [] {
    JCC.RecordID = unitPriceCostKey("300100", "020", 'S');
    JCC.JobID = "300100";
    JCC.CostCode = "020";
    JCC.CostType = "S";
    JCC.VendorID = 7;
    JCC.RetainagePercent = testsupport::money("10.00");
  });
  addRow(JCCOST, [] {
    JCC.RecordID = unitPriceCostKey("300100", "030", 'S');
    JCC.JobID = "300100";
    JCC.CostCode = "030";
    JCC.CostType = "S";
  });
}

class UnitPriceFixture : public JobBillingFixture {
protected:
  void SetUp() override {
    JobBillingFixture::SetUp();
    clock::fixToday(DATE(1, 15, 2025));
    ARREADONLY = 0;
    GLO.CONFIRMCANCEL = 0;
    GLO.AUDIBLEBEEPS = 0;
    openNew(APBATCH, APINVB, USERDEF);
    AddUnitPriceJob();
  }

  void TearDown() override {
    clock::fixToday(0);
    ARREADONLY = 0;
    UnitPriceBillingState() = UnitPriceHandOff{};
    JobBillingFixture::TearDown();
  }

  // Sets a line's current quantity and amount, as the line form leaves them.
  void setCurrent(const char* phase, const char* quantity) {
    OPEN(JCPHASE);
    CLEAR(JCPHASE);
    JCP.JOBID = "300100";
    JCP.PHASENUMBER = phase;
    SET(JCP.KEYJOBPHASE, JCP.KEYJOBPHASE);
    NEXT(JCPHASE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    JCP.CURRENTQUANTITY = testsupport::money(quantity);
    JCP.CURRENTBILLED = UnitPriceLineAmount(testsupport::money(quantity), JCP.UNITPRICE);
    PUT(JCPHASE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(JCPHASE);
  }

  static JCPHASERecord line(const char* phase) {
    OPEN(JCPHASE);
    CLEAR(JCPHASE);
    JCP.JOBID = "300100";
    JCP.PHASENUMBER = phase;
    SET(JCP.KEYJOBPHASE, JCP.KEYJOBPHASE);
    NEXT(JCPHASE);
    EXPECT_EQ(ERRORCODE(), 0) << phase;
    JCPHASERecord found = JCP;
    CLOSE(JCPHASE);
    return found;
  }

  // "prior quantity / prior amount, current ..., last ..." of a line.
  static std::string figures(const char* phase) {
    const JCPHASERecord l = line(phase);
    return Decimal(l.PRIORQUANTITY).toString(2) + "/" + Decimal(l.PRIORBILLED).toString(2) + " " +
           Decimal(l.CURRENTQUANTITY).toString(2) + "/" + Decimal(l.CURRENTBILLED).toString(2) + " " +
           Decimal(l.LASTQUANTITY).toString(2) + "/" + Decimal(l.LASTBILLED).toString(2);
  }

  template <class Record>
  static std::vector<Record> all(File& file, Record& buffer) {
    std::vector<Record> rows;
    OPEN(file);
    SET(file);
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) rows.push_back(buffer);
    CLOSE(file);
    return rows;
  }
};

}  // namespace kv::testing
