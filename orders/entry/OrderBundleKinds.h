// The bundle forms' kinds of the sales order and of the price quote: their
// files, fields and texts (BundleForm.h).
#pragma once

#include "orders/entry/BundleForm.h"

namespace kv {

const BundleFormKind& OrderBundleKind();
const BundleFormKind& QuoteBundleKind();

}  // namespace kv
