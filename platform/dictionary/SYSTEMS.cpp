/*
 * Defines the company set-up file and reads its record. The file gets no key here, so the record
 * is found by its place at the start of the file and not by a value. The read leaves the data in
 * the SYS record and answers with one of three results, which lets a caller tell an empty file
 * from a failed read.
 */
#include "platform/dictionary/SYSTEMS.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"

namespace kv {

namespace {

// RecordLayout is written out on the right because keepSecret is called on that temporary, and
// systemsLayout takes what the call returns. The secret field is given as a string, so renaming
// CardMerchantKey in the record means changing the string as well.
RecordLayout systemsLayout = RecordLayout{
    std::type_identity<SYSTEMSRecord>{},
    KV_RECORD_FIELDS(SYSTEMSRecord, CompanyName, DefaultDueTerms, DefaultDueType, DefaultDueDays,
                     DefaultDiscountTerms, DefaultDiscountType, DefaultDiscountDays, DefaultDiscountRate,
                     DefaultTaxRate, DefaultFinanceCharge, OrderFormTitle, CREDITCARDSYSTEM, CustomerChangeNotes,
                     AttachmentFolder, KeepNextCustomerNo, COMPANYID, UseNextInvoiceNo, NextInvoiceNo,
                     WarnDuplicateInvoiceNo, AskForJob, DEFAULTARMEMO, DefaultIncomeAccount, CashAccount,
                     DefaultARAccount, VATRate, JobNumberDigits, ShowIncomeAccountOnJobLines, AIABillType,
                     MinimumFinanceCharge, FinanceChargeAccount, CostCodeBilling, AgingDays1, AgingDays2, AgingDays3,
                     AgingDays4, StatementFormat, AlternateIncomeAccount,
                     SpecifyCostOfGoodsSold, CostingMethod, InventoryLedger, CostCodeDigits, Address1, Address2, City, State, Zip, AddressLine3,
                     AddressLine4, Phone, Fax, ExtraHeadingLine, HeadingFlags, InvoiceOptions, InvoiceFormat,
                     ARInvFilename, ARBillFilename, InvoiceCopies, CopyLabel1, CopyLabel2, CopyLabel3,
                     PrintDrawInvoices, MarkTaxableLines, UniversalLogo, CurrencyPictures, InvoiceEmailSubject,
                     InvoiceEmailBody, TMBillingBatch,
                     LetterheadFlags, StatementFormFile, StatementEmailSubject, StatementEmailBody,
                     ReceiptDistribution, RetentionControlAccount, MiscReceiptAccount, APControlAccount,
                     SubcontractsPayableAccount, RetentionPayableAccount, LaborWIPAccount, MaterialWIPAccount,
                     SubcontractWIPAccount, EquipmentWIPAccount, GeneralWIPAccount, BurdenWIPAccount,
                     JobIncomeWIPAccount, MERCHANTNO, AutoOrderNumbers, NextOrderNumber, AutoQuoteNumbers,
                     NextQuoteNumber, OrdersTaxable, OrderFormat, OrderFormFile, UnitPriceDecimals,
                     DefaultJobIncomeAccount, DefaultCertifiedJob, CardMerchantKey, ReceiptNoteID, AIABatch,
                     RegisterTaxCode, FirstRegisterSaleNo, PhoneOnForms, OrderPriceDecimals, QuotePriceDecimals,
                     QuoteForm, QuoteFormFile, PickTicketForm, PickTicketFormFile, PackSlipForm, PackSlipFormFile,
                     Segment1Digits, Segment2Digits, Segment3Digits, DepartmentSegment, RetainedEarnings,
                     CurrentEarnings, MissingAccounts, ProjectManagerCaption, EstimatedCompletionMethod,
                     ChangeOrderCostsApart, TransitAccount, CashVaultAccount, CardAccountID,
                     CardReferenceNumber, CardTicketNumber, NextJobID, JobIDIncrement, AutoPONumbers,
                     NextPONumber, DefaultTaxCode, OrderNumberPrefix, QuoteNumberPrefix)}
        .keepSecret("CardMerchantKey");

}  // namespace

KV_DEFINE_FILE(SYSTEMS, SYS, SYSTEMSRecord, "Systems", systemsLayout)

SetUpRecord ReadCompanySetUpRecord() {
  // SET without a key goes back to the start in the file's own order. Without it NEXT would go on
  // from where earlier reading stopped: in a file of one record, a second call would run past the
  // end and report Missing.
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  // The error code is tested straight after NEXT, with no other file statement between, because
  // this test and the next must both see the result of that read.
  if (ERRORCODE() == 0) return SetUpRecord::Read;
  // Reading past the last record is how an empty file answers NEXT.
  bool none = ERRORCODE() == ErrorCode::RecordNotAvailable || ERRORCODE() == ErrorCode::RecordNotFound;
  // Any other error, such as a file that is not open, gives Unreadable, so a caller does not take
  // a failed read for a company without a set-up record.
  return none ? SetUpRecord::Missing : SetUpRecord::Unreadable;
}

}  // namespace kv
