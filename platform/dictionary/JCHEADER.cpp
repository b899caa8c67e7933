/*
 * Binds the job record to its stored file: a field list gives the layout, the file object is
 * defined over that layout, and the four keys are then made from the file object. Each step uses
 * the one before it, and C++ initializes them from top to bottom because they stand in one source
 * file. Start-up code in another source file has no such order to lean on and can't count on the
 * keys being ready.
 */
#include "platform/dictionary/JCHEADER.h"

namespace kv {

namespace JCHEADERInternal {

// Fields stand in the order the record declares them, reserved runs included, since a run holds
// the place of what follows it: Retained at 145 takes 8 bytes and Reserved14 340, which puts
// ArchitectName at 493. A field declared inside a run must leave the sum unchanged: 20 bytes taken
// from the start of Reserved1114 leave a run of 70, and Salesman stays at 1204.
RecordLayout jcheaderLayout{
    std::type_identity<JCHEADERRecord>{},
    KV_RECORD_FIELDS(
        JCHEADERRecord, RecordID, IncludeTaxInBilledToDate, JobID, JobName, OriginalContract, Reserved6,
        CurrentContract, Reserved8, Billed, Reserved10, Received, Reserved12, Retained, Reserved14, ArchitectName,
        ArchitectAddress, ArchitectAddress2, ArchitectCity, ArchitectState, ArchitectZip, Reserved685, ArchitectJobNo,
        ArchitectContractDate, LastAppDate, PrevAppDate, AppNo, DistOwner, DistArchitect, DistContractor, DistOther1,
        DistOther2, DistOther1Desc, DistOther2Desc, Reserved18, Active, Closed, Reserved21, CustomerID, CustomerID2,
        IncomeControl, Address, Address2, City, State, Zip, Province, Country, Latitude, Longitude, Reserved1114, Salesman, Reserved34,
        BeginConstDate, Reserved36, BuildingDescription, Reserved1696, SquareFootage3, Reserved38, ContractNo, Reserved40, GeneralContractorName,
        Reserved1851, AIA, PriorBilled, PriorStoredMaterial, PriorRetainage, CurrentBilled, CurrentStoredMaterial,
        CurrentRetainage, PendingBilled, PendingStoredMaterial, PendingRetainage, Reserved2602, DefaultAIARetainage,
        AIAChangeOrdersInPhases, AIAState, AIACounty, AIAPrintArchitect, AIAStartDate, AIAEndDate, AIANotary, AIANotaryExpires,
        AIAOwner, AIAInvoiceNo, AIAINVOICENOTYPE, AIAInvoiceNoPrefix, AIACURRENTAPPDATE, SignatureID, Reserved2753, RetentionReconciled, TotalCostToDate, Reserved45, AIAExtraColumns, Reserved3545, DefaultPONumber, Reserved47, BillingType,
        TaxCode, Reserved50, AIAReadabilityBars, AIAReadabilityBarColor, AIAArchitectTitle, Reserved3622,
        QuilletAIACover, Reserved5203, CERTIFIEDOMITSIGNATURE, TaxExempt, WorkOrderNo, CustomerContact, UD1, UD2, UD3, UD4, UD5, UD6, UD7, UD8, UD9, UD10,
        UD11, UD12, UD13, UD14, UD15, ListChangeOrdersOnBillings, Type, ProjectManager, Superintendent, Foreman, Phone,
        Fax, OriginalContract2, CurrentContract2, Billed2, Received2, Retained2, EstimatedCompletionDate,
        SubstantialCompletionDate, CompletionDate, ConstructionClass, LotDescription,
        PriorMonthContract, EightHourLaw, BankName, BankAddress, BankAddress2, BankCity, BankState, BankZip, BankPhone,
        BankContact, LoanNo, LoanDate, LoanDueDate, LoanAmount, InterestRate, ArchitectPhone, ArchitectContact,
        PrintBonding, Subdivision, Lot, PlanNo, LotSize, SquareFootage1, SquareFootage2, EstimatedSalesPrice,
        CertifiedJob, WageDecisionNo, GeneralSub, GeneralAddress, GeneralCity, GeneralState, GeneralZip, GeneralPhone,
        PayrollNumber, SubmitterName, SubmitterTitle, FBPaidToPlan, FBPaidInCash, CertifiedRemarks, TaxState,
        UnempState, WCState, LBState, TaxLocality, TaxLocality2, GoverningRegion, County, TaxID, PeakEmploymentCount,
        PeakEmploymentDate, BillingTypes, LaborMarkup, MaterialMarkup, SubcontractMarkup, EquipmentMarkup,
        GeneralMarkup, BurdenMarkup, LaborFlag, MaterialFlag, SubcontractFlag, EquipmentFlag, GeneralFlag, BurdenFlag,
        NextPhase, UnitForQuantityCalc, BillingDay, PriorYearsCost, PriorYearsProfit, PriorYearsBillings,
        EstimatedTotalCost, CompletionStatus, TempCompStatus, DepartmentID, Classification, UPB, PROFITRATE, BillByPhases,
        ChargeTableID, BillingFrequency, BankProvince, BankCountry, ArchitectProvince, ArchitectCountry,
        Estimator, GeneralProvince, GeneralCountry, TagForClose, TargetFringes, ContractDate, NoInsurance,
        AddFringe, APTaxRate, LastBillingDate, CreationDate, RoundCertFigures, Category, ShiftDifferential,
        ClaimNumber, FPClosed, DateClosed, ARAccount, SalesTaxAccrued, SalesTaxpaid, ConstMgrCompanyName,
        CertCompany, CertAddress1, CertAddress2, CertCity, CertState, CertZip, CertProvince, CertCountry,
        LastDateWorked, SCRNumber)};

}  // namespace JCHEADERInternal

KV_DEFINE_FILE(JCHEADER, JCH, JCHEADERRecord, "JCHeader", JCHEADERInternal::jcheaderLayout)

const Key JCHEADERRecord::KEYRECORDID =
    JCHEADER.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCHEADERRecord::RecordID));
// Letter case is ignored when uniqueness is checked, so "a100" and "A100" count as one job and
// can't both be stored.
const Key JCHEADERRecord::KEYJOBID =
    JCHEADER.key("KEYJOBID", KeyFlag::Unique | KeyFlag::NoCase, Asc(&JCHEADERRecord::JobID));
// Only the first customer is indexed: a job that has the customer just in CustomerID2 isn't
// reached through this key. Jobs without a customer share the value 0 and sort ahead of the rest.
const Key JCHEADERRecord::KEYCUSTOMERID =
    JCHEADER.key("KEYCUSTOMERID", KeyFlag::NoCase, Asc(&JCHEADERRecord::CustomerID), Asc(&JCHEADERRecord::JobID));
// Many jobs share a billing type, so the key isn't unique, and JobID settles the order within a
// type: job "200" of type "A" comes before job "100" of type "B".
const Key JCHEADERRecord::KEYBILLINGTYPE = JCHEADER.key("KEYBILLINGTYPE", KeyFlag::NoCase,
                                                        Asc(&JCHEADERRecord::BillingType), Asc(&JCHEADERRecord::JobID));

}  // namespace kv
