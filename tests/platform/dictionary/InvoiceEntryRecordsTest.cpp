// The records the invoice forms read besides the invoices keep the byte
// places that the shared database's layouts give them (the batch, the
// commission row, the card authorisations, the register sale and register,
// and the job's fields that other libraries read by place),
// and a job written and read back keeps the bytes this library does not use.
#include <gtest/gtest.h>

#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/JCHEADER.h"
#include "tests/platform/dictionary/RecordPlaces.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace InvoiceEntryRecordsTestInternal {

// One expected offset, counted from zero. place() adds up the stored sizes of the fields declared
// before the named one, and gives -1 for a name the layout does not declare, so a misspelt or
// renamed field fails its row instead of being skipped.
struct EntryPlace {
  const File* file;
  const char* field;  // "" for the record's length
  long expected;
};

// An offset depends on each field declared before it, so a row also guards the sizes of fields
// that are not listed. In ARBATCH, ARInvFilename stands at 85 and ARBillFilename at 335, so what
// is declared from the one up to the other must fill exactly 250 bytes; BILLCOSTCODE at 585 in a
// record of 586 leaves it the last byte. CSAUTHB and CSAUTH share many names but not their places:
// the two POSTED ids, at 13 and 17, push INVOICEID to 21 in CSAUTHB, where CSAUTH has it at 13.
const EntryPlace entryPlaces[] = {
    {&ARBATCH, "", 586},
    {&ARBATCH, "UserID", 4},
    {&ARBATCH, "Description", 14},
    {&ARBATCH, "SECURE", 39},
    {&ARBATCH, "InUseBy", 40},
    {&ARBATCH, "REPEATING", 44},
    {&ARBATCH, "FREQUENCY", 45},
    {&ARBATCH, "DATELASTPOSTING", 47},
    {&ARBATCH, "DEFAULTINVOICETYPE", 51},
    {&ARBATCH, "FREQUENCYTYPE", 52},
    {&ARBATCH, "FREQUENCY2", 53},
    {&ARBATCH, "WARNPREPAID", 55},
    {&ARBATCH, "SortID", 56},
    {&ARBATCH, "ARAccount", 60},
    {&ARBATCH, "REINSERT", 72},
    {&ARBATCH, "ASSIGNNEWINVOICENUMBERS", 74},
    {&ARBATCH, "ARInvFilename", 85},
    {&ARBATCH, "ARBillFilename", 335},
    {&ARBATCH, "BILLCOSTCODE", 585},
    {&ARINVC, "EmployeeID", 4},
    {&ARINVC, "INVOICEID", 8},
    {&ARINVC, "InvoicePosted", 12},
    {&ARINVC, "COMMISSIONABLE", 13},
    {&ARINVC, "COMMISSIONPERCENT", 24},
    {&ARINVC, "COMMISSIONAMOUNT", 28},
    {&ARRETRECB, "InvoiceID", 4},
    {&ARRETRECB, "Amount", 8},
    {&ARRETRECB, "InvoiceReconciled", 16},
    {&ARRETREC, "InvoiceID", 4},
    {&ARRETREC, "Amount", 8},
    {&ARRETREC, "InvoiceReconciled", 16},
    {&JCHEADER, "JobID", 5},
    {&JCHEADER, "JobName", 15},
    {&JCHEADER, "OriginalContract", 65},
    {&JCHEADER, "CurrentContract", 81},
    {&JCHEADER, "Billed", 113},
    {&JCHEADER, "ArchitectName", 493},
    {&JCHEADER, "ArchitectAddress2", 593},
    {&JCHEADER, "ArchitectState", 673},
    {&JCHEADER, "ArchitectZip", 675},
    {&JCHEADER, "ArchitectJobNo", 785},
    {&JCHEADER, "ArchitectContractDate", 805},
    {&JCHEADER, "LastAppDate", 809},
    {&JCHEADER, "PrevAppDate", 813},
    {&JCHEADER, "AppNo", 817},
    {&JCHEADER, "DistOwner", 823},
    {&JCHEADER, "DistOther2", 827},
    {&JCHEADER, "DistOther1Desc", 828},
    {&JCHEADER, "DistOther2Desc", 848},
    {&JCHEADER, "Active", 869},
    {&JCHEADER, "Closed", 870},
    {&JCHEADER, "CustomerID", 872},
    {&JCHEADER, "CustomerID2", 876},
    {&JCHEADER, "ContractNo", 1750},
    {&JCHEADER, "GeneralContractorName", 1811},
    {&JCHEADER, "AIA", 2529},
    {&JCHEADER, "PriorBilled", 2530},
    {&JCHEADER, "CurrentRetainage", 2570},
    {&JCHEADER, "PendingRetainage", 2594},
    {&CSAUTHB, "", 1275},
    {&CSAUTHB, "CREDITCARDSYSTEM", 4},
    {&CSAUTHB, "HEADERID", 5},
    {&CSAUTHB, "RECEIPTID", 9},
    {&CSAUTHB, "POSTEDRECEIPTID", 13},
    {&CSAUTHB, "POSTEDINVOICEID", 17},
    {&CSAUTHB, "INVOICEID", 21},
    {&CSAUTHB, "TRANTYPE", 25},
    {&CSAUTHB, "TRANCODE", 45},
    {&CSAUTHB, "CARDTYPE", 65},
    {&CSAUTHB, "CARDNO", 85},
    {&CSAUTHB, "AMOUNT", 101},
    {&CSAUTHB, "REFNO", 129},
    {&CSAUTHB, "ACQREFDATA", 281},
    {&CSAUTHB, "Date", 321},
    {&CSAUTHB, "TRANSACTIONID", 329},
    {&CSAUTHB, "EXPIRATION", 353},
    {&CSAUTHB, "TRANSACTIONREFERENCE", 361},
    {&CSAUTHB, "CASHIER", 421},
    {&CSAUTHB, "AMOUNTBALANCE", 541},
    {&CSAUTHB, "BILLINGNAME", 599},
    {&CSAUTHB, "RESULTMESSAGE", 699},
    {&CSAUTHB, "SIGNATURE", 949},
    {&CSAUTHB, "TRANSACTIONTYPE", 1205},
    {&CSAUTHB, "ACCOUNTENTRYMETHOD", 1225},
    {&CSAUTHB, "GATEWAYTRANSACTIONID", 1235},
    {&CSAUTH, "", 1326},
    {&CSAUTH, "RECEIPTID", 9},
    {&CSAUTH, "INVOICEID", 13},
    {&CSAUTH, "TRANTYPE", 17},
    {&CSAUTH, "CARDNO", 77},
    {&CSAUTH, "AMOUNT", 93},
    {&CSAUTH, "ACQREFDATA", 273},
    {&CSAUTH, "Date", 372},
    {&CSAUTH, "Time", 376},
    {&CSAUTH, "TRANSACTIONID", 380},
    {&CSAUTH, "TRANSACTIONREFERENCE", 412},
    {&CSAUTH, "CASHIER", 472},
    {&CSAUTH, "RESULTMESSAGE", 750},
    {&CSAUTH, "SIGNATURE", 1000},
    {&CSAUTH, "TRANSACTIONTYPE", 1256},
    {&CSAUTH, "ACCOUNTENTRYMETHOD", 1276},
    {&CSAUTH, "GATEWAYTRANSACTIONID", 1286},
    {&CSHEADB, "", 461},
    {&CSHEADB, "InvoiceNo", 215},
    {&CSHEADB, "TOTAL", 319},
    {&CSHEADB, "Date", 343},
    {&CSHEADB, "Suspended", 359},
    {&CSHEADB, "CHANGE", 408},
    {&CSHEADB, "PurchaseOrder", 446},
    {&CSBATCH, "UserID", 4},
    {&CSBATCH, "INUSE", 40},
    {&CSBATCH, "FLOATAMOUNT", 48},
    {&CSBATCH, "CardSequence", 56},
    {&CSDETB, "", 1230},
    {&CSDETB, "UPC", 33},
    {&CSDETB, "QUANTITY", 99},
    {&CSDETB, "AMOUNT", 131},
    {&CSDETB, "LocationID", 145},
    {&CSDETB, "TEXTFLAG", 165},
    {&CSDETB, "TEXT", 230},
    {&CSDETAIL, "", 1214},
    {&CSDETAIL, "TEXT", 214},
    {&JCHEADER, "DefaultAIARetainage", 2626},
    {&JCHEADER, "AIAState", 2635},
    {&JCHEADER, "AIACounty", 2650},
    {&JCHEADER, "AIAPrintArchitect", 2665},
    {&JCHEADER, "AIAStartDate", 2666},
    {&JCHEADER, "AIAEndDate", 2670},
    {&JCHEADER, "AIANotary", 2674},
    {&JCHEADER, "AIANotaryExpires", 2714},
    {&JCHEADER, "RetentionReconciled", 3421},
    {&JCHEADER, "TotalCostToDate", 3429},
    {&JCHEADER, "BillingType", 3566},
    {&JCHEADER, "TaxExempt", 6240},
    {&JCHEADER, "WorkOrderNo", 6241},
    {&JCHEADER, "CustomerContact", 6261},
};

}  // namespace InvoiceEntryRecordsTestInternal

