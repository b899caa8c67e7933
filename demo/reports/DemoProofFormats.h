// The proof listing formats the demo company's batch lists offer: ADM's
// formats, numbered after those already on file, each choosing its
// customers (0 every one, 2 the list of customers 5 and 6), its print
// order and the documents it takes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "platform/runtime/Types.h"

namespace kv {

struct DemoProofFormat {
  const char* title;
  BYTE selectedCustomers;
  const char* printOrder;
  const char* documents;  // "T" trade only, "P" billings only, "B" both
};

// Adds the formats of `kind`; `setDocuments` puts a format's documents
// choice into the ARLIMITS buffer. Tells what it made as "<what>: 2,
// numbered 7 and 8"; false (having said why) when a file failed.
bool AddDemoProofFormats(DemoContext& demo, const char* kind, const std::vector<DemoProofFormat>& formats,
                         const std::function<void(const char* documents)>& setDocuments, const std::string& what);

}  // namespace kv
