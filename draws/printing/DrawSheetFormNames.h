// The names a user-designed draw cover or continuation sheet may use, in
// the order the designer lists them, with their captions and pictures: the
// cover sees the job (every field the draw cover offers), the owner's
// customer and the draw's printed figures; a continuation sheet sees the
// company's name and the user only. Every listed name is bound and nothing
// else.
#pragma once

#include "platform/reportbuilder/FormNames.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"

namespace kv {

struct DrawPrintoutFigures;
struct JCHEADERRecord;

// The cover's own values: the company and the user, the draw's address
// blocks and figures, and the job's dates, numbers and distribution.
struct DrawCoverFormVariables {
  STRING<40> CompanyName;
  STRING<35> CompanyAddress1, CompanyAddress2, CompanyAddress3;
  STRING<3> UserID;
  STRING<35> CustomerAddress1, CustomerAddress2, CustomerAddress3;
  STRING<35> JobAddress1, JobAddress2, JobAddress3;
  STRING<35> ArchitectAddress1, ArchitectAddress2, ArchitectAddress3;
  DATE ApplicationDate;
  DECIMAL<15, 2> OriginalContractSum, NetChangeByChangeOrders, ContractSumToDate, TotalCompletedAndStoredToDate;
  DECIMAL<5, 2> RetainagePercentOfCompletedWork;
  DECIMAL<15, 4> RetainageAmountCompletedWork;
  DECIMAL<5, 2> RetainagePercentOfStoredMaterial;
  DECIMAL<15, 4> RetainageAmountStoredMaterial, TotalRetainage;
  DECIMAL<15, 2> TotalEarnedLessRetainage, LessPreviousCertificates, CurrentPaymentDue, BalanceToFinishPlusRetainage;
  DECIMAL<15, 2> PreviousAdditiveChangeOrders, CurrentAdditiveChangeOrders, TotalAdditiveChangeOrders;
  DECIMAL<15, 2> PreviousDeductiveChangeOrders, CurrentDeductiveChangeOrders, TotalDeductiveChangeOrders;
  DECIMAL<15, 2> NetChangesByChangeOrder;
  DATE PeriodTo;
  STRING<20> ProjectNumber;
  DATE ContractDate;
  BYTE DistributionToOwner = 0, DistributionToArchitect = 0, DistributionToContractor = 0;
  BYTE DistributionToOther1 = 0;
  STRING<20> DistributionToOther1Description;
  BYTE DistributionToOther2 = 0;
  STRING<20> DistributionToOther2Description;
  STRING<10> JobFilter;
  STRING<6> AppNo;
  STRING<15> InvoiceNumber;

  // The draw's figures as printed, and the signed-in user's and the
  // caller's job.
  void takeFigures(const DrawPrintoutFigures& mod);
  // What the job of the row says.
  void takeJob(const JCHEADERRecord& job);
};

struct DrawContinuationFormVariables {
  STRING<40> CompanyName;
  STRING<3> UserID;
};

FormNameList DrawCoverFormNames(DrawCoverFormVariables& variables);
FormNameList DrawContinuationFormNames(DrawContinuationFormVariables& variables);

}  // namespace kv
