/*
 * Runs the batch and customer fields of a billing window, from their opening values to typed
 * numbers and pick lists. takeLookUp() sends an accepted field to its check or its look-up, and a
 * check that finds no record goes on to the pick list. Keys and chosen records travel through the
 * shared ARB and ARC buffers, which each read or look-up clears first. The batch number is reached
 * through batchID() and takeBatchID(), the customer through a reference to the member's own
 * variable.
 */
#include "invoices/batches/BatchBillingWindow.h"

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

BatchBillingWindow::BatchBillingWindow(const char* procedure, Window& form, const char* batchField, ULONG& customer)
    : FrameWindowManager(procedure), Form(form), Customer(customer), batchField_(batchField) {}

void BatchBillingWindow::openBillingWindow(const char* lookUpField, std::string_view helpTopic) {
  Names.bindVariable("CUSTOMERID", Customer);
  Names.bindVariable("ARC:CustomerName", CustomerName);
  Names.bindVariable("ARB:Description", BatchDescription);
  OpenFrameWindow(Form, &Names);
  AddItem(Form.number("?CANCELBUTTON"), RequestCancelled);
  ApplyUserFont();
  AlertFrameKeys();
  for (const char* use : {batchField_, "?CUSTOMERID", lookUpField}) Form[use].alerts.insert(KeyCode::F2);
  SetUpHelp(helpTopic);
}

USHORT BatchBillingWindow::openingBatch(SHORT companyBatch) {
  // Zero means the company names no batch, so nothing is read for it. batchDescription() also
  // fills BatchDescription when it succeeds, which is why only the fallback below copies it.
  if (companyBatch != 0 && batchDescription(static_cast<USHORT>(companyBatch))) {
    return static_cast<USHORT>(companyBatch);
  }
  CLEAR(ARBATCH);
  SET(ARBATCH);
  NEXT(ARBATCH);
  if (ERRORCODE() != 0) return 0;
  BatchDescription = ARB.Description.view();
  return ARB.BatchID;
}

void BatchBillingWindow::fixCustomer(ULONG customer) {
  Customer = customer;
  customerName(customer);
  Form["?CUSTOMERID"].readOnly = true;
  // The button is hidden as well because a choice from its list would replace Customer even with
  // the field read-only.
  Form["?CALLLOOKUP:2"].hidden = true;
}

bool BatchBillingWindow::customerName(ULONG customer) {
  CLEAR(ARCUST);
  ARC.CustomerID = customer;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  // When the read fails, CustomerName keeps its earlier text and the caller decides what follows.
  if (ERRORCODE() != 0) return false;
  CustomerName = ARC.CustomerName.view();
  return true;
}

bool BatchBillingWindow::batchDescription(USHORT batch) {
  CLEAR(ARBATCH);
  ARB.BatchID = batch;
  GET(ARBATCH, ARBATCHRecord::KEYBATCHID);
  if (ERRORCODE() != 0) return false;
  BatchDescription = ARB.Description.view();
  return true;
}

bool BatchBillingWindow::pick(const char* procedure) {
  GLOBALREQUEST = SelectRecord;
  // Set before the call so that a completed response left by an earlier procedure cannot pass for
  // a choice made in this list.
  GLOBALRESPONSE = RequestCancelled;
  return CallProcedure(procedure) && GLOBALRESPONSE == RequestCompleted;
}

void BatchBillingWindow::lookUpBatch() {
  CLEAR(ARBATCH);
  // The list is called with the present batch number in the buffer, and the chosen record is read
  // back from that same buffer.
  ARB.BatchID = batchID();
  if (pick("SelectAIABatch")) {
    takeBatchID(ARB.BatchID);
    BatchDescription = ARB.Description.view();
  } else {
    SELECT(Form.number(batchField_));
  }
  DISPLAY();
}

void BatchBillingWindow::checkBatch() {
  // Zero counts as a field left empty and is accepted without a read.
  if (batchID() == 0 || batchDescription(batchID())) {
    DISPLAY();
    return;
  }
  lookUpBatch();
}

void BatchBillingWindow::lookUpCustomer() {
  CLEAR(ARCUST);
  ARC.CustomerID = Customer;
  if (pick("BrowseARCust")) {
    Customer = ARC.CustomerID;
    CustomerName = ARC.CustomerName.view();
  } else {
    SELECT(Form.number("?CUSTOMERID"));
  }
  DISPLAY();
}

void BatchBillingWindow::checkCustomer() {
  if (Customer == 0 || customerName(Customer)) {
    DISPLAY();
    return;
  }
  customerNotOnFile();
  lookUpCustomer();
}

void BatchBillingWindow::takeLookUp(int field) {
  const bool batch = field == Form.number(batchField_);
  if (field == Form.number("?CALLLOOKUP")) {
    lookUpBatch();
  } else if (field == Form.number("?CALLLOOKUP:2")) {
    lookUpCustomer();
  } else if (batch || field == Form.number("?CUSTOMERID")) {
    // While the window accepts every field (at OK) nothing typed is looked up.
    if (Form.acceptingAll()) return;
    if (batch) checkBatch();
    else checkCustomer();
  }
}

const char* BatchBillingWindow::lookUpButton(int field) const {
  if (field == Form.number(batchField_)) return "?CALLLOOKUP";
  if (field == Form.number("?CUSTOMERID")) return "?CALLLOOKUP:2";
  // A member's own look-up field gets nullptr here, so the member has to find that button itself.
  return nullptr;
}

}  // namespace kv
