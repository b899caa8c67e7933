// The customer's receipt of a register sale, on a letter page or on a
// 3-inch roll, printed on the workstation's receipt printer.
//
// Which sale: the page prints, by REPORTFILTER, the posted sale in the
// CSHEADER buffer ("PrintReceiptFromCustomerWindow", always previewed), the
// suspended sale in the CSHEADBALIAS buffer ("PrintReceiptFromRecallSale"),
// or else the sale in the CSHEADB buffer; the roll always prints the sale
// in the CSHEADB buffer. The receipt is made from the sale itself: it
// needs no record of any other file to print.
//
// Each receipt made also leaves its text in the receipt preview's lists
// (ModuleReceiptLines, shown by DisplayReceipt), 20 and 40 characters wide:
// the company, the sale number, date and salesperson, the buyer of a sale
// that is not a cash sale, each item with its amount, the totals and
// tenders, each card with its agreement, and the receipt note.
#pragma once

namespace kv::CashRegisterReceipt {

enum class Paper { Page, Roll };

// Prints the receipt with the copies and preview the sale screen's
// hand-over asks for; leaves GLOBALRESPONSE as the report frame sets it.
void Print(Paper paper);

}  // namespace kv::CashRegisterReceipt
