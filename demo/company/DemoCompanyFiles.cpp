// The demo company has every data file of the dictionary, empty where the
// demo keeps no rows, as a company in use has them: a window that opens a
// file the demo fills nothing into (the payables invoices of a unit-price
// billing's vouchers, the e-mail log, purchase orders) finds it there.
#include "demo/Demo.h"
#include "platform/data/File.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"

namespace kv {

namespace DemoCompanyFilesInternal {

bool makeFiles(DemoContext& demo) {
  int made = 0;
  for (File* file : File::all()) {
    OPEN(*file);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(*file);
      if (ERRORCODE() != 0) return DemoFileFailed(*file, demo);
      ++made;
      continue;
    }
    if (ERRORCODE() == ErrorCode::FileAlreadyOpen) continue;
    if (ERRORCODE() != 0) return DemoFileFailed(*file, demo);
    CLOSE(*file);
  }
  demo.out << "  files made empty: " << made << '\n';
  return true;
}

const DemoStep filesStep{995, "the files the demo keeps no rows in", makeFiles};

}  // namespace DemoCompanyFilesInternal

}  // namespace kv
