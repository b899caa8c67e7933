/*
 * Defines the work table that holds one row per customer for a statement run. Both keys start with
 * UserID, so one user's rows lie together and can be read as one range without meeting another
 * user's. Letter case is ignored, so user IDs that differ only in case share one set of rows.
 */
#include "platform/dictionary/ARSPCUST.h"

namespace kv {

namespace {

RecordLayout arspcustLayout{
    std::type_identity<ARSPCUSTRecord>{},
    KV_RECORD_FIELDS(ARSPCUSTRecord, RecordID, CustomerID, OneTimeCustomer, CustomerName, Address, Address2, City,
                     State, Zip, Reserved10, Phone, Fax, Email, WebSite, Contact, Type, Active, CurrentBalance,
                     AmountLastPayment, DateLastPayment, DueTerms, DueType, DueDays, DiscountTerms, DiscountType,
                     DiscountDays, DiscountRate, FinanceCharge, CreditLimit, QualifierField, PriceLevel, Comment1,
                     Comment2, Aging0, Aging1, Aging2, Aging3, Aging4, Aging5, UD1, UD2, UD3, UD4, UD5, UD6, UD7,
                     UD8, UD9, UD10, ShipToName, ShipToAddress1, ShipToAddress2, ShipToCity, ShipToState, ShipToZip,
                     Reserved60, TaxCode, UserID, AddressLine1, AddressLine2, AddressLine3, AddressLine4,
                     InvoiceDiscountTotal, InvoiceBilledTotal, InvoiceRetainedTotal, InvoicePaidTotal, InvoiceTotal,
                     ReceiptDiscountsAllowedTotal, ReceiptTotal, ReceiptAllocatedTotal, ReceiptRefundedTotal,
                     ReceiptFullAmountTotal, ReceiptCreditCardFeeTotal, GrandTotal, Aging1Desc, Aging2Desc,
                     Aging3Desc, Aging4Desc, Retention)};

using Row = ARSPCUSTRecord;

}  // namespace

KV_DEFINE_FILE(ARSPCUST, ARSC, ARSPCUSTRecord, "ARSPCust", arspcustLayout)

const Key Row::KEYRECORDID = ARSPCUST.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber | KeyFlag::NoCase,
                                          Asc(&Row::UserID), Asc(&Row::RecordID));
// RecordID comes last, so rows of one customer keep the order of their numbers: a user's rows 3
// and 7 for customer 12 are read as 3, 7, before the first row of customer 15.
const Key Row::KEYUSERID =
    ARSPCUST.key("KEYUSERID", KeyFlag::NoCase, Asc(&Row::UserID), Asc(&Row::CustomerID), Asc(&Row::RecordID));

}  // namespace kv
