/*
 * Works out the invoice format that applies to a batch, and whether all tagged batches come to the
 * same one. EffectiveInvoiceFormat() chooses between the batch's record and the company's, and
 * formatOf() reduces the choice to the values that count. TaggedBatchesShareOneFormat() collects
 * these results in a set and looks at its size.
 */
#include "invoices/batches/BatchInvoiceFormat.h"

#include <set>
#include <tuple>

#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace BatchInvoiceFormatInternal {

constexpr std::string_view userDesigned = "Quillet";

BatchInvoiceFormat formatOf(std::string_view code, std::string_view invoiceForm, std::string_view billingForm) {
  BatchInvoiceFormat format{CLIP(code), "", ""};
  // Form names are kept for this code only. Two batches that share another code but name different
  // forms therefore still compare as equal.
  if (format.code == userDesigned) {
    format.invoiceForm = CLIP(invoiceForm);
    format.billingForm = CLIP(billingForm);
  }
  return format;
}

}  // namespace BatchInvoiceFormatInternal

BatchInvoiceFormat EffectiveInvoiceFormat(const ARBATCHRecord& batch, const SYSTEMSRecord& company) {
  using namespace BatchInvoiceFormatInternal;
  std::string own = CLIP(batch.InvoiceFormat.view());
  // The code and both form names come from the same record, so a batch's code is not paired with
  // the company's forms.
  if (!own.empty() && own != "Default") return formatOf(own, batch.ARInvFilename.view(), batch.ARBillFilename.view());
  return formatOf(company.InvoiceFormat.view(), company.ARInvFilename.view(), company.ARBillFilename.view());
}

std::optional<bool> TaggedBatchesShareOneFormat() {
  using namespace BatchInvoiceFormatInternal;
  if (TAGQUE.Records() <= 1) return true;
  ARBATCHRecord keptBatch = ARB;
  SYSTEMSRecord keptCompany = SYS;
  // Stays without a value when the company set-up or a tagged batch cannot be read, so callers
  // must tell "unknown" from "different".
  std::optional<bool> shared;
  if (ReadCompanySetUp()) {
    SYSTEMSRecord company = SYS;
    std::set<std::tuple<std::string, std::string, std::string>> formats;
    bool readAll = true;
    for (long i = 1; i <= TAGQUE.Records() && readAll; ++i) {
      TAGQUE.Get(i);
      CLEAR(ARBATCH);
      ARB.BatchID = static_cast<USHORT>(TAGQUE.ID);
      GET(ARBATCH, ARB.KEYBATCHID);
      if (ERRORCODE() != 0) {
        readAll = false;
        break;
      }
      BatchInvoiceFormat format = EffectiveInvoiceFormat(ARB, company);
      formats.insert({format.code, format.invoiceForm, format.billingForm});
    }
    if (readAll) shared = formats.size() <= 1;
  }
  ARB = keptBatch;
  SYS = keptCompany;
  return shared;
}

}  // namespace kv
