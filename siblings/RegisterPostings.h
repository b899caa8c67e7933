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
// are, and so do sales still open on a sale screen (marked 2). The stock
// and the serial units the posted lines held are sold (PostedStock.h). A sale whose header does
// not agree with its lines is refused, and with it the posting.
// POSTINGCONTROL runs it in one transaction: any failure (a posted sale
// already holding the record ID, a write that fails, a refused sale)
// undoes all of it.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/data/File.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "receivables/RegisterListingTotals.h"

namespace kv {

class RegisterPostingRun {
public:
  void run();
  // The sales posted and the sum of their totals, as the register
  // listings count them: the drawer rows posted with them are no sales.
  long documents() const { return figures_.sales; }
  const Decimal& total() const { return figures_.totalSales; }
  static std::span<File* const> files();

private:
  void postRegister(USHORT registerID);
  void postSale(std::int64_t position);
  static std::vector<CSDETBRecord> saleLines(ULONG saleID);
  static void refuseDisagreeingSale(const std::vector<CSDETBRecord>& lines);
  void postLines(ULONG saleID);
  void postCardAuthorisations(ULONG saleID);
  static void stampRegister(USHORT registerID);

  std::vector<std::int64_t> postedSales_;
  std::vector<std::int64_t> postedLines_;
  std::vector<std::int64_t> postedCards_;
  RegisterFigures figures_;
};

}  // namespace kv
