/*
 * Binds the posted invoice line to its stored file "ARDetail" and ties it to its header in ARINV.
 * The single key serves two purposes: it reads an invoice's lines in SEQUENCENO order, and it is
 * the path by which the relation finds them when the header is renumbered or deleted. It is
 * neither primary nor automatically numbered, so it gives out no DETAILID.
 */
#include "platform/dictionary/ARDETAIL.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARINV.h"

namespace kv {

namespace {

// The names and their order match the layout of ARDETB, from which posting copies field by field;
// a field added to one needs its counterpart in the other.
RecordLayout ardetailLayout{
    std::type_identity<ARDETAILRecord>{},
    KV_RECORD_FIELDS(ARDETAILRecord, DETAILID, INVOICEID, ItemID, Description, QUANTITY, UnitName, UNITPRICE, AMOUNT,
                     TAXABLE, EQUIPMENTRENTAL, EquipmentID, GLAccount, TaxAmount, TOTALAMOUNT, TEXTFLAG,
                     RELIEVEINVENTORY, LocationID, BinID, InventoryType, SerialID, COSTCODEBILLING, COSTOFGOODSSOLD,
                     SEQUENCENO, FinanceChargeLine, CostCode, ORDID, Subtotal, SUPPRESSPRINT, IncomeAccount,
                     SerialNo, DATE, TicketNumber, JobLocation, CONTRACTAMOUNT, CURRENTPERCENT, PRIORPERCENT,
                     PERCENTCOMPLETE, TEXT)};

}  // namespace

KV_DEFINE_FILE(ARDETAIL, ARD, ARDETAILRecord, "ARDetail", ardetailLayout)

const Key ARDETAILRecord::KEYINVOICEID =
    ARDETAIL.key("KEYINVOICEID", 0, Asc(&ARDETAILRecord::INVOICEID), Asc(&ARDETAILRecord::SEQUENCENO));

namespace {

// A posted invoice's lines belong to it: they follow a change of its ID and
// go when it is deleted (purged).
const RelationDeclaration postedInvoiceLines{ARINV,
                                             ARDETAIL,
                                             ARDETAILRecord::KEYINVOICEID,
                                             {Link(&ARINVRecord::InvoiceID, &ARDETAILRecord::INVOICEID)},
                                             RelationAction::Cascade,
                                             RelationAction::Cascade};

}  // namespace

}  // namespace kv
