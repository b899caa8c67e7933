// The data files of a print fill, a company record and customer 7, with
// this thread's print run set back; the rows the fill wrote, read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/data/DataFixture.h"
#include "invoices/printing/InvoiceLayoutChoice.h"
#include "invoices/printing/PrintFill.h"
#include "invoices/printing/PrintRequest.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"

namespace kv::testing {

class PrintFillTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARBATCH, ARINV, ARINVB, ARINVPRT, ARDETPRT, ARCUST, ARDETAIL, ARDETB, JCHEADER, JCCOH, JCPHASE, NOTES,
            SYSTEMS, ARLIMITS);
    UserID = "U";
    CLEAR(SYSTEMS);
    SYS.CompanyName = "Korvane Test Co";
    SYS.InvoiceCopies = 1;
    ADD(SYSTEMS);
    CLEAR(ARCUST);
    ARC.CustomerID = 7;
    ARC.CustomerName = "Smith; Anna";
    ADD(ARCUST);
    ThisThreadPrintRun() = PrintRun{};
    for (File* f : File::all())
      if (IsOpen(*f)) f->access().UseFile();
  }

  // The fill opens and closes its files through their managers; the test
  // reads them through the managers too, so the fill's close is no close.
  std::vector<ARINVPRTRecord> headers() {
    std::vector<ARINVPRTRecord> rows;
    SET(ARINVPRTRecord::KEYUSER);
    for (NEXT(ARINVPRT); ERRORCODE() == 0; NEXT(ARINVPRT)) rows.push_back(ARIP);
    return rows;
  }

  std::vector<ARDETPRTRecord> lines() {
    std::vector<ARDETPRTRecord> rows;
    SET(ARDETPRTRecord::KEYUSERINV);
    for (NEXT(ARDETPRT); ERRORCODE() == 0; NEXT(ARDETPRT)) rows.push_back(ARDP);
    return rows;
  }

  void postInvoice(ULONG id, BYTE type, long long amountCents, long long retentionCents) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = 7;
    ARI.Type = type;
    ARI.JobID = "J1";
    ARI.InvoiceNo = std::to_string(id);
    ARI.Amount = Decimal::fromScaled(amountCents, 2);
    ARI.Retention = Decimal::fromScaled(retentionCents, 2);
    ADD(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
};

}  // namespace kv::testing
