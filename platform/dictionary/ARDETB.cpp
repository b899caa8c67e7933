#include "platform/dictionary/ARDETB.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARINVB.h"

namespace kv {

namespace {

RecordLayout ardetbLayout{
    std::type_identity<ARDETBRecord>{},
    KV_RECORD_FIELDS(ARDETBRecord, DETAILID, INVOICEID, ItemID, Description, QUANTITY, UnitName, UNITPRICE, AMOUNT,
                     TAXABLE, EQUIPMENTRENTAL, EquipmentID, GLAccount, TaxAmount, TOTALAMOUNT, TEXTFLAG,
                     RELIEVEINVENTORY, LocationID, BinID, InventoryType, SerialID, COSTCODEBILLING, COSTOFGOODSSOLD,
                     SEQUENCENO, FinanceChargeLine, CostCode, ORDID, Subtotal, SUPPRESSPRINT, IncomeAccount,
                     SerialNo, DATE, TicketNumber, JobLocation, CONTRACTAMOUNT, CURRENTPERCENT, PRIORPERCENT,
                     PERCENTCOMPLETE, TEXT)};

}  // namespace

KV_DEFINE_FILE(ARDETB, ARDB, ARDETBRecord, "ARDetB", ardetbLayout)

const Key ARDETBRecord::KEYDETAILID =
    ARDETB.key("KEYDETAILID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARDETBRecord::DETAILID));
const Key ARDETBRecord::KEYINVOICEID =
    ARDETB.key("KEYINVOICEID", 0, Asc(&ARDETBRecord::INVOICEID), Asc(&ARDETBRecord::SEQUENCENO));
const Key ARDETBRecord::KEYSEQUENCENO = ARDETB.key("KEYSEQUENCENO", 0, Asc(&ARDETBRecord::SEQUENCENO));

namespace {

// A new line's number is claimed while the line is entered, so that the
// batch list tells a line being entered from the placeholder of one that a
// program left unsaved when it died.
const NumberingDeclaration lineNumbers{ARDETB, {}, Reservations::Claimed};

// An invoice's lines belong to it: they follow a change of its ID and go
// when it is deleted.
const RelationDeclaration unpostedInvoiceLines{ARINVB,
                                               ARDETB,
                                               ARDETBRecord::KEYINVOICEID,
                                               {Link(&ARINVBRecord::InvoiceID, &ARDETBRecord::INVOICEID)},
                                               RelationAction::Cascade,
                                               RelationAction::Cascade};

}  // namespace

}  // namespace kv
