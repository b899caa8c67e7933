// The preview of an import: one column for each header entry of the
// source's layout that the preview shows, in the layout's order, and each
// accepted header's text in those columns.
#pragma once

#include <string>
#include <vector>

#include "invoices/import/ImportLayout.h"
#include "invoices/import/ImportRun.h"

namespace kv {

struct PreviewColumn {
  char code = '0';
  std::string heading;
  int width = 0;
};

// The columns of a layout's header entries; entries the preview does not
// show (unused columns) get none.
std::vector<PreviewColumn> PreviewColumnsOf(const std::vector<LayoutEntry>& header);
// What a header shows in the column of a code, as the column's picture
// writes it (dates blank when empty, amounts with two places).
std::string PreviewCell(const ImportHeader& header, char code);

}  // namespace kv