// Works on the declarations alone, so no table is opened. A field that changes size moves every
// later one, and the failures then start at the first listed field behind the change; look for the
// cause just before that field.
TEST(InvoiceEntryRecords, FieldsStandAtTheirBytePlaces) {
  using namespace InvoiceEntryRecordsTestInternal;
  // EXPECT lets the loop go on after a wrong place, so one run shows how far a shift reaches. The
  // message prints "length" for the rows whose name is empty.
  for (const EntryPlace& p : entryPlaces)
    EXPECT_EQ(place(*p.file, p.field), p.expected) << p.file->label() << " " << (*p.field ? p.field : "length");
}

using InvoiceEntryRecordsStored = DataTest;

// Writes one job with marks in two reserved stretches, empties the record, and reads the job back
// by its key. Reserved bytes that were dropped on the way out or in would come back without the
// marks.
TEST_F(InvoiceEntryRecordsStored, AJobKeepsTheBytesBetweenItsDeclaredFields) {
  openNew(JCHEADER);
  CLEAR(JCHEADER);
  JCH.RecordID = 7;
  JCH.JobID = "000100";
  JCH.Reserved14.bytes[0] = 0x41;
  // 0xFE has its high bit set and cannot occur in valid UTF-8, so handling these bytes as text
  // would be likely to change it, where the plain 0x41 above could pass unnoticed.
  JCH.Reserved5203.bytes[1035] = 0xFE;
  JCH.CurrentContract = *Decimal::parse("-1234567890123.45");
  ADD(JCHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();

  // Without this the record would still hold what was just added, and the comparisons below would
  // pass even if nothing had been stored. Only the job's ID is then filled in, as that is what
  // KEYJOBID looks up.
  CLEAR(JCHEADER);
  JCH.JobID = "000100";
  GET(JCHEADER, JCH.KEYJOBID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(JCH.RecordID, 7u);
  EXPECT_EQ(JCH.Reserved14.bytes[0], 0x41);
  EXPECT_EQ(JCH.Reserved5203.bytes[1035], 0xFE);
  // The amount is compared as text, so the sign, the thirteen whole digits and both decimals must
  // all come back exactly.
  EXPECT_EQ(Decimal(JCH.CurrentContract).toString(), "-1234567890123.45");
}

// The unique key on the job ID must treat "ABC100" and "abc100" as the same value, both when it
// refuses a second job and when it looks one up.
TEST_F(InvoiceEntryRecordsStored, AJobIDIsOneJobWhateverItsLetterCase) {
  openNew(JCHEADER);
  CLEAR(JCHEADER);
  JCH.RecordID = 1;
  JCH.JobID = "ABC100";
  ADD(JCHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(JCHEADER);
  // A different RecordID, so that the refusal below can only come from the job ID and not from a
  // clash of record numbers.
  JCH.RecordID = 2;
  JCH.JobID = "abc100";
  ADD(JCHEADER);
  // 40 is the error code for a duplicate key; the second job must not be stored.
  EXPECT_EQ(ERRORCODE(), 40);
  // There is no CLEAR before this GET on purpose of the lookup: the record still holds "abc100"
  // from the refused ADD, and that spelling has to find the job stored as "ABC100".
  GET(JCHEADER, JCH.KEYJOBID);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  // The read replaces the buffer with the stored record, so the first spelling and RecordID 1
  // appear in place of "abc100" and 2. clip() takes off the field's padding before the comparison.
  EXPECT_EQ(JCH.JobID.clip(), "ABC100");
  EXPECT_EQ(JCH.RecordID, 1u);
}

}  // namespace kv::testing
