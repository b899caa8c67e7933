// What a list hands the data library's send-to window (SENDTO_WINDOW) when
// it asks for its rows to be written where the user chooses: the caller
// fills SendToWindowParameters and calls the window through the registry,
// which reads them and the list, by its USE name, from the caller's window
// (siblings/SENDTO_WINDOW.cpp). The line styles are the caller's choice of
// how totals are drawn; the window's printed list does not colour them.
#pragma once

#include <string>
#include <vector>

namespace kv {

// How a total or subtotal line is drawn.
struct SendToLineStyle {
  int fontWeight = 400;  // regular
  int fontSize = 10;
  long textColor = 0x800000;   // navy (blue-green-red order)
  long backColor = 0xD3D3D3;   // light grey
  int lines = 1;
};

struct SendToParameters {
  int version = 3;
  std::string listControl;      // the list's use name ("?AGINGLIST")
  std::string heading;          // "AR Aging Listing"
  std::string module;           // the calling procedure
  bool greenBarSuppressed = false;
  int destination = 0;          // 0 not preset
  int fileFormat = 0;           // 0 not preset
  std::string defaultFileName;
  bool totals = false;
  std::vector<int> totalledColumns;  // list columns, from 1
  SendToLineStyle totalLine;
  SendToLineStyle subtotalLine{400, 10, 0x800000, 0xE0FFFF, 1};  // light yellow
};

// The set of the last call, one per process.
extern SendToParameters SendToWindowParameters;

}  // namespace kv
