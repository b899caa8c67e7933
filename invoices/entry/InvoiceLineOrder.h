// The order of an invoice's lines: moving the selected line to the bottom,
// the top, down or up, the number a new line takes right after the selected
// one, and the text line that lists the serial numbers a line used.
//
// Lines stand in the order of ARDB:SEQUENCENO, which is counted across the
// whole ARDETB file (one key orders the lines of every unposted invoice), so
// a move exchanges numbers with the invoice's own lines, and making room for
// a new line renumbers lines of other invoices too. The writes of one
// routine run in one transaction (a lock wait of 1 second); when the caller
// has a transaction open they become part of it and the caller commits.
// A write that fails is told ("... Saving ARDetB") and the routine goes on
// with the others, so that the lines keep as much of the new order as the
// file took.
//
// Each routine reads the lines itself, so the caller's list need only be
// refreshed afterwards. The ARDETB buffer is left holding the last line the
// routine read or wrote.
#pragma once

#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

// Each answers true when the line was moved, false when it already stood
// where it was to go (the only line, the first moved up, the last moved
// down), or when the line cannot be found or the lines cannot be read (told).
bool MoveInvoiceLineToBottom(ULONG detailID);
bool MoveInvoiceLineToTop(ULONG detailID);
bool MoveInvoiceLineDown(ULONG detailID);
bool MoveInvoiceLineUp(ULONG detailID);

// The sequence number for a new line of the invoice, right after the
// selected line: one above the selected line's number, after every line of
// the file from that number on has been moved up by one when the number is
// taken. Without a selected line of this invoice (0, or a line of another
// invoice) the new line goes after every line of the file.
ULONG SequenceNoForNewLine(ULONG invoiceID, ULONG selectedDetailID);

// The sequence number of a line added after every line of the file, told to
// no one: a writer that adds the lines of a whole invoice numbers each line
// by it. 0 when the file could not be read, the error left in ERRORCODE for
// the caller to report. The file must be open; its buffer is overwritten.
ULONG SequenceNoAfterAllLines();

// Adds, right after the selected line, a text line "Serial Number: " and the
// number, or "Serial Numbers: " and the list when the text holds several
// (separated by two blanks). False when the line could not be added (told).
bool AddSerialNumberLine(ULONG invoiceID, ULONG selectedDetailID, std::string_view serialText);

}  // namespace kv
