/*
 * Fills the values a draw cover can show and builds the lists of names under which a form refers
 * to them. The cover's list has three groups: job fields and customer fields, each looked up by
 * name in its file, and then the variables, bound to members of the caller's struct. The printed
 * figures and the job's own data are copied into that struct by two separate methods, which write
 * different members and so can run in either order. A continuation sheet gets a single group of
 * two variables. Names, captions and pictures come from the tables and calls here, so their order
 * is the listing order.
 */
#include "draws/printing/DrawSheetFormNames.h"

#include <array>
#include <string>

#include "draws/entry/DrawPrintout.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "receivables/DrawFigures.h"

namespace kv {

namespace DrawSheetFormNamesInternal {

// The job's fields in the order the designer lists them, each with its
// picture.
const OwnText jobFields[] = {
    {"RecordID", "@n13"},
    {"IncludeTaxInBilledToDate", "@n3"},
    {"JobID", "@s10"},
    {"JobName", "@s50"},
    {"OriginalContract", "@n14.2"},
    {"OriginalContract2", "@n14.2"},
    {"CurrentContract", "@n14.2"},
    {"CurrentContract2", "@n14.2"},
    {"PriorMonthContract", "@n-21.2"},
    {"Billed", "@n14.2"},
    {"Billed2", "@n14.2"},
    {"Received", "@n14.2"},
    {"Received2", "@n14.2"},
    {"Retained", "@n14.2"},
    {"Retained2", "@n14.2"},
    {"EightHourLaw", "@n3"},
    {"BankName", "@s50"},
    {"BankAddress", "@s50"},
    {"BankAddress2", "@s50"},
    {"BankCity", "@s30"},
    {"BankState", "@s2"},
    {"BankZip", "@s10"},
    {"BankProvince", "@s30"},
    {"BankCountry", "@s30"},
    {"BankPhone", "@s20"},
    {"BankContact", "@s20"},
    {"LoanNo", "@s20"},
    {"LoanDate", "@d17"},
    {"LoanDueDate", "@d17"},
    {"LoanAmount", "@n-21.2"},
    {"InterestRate", "@n-7.2"},
    {"ArchitectName", "@s50"},
    {"ArchitectAddress", "@s50"},
    {"ArchitectAddress2", "@s50"},
    {"ArchitectCity", "@s30"},
    {"ArchitectState", "@s2"},
    {"ArchitectZip", "@s10"},
    {"ArchitectProvince", "@s30"},
    {"ArchitectCountry", "@s30"},
    {"ArchitectPhone", "@s20"},
    {"ArchitectContact", "@s20"},
    {"ArchitectJobNo", "@s20"},
    {"ArchitectContractDate", "@d1"},
    {"LastAppDate", "@d1"},
    {"PrevAppDate", "@d1"},
    {"AppNo", "@s6"},
    {"DistOwner", "@n3"},
    {"DistArchitect", "@n3"},
    {"DistContractor", "@n3"},
    {"DistOther1", "@n3"},
    {"DistOther2", "@n3"},
    {"DistOther1Desc", "@s20"},
    {"DistOther2Desc", "@s20"},
    {"PrintBonding", "@n3"},
    {"Active", "@n3"},
    {"Closed", "@n3"},
    {"Type", "@s1"},
    {"CustomerID", "@n13"},
    {"CustomerID2", "@n13"},
    {"IncomeControl", "@s12"},
    {"Address", "@s50"},
    {"Address2", "@s50"},
    {"City", "@s30"},
    {"State", "@s2"},
    {"Zip", "@s10"},
    {"Province", "@s30"},
    {"Country", "@s30"},
    {"Latitude", "@s10"},
    {"Longitude", "@s10"},
    {"ProjectManager", "@s30"},
    {"Superintendent", "@s30"},
    {"Foreman", "@s30"},
    {"Salesman", "@s30"},
    {"Estimator", "@s30"},
    {"Phone", "@s20"},
    {"Fax", "@s20"},
    {"BeginConstDate", "@d17"},
    {"EstimatedCompletionDate", "@d17"},
    {"SubstantialCompletionDate", "@d1"},
    {"CompletionDate", "@d1"},
    {"CustomerContact", "@s20"},
    {"Subdivision", "@s20"},
    {"Lot", "@s10"},
    {"PlanNo", "@s20"},
    {"BuildingDescription", "@s50"},
    {"ConstructionClass", "@s10"},
    {"LotSize", "@s20"},
    {"SquareFootage1", "@n12.2"},
    {"SquareFootage2", "@n12.2"},
    {"SquareFootage3", "@n12.2"},
    {"EstimatedSalesPrice", "@n14.2"},
    {"CertifiedJob", "@n3"},
    {"ContractNo", "@s30"},
    {"WageDecisionNo", "@s30"},
    {"GeneralSub", "@s1"},
    {"GeneralContractorName", "@s40"},
    {"GeneralAddress", "@s40"},
    {"GeneralCity", "@s30"},
    {"GeneralState", "@s2"},
    {"GeneralZip", "@s10"},
    {"GeneralProvince", "@s30"},
    {"GeneralCountry", "@s30"},
    {"GeneralPhone", "@s20"},
    {"PayrollNumber", "@n6"},
    {"SubmitterName", "@s40"},
    {"SubmitterTitle", "@s30"},
    {"FBPaidToPlan", "@n3"},
    {"FBPaidInCash", "@n3"},
    {"CertifiedRemarks", "@s120"},
    {"TaxState", "@s2"},
    {"UnempState", "@s2"},
    {"WCState", "@s2"},
    {"LBState", "@s2"},
    {"TaxLocality", "@s5"},
    {"TaxLocality2", "@s5"},
    {"GoverningRegion", "@s20"},
    {"County", "@s20"},
    {"TaxID", "@s20"},
    {"PeakEmploymentCount", "@n3"},
    {"PeakEmploymentDate", "@d17"},
    {"BillingTypes", "@s5"},
    {"LaborMarkup", "@n-11.4"},
    {"MaterialMarkup", "@n-11.4"},
    {"SubcontractMarkup", "@n-11.4"},
    {"EquipmentMarkup", "@n-11.4"},
    {"GeneralMarkup", "@n-11.4"},
    {"BurdenMarkup", "@n-11.4"},
    {"LaborFlag", "@s1"},
    {"MaterialFlag", "@s1"},
    {"SubcontractFlag", "@s1"},
    {"EquipmentFlag", "@s1"},
    {"GeneralFlag", "@s1"},
    {"BurdenFlag", "@s1"},
    {"NextPhase", "@n6"},
    {"UnitForQuantityCalc", "@s5"},
    {"AIA", "@n3"},
    {"PriorBilled", "@n14.2"},
    {"PriorStoredMaterial", "@n14.2"},
    {"PriorRetainage", "@n14.2"},
    {"CurrentBilled", "@n14.2"},
    {"CurrentStoredMaterial", "@n14.2"},
    {"CurrentRetainage", "@n14.2"},
    {"PendingBilled", "@n14.2"},
    {"PendingStoredMaterial", "@n14.2"},
    {"PendingRetainage", "@n14.2"},
    {"DefaultAIARetainage", "@n4~%~"},
    {"AIAState", "@s15"},
    {"AIACounty", "@s15"},
    {"AIAPrintArchitect", "@n3"},
    {"AIAStartDate", "@d1"},
    {"AIAEndDate", "@d1"},
    {"AIANotary", "@s40"},
    {"AIANotaryExpires", "@d17"},
    {"AIAOwner", "@n3"},
    {"BillingDay", "@n3"},
    {"PriorYearsCost", "@n-21.2"},
    {"PriorYearsProfit", "@n-21.2"},
    {"PriorYearsBillings", "@n-21.2"},
    {"EstimatedTotalCost", "@n-21.2"},
    {"CompletionStatus", "@s1"},
    {"TempCompStatus", "@s1"},
    {"DepartmentID", "@s5"},
    {"UD1", "@s40"},
    {"UD2", "@s40"},
    {"UD3", "@s40"},
    {"UD4", "@s40"},
    {"UD5", "@s40"},
    {"UD6", "@s40"},
    {"UD7", "@s40"},
    {"UD8", "@s40"},
    {"UD9", "@s40"},
    {"UD10", "@s40"},
    {"UD11", "@s40"},
    {"UD12", "@s40"},
    {"UD13", "@s40"},
    {"UD14", "@s40"},
    {"UD15", "@s40"},
    {"Classification", "@s20"},
    {"RetentionReconciled", "@n-21.2"},
    {"TotalCostToDate", "@n-21.2"},
    {"UPB", "@n3"},
    {"TagForClose", "@n3"},
    {"TargetFringes", "@n3"},
    {"AIAExtraColumns", "@n3"},
    {"ContractDate", "@d17"},
    {"NoInsurance", "@n3"},
    {"DefaultPONumber", "@s15"},
    {"AddFringe", "@n3"},
    {"BillingType", "@s1"},
    {"TaxCode", "@s10"},
    {"APTaxRate", "@n-9.4"},
    {"BillingFrequency", "@n3"},
    {"LastBillingDate", "@d1b"},
    {"CreationDate", "@d1b"},
    {"RoundCertFigures", "@n3"},
    {"Category", "@s1"},
    {"ShiftDifferential", "@s5"},
    {"AIAReadabilityBars", "@n3"},
    {"AIAReadabilityBarColor", "@n-14"},
    {"AIAArchitectTitle", "@s20"},
    {"ClaimNumber", "@s20"},
    {"FPClosed", "@n6"},
    {"DateClosed", "@d17"},
    {"ARAccount", "@s12"},
    {"LotDescription", "@s255"},
    {"SalesTaxAccrued", "@n-21.2"},
    {"SalesTaxpaid", "@n-21.2"},
    {"ConstMgrCompanyName", "@s40"},
    {"CertCompany", "@s40"},
    {"CertAddress1", "@s40"},
    {"CertAddress2", "@s40"},
    {"CertCity", "@s20"},
    {"CertState", "@s2"},
    {"CertZip", "@s10"},
    {"CertProvince", "@s30"},
    {"CertCountry", "@s30"},
    {"LastDateWorked", "@d1b"},
    {"SCRNumber", "@s20"},
};

// Captions that are not the field's name split into words.
const OwnText ownCaptions[] = {
    {"JCH:Closed", "Job is Closed"},
    {"JCH:DefaultAIARetainage", "Default AIA Retainage"},
};

// Finds a job field's caption in three steps, the first match winning: a caption of its own, the
// numbered user field form, then the general rule for names. The own captions are keyed with the
// "JCH:" prefix, so "Closed" is looked up as "JCH:Closed" and gives "Job is Closed". An empty
// lookup result counts as no own caption, so an entry with empty text would have no effect.
std::string jobCaption(std::string_view field) {
  const std::string name = "JCH:" + std::string(field);
  std::string caption = OwnTextOf(ownCaptions, name);
  if (!caption.empty()) return caption;
  // UD1 to UD10 are the user-defined fields; UD11 to UD15 follow the rule.
  if (field.size() > 2 && field.starts_with("UD") && field.find_first_not_of("0123456789", 2) == std::string::npos) {
    // The test above has made sure that at least one character follows "UD" and that all of them
    // are digits, so the conversion gets a plain number. "UD7" gives 7 and the caption "User
    // Defined Field 7".
    const int number = std::stoi(std::string(field.substr(2)));
    // "UD10" still passes and becomes "User Defined Field 10", while "UD11" gives 11 and falls
    // through to the rule below.
    if (number <= 10) return "User Defined Field " + std::to_string(number);
  }
  return CaptionOfName(field);
}

// One customer field with its caption written out; unlike the job's fields, no caption is worked
// out from the name.
struct CustomerField {
  const char* field;
  const char* caption;
  const char* picture;
};

// The field names carry no prefix here, because they are used both for the lookup in the file and,
// with "ARC:" put in front, as the listed name. A name must therefore match the file's own
// spelling.
const CustomerField customerFields[] = {
    {"CustomerID", "Customer ID", "@n_5"}, {"CustomerName", "Customer Name", "@s50"},
    {"Address", "Address", "@s50"},         {"Address2", "Address 2", "@s50"},
    {"City", "City", "@s30"},               {"State", "State", "@s2"},
    {"Zip", "Zip", "@s10"},
};

// Adds one variable to a group. The type is deduced, so the same call serves strings, dates,
// decimals and bytes. The value is taken by non-const reference, so a temporary is refused by the
// compiler and what is bound is a member of the caller's struct.
template <class T>
void addValue(FormNameGroup& data, const char* name, T& value, const char* caption, const char* picture) {
  FormNameList::add(data, name, fieldRef(value), caption, picture);
}

}  // namespace DrawSheetFormNamesInternal

// Copies the draw's figures as they were worked out elsewhere; no sum is recalculated here. The
// company name, the user and the job filter are not in the figures and come from globals, so those
// must already hold the right values when this is called.
void DrawCoverFormVariables::takeFigures(const DrawPrintoutFigures& m) {
  // The kv:: qualifier is needed: inside this method the plain name means the struct's own member,
  // and the assignment would copy the member to itself. The same holds for UserID below.
  CompanyName = CLIP(kv::CompanyName.view());
  CompanyAddress1 = m.FROMONE;
  CompanyAddress2 = m.FROMTWO;
  CompanyAddress3 = m.FROMTHREE;
  UserID = kv::UserID.view();
  CustomerAddress1 = m.OWNERONE;
  CustomerAddress2 = m.OWNERTWO;
  CustomerAddress3 = m.OWNERTHREE;
  JobAddress1 = m.PROJECTONE;
  JobAddress2 = m.PROJECTTWO;
  JobAddress3 = m.PROJECTTHREE;
  ArchitectAddress1 = m.VIAONE;
  ArchitectAddress2 = m.VIATWO;
  ArchitectAddress3 = m.VIATHREE;
  ApplicationDate = m.APPLICATIONDATE;
  OriginalContractSum = m.ORIGINALCONTRACTSUM;
  // The same figure also fills NetChangesByChangeOrder further down, so both names carry one
  // amount and must be kept in step.
  NetChangeByChangeOrders = m.NTCHGCHANGEORDER;
  ContractSumToDate = m.CONTRACTSUMTODATE;
  TotalCompletedAndStoredToDate = m.TOTCOMPSTORETODATE;
  // The member is a DECIMAL<5, 2>, which holds five digits with two of them decimals, at most
  // 999.99. The percentage therefore passes through DrawPercentInField, with the 5 matching the
  // member's digit count, and is not assigned directly.
  RetainagePercentOfCompletedWork = DrawPercentInField(m.PERCENTOFCOMPLETEDWORK, 5);
  RetainageAmountCompletedWork = m.RETAINAGEA;
  RetainagePercentOfStoredMaterial = DrawPercentInField(m.PERCENTOFSTOREDMATEIAL, 5);
  // The two retainage amounts and their total are kept with four decimals, unlike the other
  // amounts of the cover, which have two.
  RetainageAmountStoredMaterial = m.RETAINAGEB;
  TotalRetainage = m.TOTRETAINAGE;
  TotalEarnedLessRetainage = m.TOTEARNLESSRETAIN;
  LessPreviousCertificates = m.PREVIOUSCERTIFICATES;
  CurrentPaymentDue = m.CURRENTPAYMENT;
  BalanceToFinishPlusRetainage = m.BALANCETOFINISHPLUSRETAINAGE;
  PreviousAdditiveChangeOrders = m.PREVADD;
  CurrentAdditiveChangeOrders = m.CURRENTADD;
  TotalAdditiveChangeOrders = m.TOTALADD;
  PreviousDeductiveChangeOrders = m.PREVDED;
  CurrentDeductiveChangeOrders = m.CURRENTDED;
  TotalDeductiveChangeOrders = m.TOTALDED;
  NetChangesByChangeOrder = m.NTCHGCHANGEORDER;
  // This is the job value held in the global JOBFIELD, not a value of the figures, so it reflects
  // that global at the moment of the call.
  JobFilter = JOBFIELD.view();
  AppNo = m.APPNO;
  InvoiceNumber = m.INVOICENO;
}

// Fills the members that takeFigures leaves alone: the period end, the project number, the
// contract date and the distribution. Both methods are needed for a complete cover. The record is
// passed in, so the values are those of that row at the time of the call, whatever happens to the
// file's buffer later.
void DrawCoverFormVariables::takeJob(const JCHEADERRecord& job) {
  // The end of the period is taken from the job here, not from the PERIODTO of the printed
  // figures.
  PeriodTo = job.AIAEndDate;
  ProjectNumber = job.ArchitectJobNo.view();
  // The cover's contract date is the one in the architect's fields. The job also has a field named
  // ContractDate, which the form reaches under the separate name "JCH:ContractDate".
  ContractDate = job.ArchitectContractDate;
  DistributionToOwner = job.DistOwner;
  DistributionToArchitect = job.DistArchitect;
  DistributionToContractor = job.DistContractor;
  DistributionToOther1 = job.DistOther1;
  DistributionToOther1Description = job.DistOther1Desc.view();
  DistributionToOther2 = job.DistOther2;
  DistributionToOther2Description = job.DistOther2Desc.view();
}

// Builds the list group by group, in the order job, customer, variables. Each group is filled
// before the next one is added, so a reference to a group is not used again once the list has
// grown. The variables are bound to members of v, which is why it is taken by non-const reference;
// the caller keeps ownership of it.
FormNameList DrawCoverFormNames(DrawCoverFormVariables& v) {
  using namespace DrawSheetFormNamesInternal;
  FormNameList list;
  FormNameGroup& job = list.addFile("'JCHeader'", 2, "JCHeader", 0);
  // The fields are collected once and kept in a local, because the loop looks up every table entry
  // in them and holds the match by reference; the vector has to live as long as the loop.
  std::vector<NamedField> jobNamed = JCHEADER.namedFields();
  for (const OwnText& f : jobFields) {
    const NamedField& found = FileFieldNamed(JCHEADER, jobNamed, f.name);
    // The listed name is prefixed but the lookup and the caption use the bare field. For JobName,
    // the field is found as "JobName", listed as "JCH:JobName" and shown with the picture "@s50",
    // which the table keeps in text.
    FormNameList::add(job, std::string("JCH:") + f.name, found.field, jobCaption(f.name), f.text);
  }
  FormNameGroup& customer = list.addFile("'ARCust'", 4, "ARCust", 1);
  std::vector<NamedField> customerNamed = ARCUST.namedFields();
  for (const CustomerField& f : customerFields) {
    const NamedField& found = FileFieldNamed(ARCUST, customerNamed, f.field);
    // Here the caption comes straight from the table. CustomerID is listed as "ARC:CustomerID"
    // with the picture "@n_5", while the job's field of the same name stays apart as
    // "JCH:CustomerID" with "@n13".
    FormNameList::add(customer, std::string("ARC:") + f.field, found.field, f.caption, f.picture);
  }
  // Variables are listed without a prefix, which keeps them apart from file fields of the same
  // name: "AppNo" is the number in the draw's figures, "JCH:AppNo" the one in the job.
  FormNameGroup& data = list.variables(2);
  addValue(data, "CompanyName", v.CompanyName, "Company Name", "@s50");
  addValue(data, "CompanyAddress1", v.CompanyAddress1, "Company Address 1", "@s50");
  addValue(data, "CompanyAddress2", v.CompanyAddress2, "Company Address 2", "@s50");
  addValue(data, "CompanyAddress3", v.CompanyAddress3, "Company Address 3", "@s50");
  addValue(data, "UserID", v.UserID, "User ID", "@s3");
  addValue(data, "CustomerAddress1", v.CustomerAddress1, "Customer Address 1", "@s50");
  addValue(data, "CustomerAddress2", v.CustomerAddress2, "Customer Address 2", "@s50");
  addValue(data, "CustomerAddress3", v.CustomerAddress3, "Customer Address 3", "@s50");
  addValue(data, "JobAddress1", v.JobAddress1, "Job Address 1", "@s50");
  addValue(data, "JobAddress2", v.JobAddress2, "Job Address 2", "@s50");
  addValue(data, "JobAddress3", v.JobAddress3, "Job Address 3", "@s50");
  addValue(data, "ArchitectAddress1", v.ArchitectAddress1, "Architect Address 1", "@s50");
  addValue(data, "ArchitectAddress2", v.ArchitectAddress2, "Architect Address 2", "@s50");
  addValue(data, "ArchitectAddress3", v.ArchitectAddress3, "Architect Address 3", "@s50");
  // A trailing b in a picture leaves a zero value blank, so a draw without an application date
  // shows nothing here. The first four amounts below have it too; the retainage and later amounts
  // do not and show their zeros.
  addValue(data, "ApplicationDate", v.ApplicationDate, "Application Date", "@d1b");
  addValue(data, "OriginalContractSum", v.OriginalContractSum, "Original Contract Sum", "@n-21.2b");
  addValue(data, "NetChangeByChangeOrders", v.NetChangeByChangeOrders, "Net Change by Change Orders", "@n-21.2b");
  // The caption only describes the sum; the value is the finished total from the figures.
  addValue(data, "ContractSumToDate", v.ContractSumToDate, "Contract Sum to Date (Line 1 + Line 2)", "@n-21.2b");
  addValue(data, "TotalCompletedAndStoredToDate", v.TotalCompletedAndStoredToDate,
           "Total Completed and Stored to Date", "@n-21.2b");
  addValue(data, "RetainagePercentOfCompletedWork", v.RetainagePercentOfCompletedWork,
           "Retainage Percent of Completed Work", "@n-10.2");
  // The value has four decimals but the picture shows two, so a form can show less than the
  // variable holds.
  addValue(data, "RetainageAmountCompletedWork", v.RetainageAmountCompletedWork, "Retainage Amount Completed Work",
           "@n-21.2");
  addValue(data, "RetainagePercentOfStoredMaterial", v.RetainagePercentOfStoredMaterial,
           "Retainage Percent of Stored Material", "@n-10.2");
  addValue(data, "RetainageAmountStoredMaterial", v.RetainageAmountStoredMaterial,
           "Retainage Amount Stored Material", "@n-21.2");
  addValue(data, "TotalRetainage", v.TotalRetainage, "Total Retainage", "@n-21.2");
  addValue(data, "TotalEarnedLessRetainage", v.TotalEarnedLessRetainage, "Total Earned Less Retainage", "@n-21.2");
  addValue(data, "LessPreviousCertificates", v.LessPreviousCertificates, "Less Previous Certificates", "@n-21.2");
  addValue(data, "CurrentPaymentDue", v.CurrentPaymentDue, "Current Payment Due", "@n-21.2");
  addValue(data, "BalanceToFinishPlusRetainage", v.BalanceToFinishPlusRetainage, "Balance to Finish Plus Retainage",
           "@n-21.2");
  addValue(data, "PreviousAdditiveChangeOrders", v.PreviousAdditiveChangeOrders, "Previous Additive Change Orders",
           "@n-21.2");
  addValue(data, "CurrentAdditiveChangeOrders", v.CurrentAdditiveChangeOrders, "Current Additive Change Orders",
           "@n-21.2");
  addValue(data, "TotalAdditiveChangeOrders", v.TotalAdditiveChangeOrders, "Total Additive Change Orders", "@n-21.2");
  addValue(data, "PreviousDeductiveChangeOrders", v.PreviousDeductiveChangeOrders,
           "Previous Deductive Change Orders", "@n-21.2");
  addValue(data, "CurrentDeductiveChangeOrders", v.CurrentDeductiveChangeOrders, "Current Deductive Change Orders",
           "@n-21.2");
  addValue(data, "TotalDeductiveChangeOrders", v.TotalDeductiveChangeOrders, "Total Deductive Change Orders",
           "@n-21.2");
  // Holds the same amount as NetChangeByChangeOrders but without the b, so a draw with no net
  // change shows a zero here and a blank there.
  addValue(data, "NetChangesByChangeOrder", v.NetChangesByChangeOrder, "Net Changes by Change Order", "@n-21.2");
  addValue(data, "PeriodTo", v.PeriodTo, "Period To", "@d1b");
  addValue(data, "ProjectNumber", v.ProjectNumber, "Project Number", "@s20");
  addValue(data, "ContractDate", v.ContractDate, "Contract Date", "@d1b");
  addValue(data, "DistributionToOwner", v.DistributionToOwner, "Distribution to Owner", "@n1");
  addValue(data, "DistributionToArchitect", v.DistributionToArchitect, "Distribution to Architect", "@n1");
  addValue(data, "DistributionToContractor", v.DistributionToContractor, "Distribution to Contractor", "@n1");
  addValue(data, "DistributionToOther1", v.DistributionToOther1, "Distribution to Other 1", "@n1");
  addValue(data, "DistributionToOther1Description", v.DistributionToOther1Description,
           "Distribution to Other 1 Description", "@s15");
  addValue(data, "DistributionToOther2", v.DistributionToOther2, "Distribution to Other 2", "@n1");
  addValue(data, "DistributionToOther2Description", v.DistributionToOther2Description,
           "Distribution to Other 2 Description", "@s15");
  addValue(data, "JobFilter", v.JobFilter, "Job Filter", "@s10");
  addValue(data, "AppNo", v.AppNo, "Application Number", "@s6");
  addValue(data, "InvoiceNumber", v.InvoiceNumber, "Invoice Number", "@s15");
  return list;
}

// Has no file groups, so the variables are group 0 here rather than 2 as on the cover. The struct
// has no method that fills it, so the caller must set both members itself.
FormNameList DrawContinuationFormNames(DrawContinuationFormVariables& v) {
  using namespace DrawSheetFormNamesInternal;
  FormNameList list;
  FormNameGroup& data = list.variables(0);
  addValue(data, "CompanyName", v.CompanyName, "Company Name", "@s50");
  addValue(data, "UserID", v.UserID, "User ID", "@s3");
  return list;
}

}  // namespace kv
