// The draw records keep the byte places of the shared database's layouts,
// which the job-cost library reads by place: the draw fields of the job, the
// draw lines and the change orders with their phase amounts.
#include <gtest/gtest.h>

#include "platform/dictionary/JCCOD.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "tests/platform/dictionary/RecordPlaces.h"

namespace kv::testing {
namespace DrawRecordsTestInternal {

// One expectation: a record file, one of its fields and the byte place that field must keep. The
// test below walks the rows and sets each expected value against what place() finds for that file
// and field, so covering another field takes only another row.
struct DrawPlace {
  // Points at the dictionary's global file and does not own it. The field name alone would not do,
  // because names recur: COID stands at 32 in JCPHASE but at 10 in JCCOH.
  const File* file;
  // Looked up as text at run time, so a misspelled name still compiles and shows up only when the
  // test runs.
  const char* field;
  long expected;
};

// The places are written out as numbers, not worked out from the records, so a changed layout
// cannot carry the expected values along with it. Within a file the rows rise by place.
// CURRENTBILLED at 633 and CURRENTSTOREDMATERIAL at 641 leave 8 bytes for the first; were it
// widened by one, the second would land at 642 and fail.
const DrawPlace drawPlaces[] = {
    {&JCHEADER, "Latitude", 1094},
    {&JCHEADER, "Longitude", 1104},
    {&JCHEADER, "Salesman", 1204},
    {&JCHEADER, "BuildingDescription", 1646},
    {&JCHEADER, "SquareFootage3", 1736},
    {&JCHEADER, "AIAChangeOrdersInPhases", 2634},
    {&JCHEADER, "AIAState", 2635},
    {&JCHEADER, "AIAOwner", 2718},
    {&JCHEADER, "AIAInvoiceNo", 2719},
    {&JCHEADER, "AIAINVOICENOTYPE", 2734},
    {&JCHEADER, "AIAInvoiceNoPrefix", 2735},
    {&JCHEADER, "AIACURRENTAPPDATE", 2745},
    {&JCHEADER, "SignatureID", 2749},
    {&JCHEADER, "RetentionReconciled", 3421},
    {&JCHEADER, "AIAExtraColumns", 3544},
    {&JCHEADER, "DefaultPONumber", 3550},
    {&JCHEADER, "BillingType", 3566},
    {&JCHEADER, "AIAReadabilityBars", 3597},
    {&JCHEADER, "AIAReadabilityBarColor", 3598},
    {&JCHEADER, "AIAArchitectTitle", 3602},
    {&JCHEADER, "QuilletAIACover", 4953},
    {&JCHEADER, "CERTIFIEDOMITSIGNATURE", 6239},
    {&JCHEADER, "TaxExempt", 6240},
    {&JCHEADER, "CustomerContact", 6261},
    {&JCPHASE, "PHASENUMBER", 10},
    {&JCPHASE, "PHASENUMERIC", 20},
    {&JCPHASE, "CHANGEORDERID", 22},
    {&JCPHASE, "COID", 32},
    {&JCPHASE, "ORIGINALCONTRACTAMOUNT", 36},
    {&JCPHASE, "CHANGEORDERTOTAL", 44},
    {&JCPHASE, "CONTRACTAMOUNT", 52},
    {&JCPHASE, "DESCRIPTION", 60},
    {&JCPHASE, "UNITNAME", 560},
    {&JCPHASE, "PRIORBILLED", 609},
    {&JCPHASE, "PRIORSTOREDMATERIALS", 617},
    {&JCPHASE, "PRIORRETAINAGE", 625},
    {&JCPHASE, "CURRENTBILLED", 633},
    {&JCPHASE, "CURRENTSTOREDMATERIAL", 641},
    {&JCPHASE, "CURRENTRETAINAGE", 649},
    {&JCPHASE, "LASTBILLED", 657},
    {&JCPHASE, "LASTSTOREDMATERIAL", 665},
    {&JCPHASE, "LASTRETAINAGE", 673},
    {&JCPHASE, "AIARETAINAGE", 705},
    {&JCPHASE, "INCOMEACCOUNT", 833},
    {&JCPHASE, "STOREDTOTRANSFER", 845},
    {&JCPHASE, "UNITPRICE", 853},
    {&JCPHASE, "ESTIMATEDQUANTITY", 861},
    {&JCPHASE, "PRIORQUANTITY", 869},
    {&JCPHASE, "CURRENTQUANTITY", 877},
    {&JCPHASE, "LASTQUANTITY", 885},
    {&JCPHASE, "PRIORAMOUNTDUE", 901},
    {&JCPHASE, "CURRENTAMOUNTDUE", 909},
    {&JCPHASE, "LASTAMOUNTDUE", 917},
    {&JCPHASE, "SORTID", 933},
    {&JCPHASE, "RECORDID", 935},
    {&JCPHASE, "TEXTFLAG", 939},
    {&JCPHASE, "TEXT", 990},
    {&JCPHASE, "ThisPeriodBilled", 1990},
    {&JCCOH, "COID", 10},
    {&JCCOH, "CHANGEORDERID", 14},
    {&JCCOH, "PHASEID", 24},
    {&JCCOH, "STATUS", 31},
    {&JCCOH, "ORIGINATIONDATE", 99},
    {&JCCOH, "APPROVEDDATE", 111},
    {&JCCOH, "APPROVEDAMT", 125},
    {&JCCOH, "INDRAW", 143},
    {&JCCOD, "COID", 10},
    {&JCCOD, "PHASEID", 18},
    {&JCCOD, "JobID", 22},
    {&JCCOD, "CostCode", 32},
    {&JCCOD, "AMOUNT", 60},
};

}  // namespace DrawRecordsTestInternal

TEST(DrawRecords, FieldsStandAtTheirBytePlaces) {
  using namespace DrawRecordsTestInternal;
  // EXPECT_EQ lets the loop go on after a mismatch, so one run lists every field that moved.
  for (const DrawPlace& p : drawPlaces) EXPECT_EQ(place(*p.file, p.field), p.expected) << p.file->label() << " " << p.field;
}

}  // namespace kv::testing
