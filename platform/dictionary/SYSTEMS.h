// SYSTEMS (prefix SYS): the company set-up record, the first record of the
// file. Only the fields this library reads so far are declared; later work
// adds the rest of the set-up as it needs them.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct SYSTEMSRecord {
  STRING<40> CompanyName;
  // What a new customer gets.
  STRING<20> DefaultDueTerms;
  STRING<1> DefaultDueType;
  BYTE DefaultDueDays;
  STRING<20> DefaultDiscountTerms;
  STRING<1> DefaultDiscountType;
  BYTE DefaultDiscountDays;
  DECIMAL<5, 2> DefaultDiscountRate;
  REAL DefaultTaxRate;
  DECIMAL<5, 2> DefaultFinanceCharge;
  STRING<20> OrderFormTitle;       // the company's own name for a sales order
  BYTE CREDITCARDSYSTEM;           // the card processor
  BYTE CustomerChangeNotes;        // 0 none, 1 always, 2 ask
  STRING<250> AttachmentFolder;    // where the attach-file dialog opens
  BYTE KeepNextCustomerNo;         // a new customer keeps the next number, not the lowest free one
  STRING<5> COMPANYID;             // the company's short name: the session's COMPANYID
  // Invoice entry.
  BYTE UseNextInvoiceNo;           // 1: new invoices are numbered from NextInvoiceNo
  ULONG NextInvoiceNo;
  BYTE WarnDuplicateInvoiceNo;     // 1: a number another invoice of the customer has is questioned
  BYTE AskForJob;                  // 1: saving an invoice without a job asks first
  STRING<250> DEFAULTARMEMO;       // the memo new invoices start with
  STRING<12> DefaultIncomeAccount;
  STRING<12> CashAccount;          // where a pre-paid invoice's payment goes by default
  STRING<12> DefaultARAccount;
  REAL VATRate;                    // the company's own goods and services tax, in percent
  BYTE JobNumberDigits;            // the length of a whole job ID; 0 is read as 10
  BYTE ShowIncomeAccountOnJobLines;
  BYTE AIABillType;                // 1: contractor draws are billed through receivable invoices
  DECIMAL<7, 2> MinimumFinanceCharge;
  STRING<12> FinanceChargeAccount;
  BYTE CostCodeBilling;            // 1: invoice lines may bill job cost codes
  // Aging: the last day of each of the first four buckets, in days past due
  // (d1 to d4, one byte each, one after the other).
  BYTE AgingDays1;
  BYTE AgingDays2;
  BYTE AgingDays3;
  BYTE AgingDays4;
  // Statements: "Quillet" prints them on the user-designed form, anything
  // else (blank included) on the standard statement.
  STRING<10> StatementFormat;
  // Invoice lines: the account of a finance-charge line when the company has
  // no finance-charge account.
  STRING<12> AlternateIncomeAccount;
  // Inventory relief on invoice lines: 1 offers the cost of goods sold of
  // every relieving line; the costing method ("L" and "F" check what an
  // area has available).
  BYTE SpecifyCostOfGoodsSold;
  STRING<1> CostingMethod;
  // The company keeps an inventory ledger (1): invoice lines may take their
  // quantities out of inventory. The session's INPURCHASE.
  BYTE InventoryLedger;
  // The characters of a job cost code's code part; 0 is read as 10. The
  // session's COSTCODELEN.
  BYTE CostCodeDigits;
  // The heading of printed invoices: the company's address, phone and fax;
  // HeadingFlags 1 shows the phone, 2 the fax, 16 the extra line.
  STRING<40> Address1;
  STRING<40> Address2;
  STRING<20> City;
  STRING<2> State;
  STRING<10> Zip;
  STRING<30> AddressLine3;
  STRING<30> AddressLine4;
  STRING<20> Phone;
  STRING<20> Fax;
  STRING<30> ExtraHeadingLine;
  BYTE HeadingFlags;
  BYTE InvoiceOptions;             // 4 print the customer's phone, 8 the customer's fax
  // Invoice printing: the layout by format code ("Quillet": the two
  // user-designed forms below), the copies and their labels, the e-mail text.
  STRING<10> InvoiceFormat;
  STRING<250> ARInvFilename;
  STRING<250> ARBillFilename;
  BYTE InvoiceCopies;              // 0 prints one copy
  STRING<20> CopyLabel1;
  STRING<20> CopyLabel2;
  STRING<20> CopyLabel3;
  BYTE PrintDrawInvoices;          // 1: draw invoices print with their draw columns
  BYTE MarkTaxableLines;
  BYTE UniversalLogo;
  BYTE CurrencyPictures;
  STRING<60> InvoiceEmailSubject;  // "[COMPANY]" stands for the company's name
  STRING<200> InvoiceEmailBody;
  // The invoice batch the time-and-material job list adds its invoices to
  // when it next opens.
  SHORT TMBillingBatch;
  // Statements: which letterhead lines print (1 company phone, 2 company
  // fax, 4 customer phone, 8 customer fax), the user-designed form's file,
  // and the subject ("[COMPANY]" stands for the company name) and text of a
  // mailed statement. The letterhead's address is the company heading's.
  BYTE LetterheadFlags;
  STRING<250> StatementFormFile;
  STRING<60> StatementEmailSubject;
  STRING<200> StatementEmailBody;
  // How receipts distribute their amount to the customer's invoices as the
  // receipts list last left it: 0 none, 1 fully, 2 exact amount match only.
  BYTE ReceiptDistribution;
  // The receivable account of retention that a refund check of a job
  // receipt debits with the refunded retention.
  STRING<12> RetentionControlAccount;
  // The account a new miscellaneous receipt is credited to.
  STRING<12> MiscReceiptAccount;
  // The control accounts whose balances the subsidiary ledgers carry (the
  // receivable ones are DefaultARAccount and RetentionControlAccount): a
  // miscellaneous receipt credited straight to one is questioned.
  STRING<12> APControlAccount;
  STRING<12> SubcontractsPayableAccount;
  STRING<12> RetentionPayableAccount;
  STRING<12> LaborWIPAccount;
  STRING<12> MaterialWIPAccount;
  STRING<12> SubcontractWIPAccount;
  STRING<12> EquipmentWIPAccount;
  STRING<12> GeneralWIPAccount;
  STRING<12> BurdenWIPAccount;
  STRING<12> JobIncomeWIPAccount;
  // The card processor's merchant number, printed on card receipts.
  STRING<20> MERCHANTNO;
  // Sales orders and quotes: automatic numbering with the next number of
  // each, the taxable flag new ones start with, and how an order prints
  // ("Quillet": the user-designed form in OrderFormFile; "Pellard": the
  // customer-specific work order; anything else the standard form).
  BYTE AutoOrderNumbers;
  ULONG NextOrderNumber;
  BYTE AutoQuoteNumbers;
  ULONG NextQuoteNumber;
  BYTE OrdersTaxable;
  STRING<10> OrderFormat;
  STRING<250> OrderFormFile;
  // The decimal places an order or quote line shows its unit price with
  // (2 to 5; any other value shows 5).
  BYTE UnitPriceDecimals;
  // What a job the invoice import adds starts with.
  STRING<12> DefaultJobIncomeAccount;
  BYTE DefaultCertifiedJob;
  // The card processor's key (up to 100 characters), sealed as the SMTP
  // password is (MailSettings.h): never stored, shown or traced in clear.
  STRING<260> CardMerchantKey;
  // The note (NOTES record ID) printed at the foot of card receipts; 0 none.
  ULONG ReceiptNoteID;
  // The invoice batch a draw's billing went to last, offered to the next.
  SHORT AIABatch;
  // The register: the tax code a new sale starts with, and the lowest
  // number a register sale takes.
  STRING<10> RegisterTaxCode;
  ULONG FirstRegisterSaleNo;
  // The order desk's printed documents: the phone on their letterhead, the
  // decimal places of the unit price on the standard order and quote forms
  // (2 to 5; any other value prints the form's own), and the layout of each
  // document with its user-designed form file ("Quillet"; anything else the
  // standard form).
  BYTE PhoneOnForms;
  BYTE OrderPriceDecimals;
  BYTE QuotePriceDecimals;
  STRING<10> QuoteForm;
  STRING<250> QuoteFormFile;
  STRING<10> PickTicketForm;
  STRING<250> PickTicketFormFile;
  STRING<10> PackSlipForm;
  STRING<250> PackSlipFormFile;
  // The general ledger's set-up, which contact group filters may compare.
  BYTE Segment1Digits;
  BYTE Segment2Digits;
  BYTE Segment3Digits;
  BYTE DepartmentSegment;
  STRING<12> RetainedEarnings;
  STRING<12> CurrentEarnings;
  STRING<12> MissingAccounts;
  // The company's caption of the project-manager role ("Project Manager").
  STRING<20> ProjectManagerCaption;
  // How a draw's automatic amounts work out a job cost line's percent
  // complete: 1 from the field reports, 2 cost over the estimate at
  // completion, 3 cost over cost plus the estimated cost to complete.
  BYTE EstimatedCompletionMethod;
  // 1: the costs of change orders stand apart from the costs of the phases
  // they touch (JCCOST keeps their part, JCCOD the change order's own).
  BYTE ChangeOrderCostsApart;
  // The ledger accounts of cash moved between a register's drawer and the
  // transit bag or the cash vault.
  STRING<12> TransitAccount;
  STRING<12> CashVaultAccount;
  // The account of the company at the XML card gateway (card processor 5).
  STRING<12> CardAccountID;
  // The last reference and ticket numbers sent to the XML card gateway:
  // each payment window takes the next of both in one transaction.
  STRING<16> CardReferenceNumber;
  STRING<6> CardTicketNumber;
  // Jobs made from orders and quotes: the job ID the next one is offered
  // and the step it then advances by (0: no ID is offered).
  STRING<10> NextJobID;
  LONG JobIDIncrement;
  // Purchase orders made from sales orders: numbered from NextPONumber
  // when AutoPONumbers is 1, else left unnumbered.
  BYTE AutoPONumbers;
  ULONG NextPONumber;
  // The sales tax code a new customer starts with, beside DefaultTaxRate.
  STRING<10> DefaultTaxCode;
  // The text the company's order and quote numbers start with ("SO-",
  // "Q-"), put before the next number a new order or quote is offered.
  STRING<10> OrderNumberPrefix;
  STRING<10> QuoteNumberPrefix;
};

KV_DECLARE_FILE(SYSTEMS, SYS, SYSTEMSRecord)

// What a read of the set-up record found: the record, none (an empty file),
// or nothing because the file could not be read.
enum class SetUpRecord { Read, Missing, Unreadable };

// The set-up record as it is stored, for a procedure or a rule that tells a
// missing record from an unreadable file (SYSTEMS open): a change of the
// record (the read makes it the record PUT(SYSTEMS) writes), often inside a
// transaction, which refuses unless it is Read, or values that stay as they
// were without a record. SYS changes only when the record is Read;
// otherwise the error state says why (RecordNotAvailable when the file
// holds none).
[[nodiscard]] SetUpRecord ReadCompanySetUpRecord();

}  // namespace kv
