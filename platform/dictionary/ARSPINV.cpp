/*
 * Defines the work table that holds the detail lines of a statement run, each kept under its user.
 * The primary key numbers the lines, and the second key gathers those lines by customer without
 * changing their order.
 */
#include "platform/dictionary/ARSPINV.h"

namespace kv {

namespace {

RecordLayout arspinvLayout{
    std::type_identity<ARSPINVRecord>{},
    KV_RECORD_FIELDS(ARSPINVRecord, RecordID, UserID, DetailType, InvoiceID, BatchNo, FPPosted, FPPostedLabel,
                     CustomerID, WorkOrder, PurchaseOrderID, Terms, EnterDate, Type, AIADraw, InvoiceNo, InvoiceDate,
                     PayStatusFlag, DuePaidHist, DiscountFlag, PartialPayment, DueDate, DueDays, DiscountDays, JobID,
                     CostCode, GLAccount, FPPaid, FPPaidLabel, Discount, Retention, DiscountExpires, Description,
                     Freight, MiscCharge, DiscTerms, Amount, PercentBilled, PreTaxAmount, Memo, TaxCode,
                     AutoBillPosition, TaxOnFreight, UnitPriceBilling, DaysPastDue, AmountBilled, Retained, Paid,
                     Balance, ReceiptNumber, ReceiptDate, ReceiptAmount, DiscountTaken, RetentionPaid, CheckNumber,
                     DepositRef, DiscountAllowed, Allocated, RefundAmount, CreditCardFee)};

using Line = ARSPINVRecord;

}  // namespace

KV_DEFINE_FILE(ARSPINV, ARSI, ARSPINVRecord, "ARSPInv", arspinvLayout)

const Key Line::KEYRECORDID = ARSPINV.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber | KeyFlag::NoCase,
                                          Asc(&Line::UserID), Asc(&Line::RecordID));
// DetailType is not part of the key, so the order of a statement rests on RecordID alone: header,
// invoice and total written as 5, 6 and 7 are read back that way. Lines must therefore be added in
// the order they are to appear.
const Key Line::KEYCUSTOMERID =
    ARSPINV.key("KEYCUSTOMERID", KeyFlag::NoCase, Asc(&Line::UserID), Asc(&Line::CustomerID), Asc(&Line::RecordID));

}  // namespace kv
