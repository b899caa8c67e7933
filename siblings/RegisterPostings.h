// The posting engine's register posting (POSTTYPE 17): the finished sales
// of the cash registers in TAGQUE go over to the posted files.
//
// Each register's unposted records that are not suspended (sales and the
// drawer rows of cash paid in or out) are copied from CSHEADB to CSHEADER
// under the same record ID, stamped with the fiscal period they were
// posted in (CSH:FPPosted = CurrentFiscalPeriod); their lines go from
// CSDETB to CSDETAIL, their card authorisations from CSAUTHB to CSAUTH
// under the same sale. The register's DATELASTPOSTING becomes today, and
// the unposted rows posted are deleted. Suspended sales stay where they
// are. POSTINGCONTROL runs it in one transaction: any failure (a posted
// sale already holding the record ID, a write that fails) undoes all of it.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/data/File.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

class RegisterPostingRun {
public:
  void run();
  // The sales and drawer rows posted, and the sum of their totals.
  long documents() const { return documents_; }
  const Decimal& total() const { return total_; }
  static std::span<File* const> files();

private:
  void postRegister(USHORT registerID);
  void postSale(std::int64_t position);
  void postLines(ULONG saleID);
  void postCardAuthorisations(ULONG saleID);
  static void stampRegister(USHORT registerID);

  std::vector<std::int64_t> postedSales_;
  std::vector<std::int64_t> postedLines_;
  std::vector<std::int64_t> postedCards_;
  long documents_ = 0;
  Decimal total_;
};

}  // namespace kv
