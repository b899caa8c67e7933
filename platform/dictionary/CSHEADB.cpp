#include "platform/dictionary/CSHEADB.h"

#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADER.h"

namespace kv {

namespace CSHEADBInternal {

RecordLayout csheadbLayout{std::type_identity<CSHEADBRecord>{},
                           KV_RECORD_FIELDS(CSHEADBRecord, RECORDID, BATCHID, SoldBy, CUSTOMERID, BillToLine1,
                                            BillToLine2, BillToLine3, BillToLine4, BillToLine5, InvoiceNo, SUBTOTAL,
                                            TAXABLETOTAL, TAX, StateTax, LocalTax1, LocalTax2, LocalTax3, LocalTax4,
                                            TaxCode, TOTAL, DueAdjustment, DrawerAmount, Date, Time, DISCOUNTAMT,
                                            Suspended, CASHTENDERED, CHECKAMOUNT, CreditCardAmount, DEBITCARDAMOUNT,
                                            PrepaidAmount, OtherTender, CHANGE, TRANSITUSERID, TransitDestination,
                                            TransitAccount, PurchaseOrder)};

}  // namespace CSHEADBInternal

KV_DEFINE_FILE(CSHEADB, CSHB, CSHEADBRecord, "CSHeadB", CSHEADBInternal::csheadbLayout)
KV_DEFINE_ALIAS(CSHEADBALIAS, CSHA, CSHEADBALIASRecord, CSHEADB)

const Key CSHEADBRecord::KEYRECORDID =
    CSHEADB.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&CSHEADBRecord::RECORDID));
const Key CSHEADBRecord::KEYBATCHID = CSHEADB.key("KEYBATCHID", 0, Asc(&CSHEADBRecord::BATCHID));
const Key CSHEADBALIASRecord::KEYRECORDID = CSHEADBALIAS.keyOf(CSHEADBRecord::KEYRECORDID);
const Key CSHEADBALIASRecord::KEYBATCHID = CSHEADBALIAS.keyOf(CSHEADBRecord::KEYBATCHID);

// A posted sale keeps its record ID, so a new sale is numbered above the
// posted ones too: posting empties the unposted file. It is numbered above
// the lines of the unposted file as well, so that no line a sale left
// behind becomes a new sale's.
const NumberingDeclaration registerSaleNumbers{CSHEADB, {&CSHEADERRecord::KEYRECORDID, &CSDETBRecord::KEYHEADERID}};

}  // namespace kv
