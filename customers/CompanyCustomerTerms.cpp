/*
 * Copies the new-customer defaults out of the SYSTEMS buffer without reading any file, so the
 * set-up record must already be in that buffer.
 */
#include "customers/CompanyCustomerTerms.h"

#include "platform/dictionary/SYSTEMS.h"

namespace kv {

void TakeCompanyCustomerTerms(ARCUSTRecord& customer) {
  customer.DueTerms = SYS.DefaultDueTerms;
  customer.DueType = SYS.DefaultDueType;
  customer.DueDays = SYS.DefaultDueDays;
  customer.DiscountTerms = SYS.DefaultDiscountTerms;
  customer.DiscountType = SYS.DefaultDiscountType;
  customer.DiscountDays = SYS.DefaultDiscountDays;
  customer.DiscountRate = SYS.DefaultDiscountRate;
}

}  // namespace kv
