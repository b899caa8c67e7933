/*
 * Binds the printed invoice line to its stored file "ARDetPrt" and builds keys to number the rows,
 * to find them by invoice, and to find them by user and invoice.
 */
#include "platform/dictionary/ARDETPRT.h"

namespace kv {

namespace ARDETPRTInternal {

RecordLayout ardetprtLayout{
    std::type_identity<ARDETPRTRecord>{},
    KV_RECORD_FIELDS(ARDETPRTRecord, RecordID, DetailID, InvoiceID, ItemID, Description, Quantity, UnitName,
                     UnitPrice, Amount, Taxable, EquipmentRental, EquipmentID, GLAccount, TaxAmount, TotalAmount,
                     TextFlag, RelieveInventory, LocationID, BinID, InventoryType, SerialID, CostCodeBilling,
                     CostOfGoodsSold, SequenceNo, FinanceCharge, CostCode, ORDID, UserID, Subtotal, SuppressPrint,
                     SerialNo, Date, TicketNumber, JobLocation, ContractAmount, CurrentPercent, PriorPercent,
                     PercentComplete, Text)};

}  // namespace ARDETPRTInternal

KV_DEFINE_FILE(ARDETPRT, ARDP, ARDETPRTRecord, "ARDetPrt", ARDETPRTInternal::ardetprtLayout)

const Key ARDETPRTRecord::KEYRECORDID =
    ARDETPRT.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARDETPRTRecord::RecordID));
// Holds the rows of every user who has the invoice here; code that wants one user's copy needs
// KEYUSERINV.
const Key ARDETPRTRecord::KEYINVOICEID = ARDETPRT.key("KEYINVOICEID", 0, Asc(&ARDETPRTRecord::InvoiceID));
// RecordID rises as rows are added, so as the last part it keeps the writing order: rows 81, 82
// and 83 of one user's invoice come back in that sequence.
const Key ARDETPRTRecord::KEYUSERINV =
    ARDETPRT.key("KEYUSERINV", KeyFlag::NoCase, Asc(&ARDETPRTRecord::UserID), Asc(&ARDETPRTRecord::InvoiceID),
                 Asc(&ARDETPRTRecord::RecordID));

}  // namespace kv
