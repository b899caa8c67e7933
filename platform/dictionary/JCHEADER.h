// JCHEADER (prefix JCH): a job, kept by the job-cost library. The record is
// that library's; only the fields the receivables procedures read or write
// are declared, each at its byte place in the shared layout, with the bytes
// between them carried unchanged. Where a declared field splits a run of
// such bytes, the run after it is named by its own byte place.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCHEADERRecord {
  ULONG RecordID;                       // @0
  BYTE IncludeTaxInBilledToDate;        // @4
  STRING<10> JobID;                     // @5
  STRING<50> JobName;                   // @15
  DECIMAL<15, 2> OriginalContract;      // @65: the contract at signing
  RESERVED<8> Reserved6;
  DECIMAL<15, 2> CurrentContract;       // @81: with the approved change orders
  RESERVED<24> Reserved8;
  DECIMAL<15, 2> Billed;                // @113: billed to date
  RESERVED<8> Reserved10;
  DECIMAL<15, 2> Received;              // @129
  RESERVED<8> Reserved12;
  DECIMAL<15, 2> Retained;              // @145: retention withheld on the job
  RESERVED<340> Reserved14;
  STRING<50> ArchitectName;             // @493: the architect's firm
  STRING<50> ArchitectAddress;          // @543
  STRING<50> ArchitectAddress2;         // @593
  STRING<30> ArchitectCity;             // @643
  STRING<2> ArchitectState;             // @673
  STRING<10> ArchitectZip;              // @675
  RESERVED<100> Reserved685;
  STRING<20> ArchitectJobNo;            // @785: the architect's project number
  DATE ArchitectContractDate;           // @805
  DATE LastAppDate;                     // @809: the last posted draw
  DATE PrevAppDate;                     // @813
  STRING<6> AppNo;                      // @817: the draw being prepared, as digits
  BYTE DistOwner;                       // @823: the draw cover's distribution boxes, 1 ticked
  BYTE DistArchitect;                   // @824
  BYTE DistContractor;                  // @825
  BYTE DistOther1;                      // @826
  BYTE DistOther2;                      // @827
  STRING<20> DistOther1Desc;            // @828: the two other recipients
  STRING<20> DistOther2Desc;            // @848
  RESERVED<1> Reserved18;
  BYTE Active;                          // @869: 1 active
  BYTE Closed;                          // @870: 1 closed to new transactions
  RESERVED<1> Reserved21;
  ULONG CustomerID;                     // @872: 0 none
  ULONG CustomerID2;                    // @876: a second customer, 0 none
  STRING<12> IncomeControl;             // @880: the job's income account
  STRING<50> Address;                   // @892: the job's location
  STRING<50> Address2;
  STRING<30> City;
  STRING<2> State;
  STRING<10> Zip;
  STRING<30> Province;
  STRING<30> Country;
  STRING<10> Latitude;                  // @1094: the draw's "Include Retention in Line 9", "Include" or "Exclude"
  STRING<10> Longitude;                 // @1104: the fill-in draw's margins, top in 1-5, left in 6-10, inches as text
  RESERVED<90> Reserved1114;
  STRING<30> Salesman;                  // @1204
  RESERVED<70> Reserved34;
  DATE BeginConstDate;                  // @1304: the job's date
  RESERVED<338> Reserved36;
  STRING<50> BuildingDescription;       // @1646: the draw cover's "Contract For"
  RESERVED<40> Reserved1696;
  DECIMAL<9, 2> SquareFootage3;         // @1736: read as the job's price level
  RESERVED<9> Reserved38;
  STRING<30> ContractNo;                // @1750
  RESERVED<31> Reserved40;
  STRING<40> GeneralContractorName;     // @1811
  RESERVED<678> Reserved1851;
  BYTE AIA;                             // @2529
  DECIMAL<15, 2> PriorBilled;           // @2530: the draw figures
  DECIMAL<15, 2> PriorStoredMaterial;   // @2538
  DECIMAL<15, 2> PriorRetainage;        // @2546
  DECIMAL<15, 2> CurrentBilled;         // @2554
  DECIMAL<15, 2> CurrentStoredMaterial; // @2562
  DECIMAL<15, 2> CurrentRetainage;      // @2570
  DECIMAL<15, 2> PendingBilled;         // @2578
  DECIMAL<15, 2> PendingStoredMaterial; // @2586
  DECIMAL<15, 2> PendingRetainage;      // @2594
  RESERVED<24> Reserved2602;
  REAL DefaultAIARetainage;             // @2626: retainage percent
  BYTE AIAChangeOrdersInPhases;         // @2634: 1 change orders inside the phase lines, 0 lines of their own
  STRING<15> AIAState;                  // @2635: the notary block of the draw cover
  STRING<15> AIACounty;                 // @2650
  BYTE AIAPrintArchitect;               // @2665: the draw cover's version, 0 standard
  DATE AIAStartDate;                    // @2666: the current draw's period
  DATE AIAEndDate;                      // @2670
  STRING<40> AIANotary;                 // @2674
  DATE AIANotaryExpires;                // @2714
  BYTE AIAOwner;                        // @2718: the draw's customer, 0 the first, 2 the second
  STRING<15> AIAInvoiceNo;              // @2719: the current draw's invoice number
  BYTE AIAINVOICENOTYPE;                // @2734: 0 prefix and application number, 1 typed, 2 automatic
  STRING<10> AIAInvoiceNoPrefix;        // @2735
  DATE AIACURRENTAPPDATE;               // @2745: the current draw's application date
  ULONG SignatureID;                    // @2749: the contractor's signature (IMAGES), 0 none
  RESERVED<668> Reserved2753;
  DECIMAL<15, 2> RetentionReconciled;   // @3421: retention of the job already reconciled
  DECIMAL<15, 2> TotalCostToDate;       // @3429
  RESERVED<107> Reserved45;
  BYTE AIAExtraColumns;                 // @3544: continuation sheet, 0 standard, 1 extra, 2 quantity columns
  RESERVED<5> Reserved3545;
  STRING<15> DefaultPONumber;           // @3550
  RESERVED<1> Reserved47;
  STRING<1> BillingType;                // @3566: "A" draws, "B" automatic billing, "U" unit price
  STRING<10> TaxCode;                   // @3567
  RESERVED<20> Reserved50;
  BYTE AIAReadabilityBars;              // @3597: shaded bars on the continuation sheet
  LONG AIAReadabilityBarColor;          // @3598: 0 none chosen
  STRING<20> AIAArchitectTitle;         // @3602
  RESERVED<1331> Reserved3622;
  STRING<250> QuilletAIACover;          // @4953: the user-designed cover sheet's form file
  RESERVED<1036> Reserved5203;
  BYTE CERTIFIEDOMITSIGNATURE;          // @6239: 1 hides the draw cover's certification
  BYTE TaxExempt;                       // @6240: 1 exempt from sales tax
  STRING<20> WorkOrderNo;               // @6241
  // No byte place is given for the fields below; they follow the last one.
  STRING<20> CustomerContact;           // the customer's person for the job
  STRING<40> UD1;                       // user-defined fields, captioned in USERDEF "JCHeader"
  STRING<40> UD2;
  STRING<40> UD3;
  STRING<40> UD4;
  STRING<40> UD5;
  STRING<40> UD6;
  STRING<40> UD7;
  STRING<40> UD8;
  STRING<40> UD9;
  STRING<40> UD10;
  STRING<40> UD11;
  STRING<40> UD12;
  STRING<40> UD13;
  STRING<40> UD14;
  STRING<40> UD15;
  BYTE ListChangeOrdersOnBillings;      // 1: posted progress billings list the approved change orders
  STRING<1> Type;                      // the job's kind, as user-designed invoice forms print it
  STRING<30> ProjectManager;
  STRING<30> Superintendent;
  STRING<30> Foreman;
  STRING<20> Phone;
  STRING<20> Fax;
  DECIMAL<15, 2> OriginalContract2;     // the second customer's share of the contract and its figures
  DECIMAL<15, 2> CurrentContract2;
  DECIMAL<15, 2> Billed2;
  DECIMAL<15, 2> Received2;
  DECIMAL<15, 2> Retained2;
  DATE EstimatedCompletionDate;
  DATE SubstantialCompletionDate;
  DATE CompletionDate;
  STRING<10> ConstructionClass;
  // The job's other fields, which the user-designed job-status form offers.
  STRING<255> LotDescription;
  DECIMAL<15, 2> PriorMonthContract;
  BYTE EightHourLaw;
  STRING<50> BankName;
  STRING<50> BankAddress;
  STRING<50> BankAddress2;
  STRING<30> BankCity;
  STRING<2> BankState;
  STRING<10> BankZip;
  STRING<20> BankPhone;
  STRING<20> BankContact;
  STRING<20> LoanNo;
  DATE LoanDate;
  DATE LoanDueDate;
  DECIMAL<15, 2> LoanAmount;
  DECIMAL<5, 2> InterestRate;
  STRING<20> ArchitectPhone;
  STRING<20> ArchitectContact;
  BYTE PrintBonding;
  STRING<20> Subdivision;
  STRING<10> Lot;
  STRING<20> PlanNo;
  STRING<20> LotSize;
  DECIMAL<9, 2> SquareFootage1;
  DECIMAL<9, 2> SquareFootage2;
  DECIMAL<15, 2> EstimatedSalesPrice;
  BYTE CertifiedJob;                    // 1: a certified job
  STRING<30> WageDecisionNo;
  STRING<1> GeneralSub;
  STRING<40> GeneralAddress;
  STRING<30> GeneralCity;
  STRING<2> GeneralState;
  STRING<10> GeneralZip;
  STRING<20> GeneralPhone;
  ULONG PayrollNumber;
  STRING<40> SubmitterName;             // who signs the certified payroll
  STRING<30> SubmitterTitle;
  BYTE FBPaidToPlan;
  BYTE FBPaidInCash;
  STRING<120> CertifiedRemarks;
  STRING<2> TaxState;
  STRING<2> UnempState;
  STRING<2> WCState;
  STRING<2> LBState;
  STRING<5> TaxLocality;
  STRING<5> TaxLocality2;
  STRING<20> GoverningRegion;
  STRING<20> County;
  STRING<20> TaxID;
  USHORT PeakEmploymentCount;
  DATE PeakEmploymentDate;
  STRING<5> BillingTypes;
  DECIMAL<9, 4> LaborMarkup;            // the markups of the six cost types
  DECIMAL<9, 4> MaterialMarkup;
  DECIMAL<9, 4> SubcontractMarkup;
  DECIMAL<9, 4> EquipmentMarkup;
  DECIMAL<9, 4> GeneralMarkup;
  DECIMAL<9, 4> BurdenMarkup;
  STRING<1> LaborFlag;                  // the billing method of each cost type, a digit 0 to 6
  STRING<1> MaterialFlag;
  STRING<1> SubcontractFlag;
  STRING<1> EquipmentFlag;
  STRING<1> GeneralFlag;
  STRING<1> BurdenFlag;
  ULONG NextPhase;
  STRING<5> UnitForQuantityCalc;
  BYTE BillingDay;                      // the day of the month the job bills
  DECIMAL<15, 2> PriorYearsCost;
  DECIMAL<15, 2> PriorYearsProfit;
  DECIMAL<15, 2> PriorYearsBillings;
  DECIMAL<15, 2> EstimatedTotalCost;
  STRING<1> CompletionStatus;
  STRING<1> TempCompStatus;
  STRING<5> DepartmentID;
  STRING<20> Classification;
  BYTE UPB;
  DECIMAL<5, 1> PROFITRATE;             // percent added to an automatic billing
  BYTE BillByPhases;                    // 1: automatic billing goes through the billing phases
  STRING<5> ChargeTableID;              // the labour charge table (PRCTABLE) of billing method 6
  BYTE BillingFrequency;                // 0: the job bills on no fixed day; else with BillingDay
  // The job's remaining fields, which the user-designed draw cover offers.
  STRING<30> BankProvince;
  STRING<30> BankCountry;
  STRING<30> ArchitectProvince;
  STRING<30> ArchitectCountry;
  STRING<30> Estimator;
  STRING<30> GeneralProvince;
  STRING<30> GeneralCountry;
  BYTE TagForClose;
  BYTE TargetFringes;
  DATE ContractDate;
  BYTE NoInsurance;
  BYTE AddFringe;
  DECIMAL<9, 4> APTaxRate;
  DATE LastBillingDate;
  DATE CreationDate;
  BYTE RoundCertFigures;
  STRING<1> Category;
  STRING<5> ShiftDifferential;
  STRING<20> ClaimNumber;
  LONG FPClosed;
  DATE DateClosed;
  STRING<12> ARAccount;
  DECIMAL<15, 2> SalesTaxAccrued;
  DECIMAL<15, 2> SalesTaxpaid;
  STRING<40> ConstMgrCompanyName;
  STRING<40> CertCompany;
  STRING<40> CertAddress1;
  STRING<40> CertAddress2;
  STRING<20> CertCity;
  STRING<2> CertState;
  STRING<10> CertZip;
  STRING<30> CertProvince;
  STRING<30> CertCountry;
  DATE LastDateWorked;
  STRING<20> SCRNumber;

  static const Key KEYRECORDID;     // primary, numbered one above the highest
  static const Key KEYJOBID;        // unique, any letter case
  static const Key KEYCUSTOMERID;   // a customer's jobs in job order
  static const Key KEYBILLINGTYPE;  // by billing type, then job
};

KV_DECLARE_FILE(JCHEADER, JCH, JCHEADERRecord)

}  // namespace kv
