// BrowseQuote: "Price Quotes", the list of price quotes (ORQHEAD) in quote
// number order, paged by key. "Show Expired Quotes" and "Show Quotes
// Converted to Orders" choose the quotes shown and are kept per workstation
// (Korvane.ini, entry "Quotes": two digits, expired first; both shown when
// missing). Converted quotes are written in green, expired open ones in red.
// Add, Change, Delete and a double click open UpdateQuote (a converted quote
// is not changed); Create Sales Order opens the order form on the quote and
// marks the quote converted once the order is saved; Duplicate opens the
// quote form on a copy of the highlighted quote; Print Price Quote prints it.
#include <string>

#include "frame/CompanySetUp.h"
#include "frame/PrintDestinationPopup.h"
#include "orders/entry/DocumentCustomer.h"
#include "orders/entry/JobHandOver.h"
#include "orders/entry/OrderListWindow.h"
#include "orders/entry/OrderPrintCalls.h"
#include "orders/entry/QuoteCopy.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseQuoteInternal {

constexpr double LockWait = 5;

// A quote is converted once an order was made from it.
constexpr BYTE Converted = 2;
constexpr int ListColumns = 6;
constexpr std::size_t StatusValue = 6;
constexpr std::size_t ExpiryValue = 7;
constexpr long ConvertedText = 0x008000;  // RGB 0,128,0
constexpr long ExpiredText = 0x0000FF;    // RGB 255,0,0

struct QuoteRow {
  STRING<20> QuoteNumber;
  ULONG CUSTOMERID = 0;
  STRING<50> CustName;
  DATE QuoteDate = 0;
  STRING<200> Description;
  DECIMAL<15, 2> AMOUNT;
  BYTE Status = 0;
  DATE QuoteExpirationDate = 0;
  ULONG QUOTEID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(QuoteNumber), fieldRef(CUSTOMERID), fieldRef(CustName),
            fieldRef(QuoteDate),   fieldRef(Description), fieldRef(AMOUNT),
            fieldRef(Status),      fieldRef(QuoteExpirationDate), fieldRef(QUOTEID)};
  }
};

const OrderListKind& quoteListKind() {
  static const OrderListKind kind{
      .procedure = "BrowseQuote",
      .form = "UpdateQuote",
      .headerFile = []() -> RELATIONMANAGER& { return RELATE::ORQHEAD; },
      .help = "html/SO_Price_Quotes.htm",
      .sendToFolder = "Price Quotes",
      .number = [] { return ORQH.QuoteNumber.str(); },
      .documentName = "Price Quote",
      .hiddenWhen = "expired and converted quotes are listed only when|their boxes are ticked.",
  };
  return kind;
}

std::string settingsFile() { return CLIP(INIPATH.view()) + "\\Korvane.ini"; }

bool expired(LONG expiration) { return expiration != 0 && expiration < TODAY(); }

struct QuoteFlags {
  BYTE ShowExpired = 1;
  BYTE ShowConverted = 1;
};

// A converted quote shows with Show Converted; an open quote past its
// expiry date with Show Expired.
bool quoteListed(const QuoteFlags& flags, BYTE status, LONG expiration) {
  if (status >= Converted) return flags.ShowConverted == 1;
  return flags.ShowExpired == 1 || !expired(expiration);
}

class QuoteBrowse : public BROWSECLASS {
public:
  explicit QuoteBrowse(const QuoteFlags& flags) : flags_(flags) {}

  int VALIDATERECORD() override {
    return quoteListed(flags_, ORQH.Status, ORQH.QuoteExpirationDate) ? RecordOK : RecordFiltered;
  }

  CellColors ROWCOLORS(int row, int column) const override {
    CellColors colors;
    if (column < 1 || column > ListColumns) return colors;
    if (row >= 1 && row <= Records()) {
      const auto values = RowValues(row);
      if (values[StatusValue].toInt64() >= Converted) {
        colors.foreground = ConvertedText;
      } else if (expired(static_cast<LONG>(values[ExpiryValue].toInt64()))) {
        colors.foreground = ExpiredText;
      }
    }
    if (row % 2 == 1) colors.background = GLO.LISTBOXGREENBAR;
    return colors;
  }

private:
  const QuoteFlags& flags_;
};

class ThisWindow : public OrderListWindow {
public:
  ThisWindow(Window& window, Queue<QuoteRow>& queue)
      : OrderListWindow(quoteListKind(), window, ORQHEAD, Quotes), Rows(queue) {}

protected:
  void setUpRows(int list) override {
    const std::string stored = CLIP(GETINI("Blenmar Korvane", "Quotes", "", settingsFile()));
    if (!stored.empty()) {
      Flags.ShowExpired = stored[0] == '1' ? 1 : 0;
      Flags.ShowConverted = stored.size() > 1 && stored[1] == '1' ? 1 : 0;
    }
    Quotes.Init(list, Rows, View, *this);
    Quotes.AddSortOrder(ORQHEADRecord::KEYQUOTENUMBER);
    Quotes.InitSortHeader();
    Quotes.AddField(fieldRef(ORQH.QuoteNumber), fieldRef(Rows.QuoteNumber));
    Quotes.AddField(fieldRef(ORQH.CUSTOMERID), fieldRef(Rows.CUSTOMERID));
    Quotes.AddField(fieldRef(ORQH.CustName), fieldRef(Rows.CustName));
    Quotes.AddField(fieldRef(ORQH.QuoteDate), fieldRef(Rows.QuoteDate));
    Quotes.AddField(fieldRef(ORQH.Description), fieldRef(Rows.Description));
    Quotes.AddField(fieldRef(ORQH.AMOUNT), fieldRef(Rows.AMOUNT));
    Quotes.AddField(fieldRef(ORQH.Status), fieldRef(Rows.Status));
    Quotes.AddField(fieldRef(ORQH.QuoteExpirationDate), fieldRef(Rows.QuoteExpirationDate));
    Quotes.AddField(fieldRef(ORQH.QUOTEID), fieldRef(Rows.QUOTEID));
  }

  void bindOwnNames(Bindings& names) override {
    names.bindVariable("SHOWEXPIRED", Flags.ShowExpired);
    names.bindVariable("SHOWCONVERTED", Flags.ShowConverted);
  }

  void writeSettings() override {
    PUTINI("Blenmar Korvane", "Quotes", std::to_string(Flags.ShowExpired) + std::to_string(Flags.ShowConverted),
           settingsFile());
  }

  bool takeOwnButton(int field) override {
    if (field == window->number("?SHOWEXPIRED") || field == window->number("?SHOWCONVERTED")) {
      refill();
    } else if (field == window->number("?CREATEORDER")) {
      createOrder();
    } else if (field == window->number("?PRINTQUOTE")) {
      printQuote();
    } else if (field == window->number("?DUPLICATE")) {
      duplicate();
    } else if (field == window->number("?CREATEJOB")) {
      createJob();
    } else {
      return false;
    }
    return true;
  }

  void afterOpen() override { (*window)[window->number("?PRINTQUOTE")].alerts.insert(KeyCode::MouseRight); }

  // A right click on Print Price Quote: the print goes where the user chose.
  int TAKEFIELDEVENT() override {
    const int print = window->number("?PRINTQUOTE");
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseRight && FIELD() == print) {
      if (PrintDestinationPopup()) POST(Event::Accepted, print);
      return Level::Notify;
    }
    return OrderListWindow::TAKEFIELDEVENT();
  }

  bool changeRefused() override {
    if (ORQH.Status < Converted) return false;
    MESSAGE("This quote has already been converted to an order, and can no longer be changed.",
            "Order Already Created", Icon::Asterisk);
    return true;
  }

private:
  bool confirmed(std::string_view question) {
    return MESSAGE(question, "Create Order?", Icon::Question, "&Yes|&No", 2) == 1;
  }

  // The order form fills a new order from the quote in the buffer; the
  // quote is marked converted only once that order was saved.
  void createOrder() {
    if (refusedReadOnly() || !fetchHighlighted()) return;
    if (ORQH.Status > 1 && !confirmed("This quote has already been converted to a sales order, |are you sure you "
                                      "want to create another order?")) {
      return;
    }
    if (expired(ORQH.QuoteExpirationDate) &&
        !confirmed("This quote has expired, are you sure you want to create an order?")) {
      return;
    }
    if (ORQH.CUSTOMERID == 0 &&
        MESSAGE(CLIP(ORQH.CustName.view()) + " does not yet have a record in the customer database.  Do you "
                                              "wish to create a customer record at this time?",
                "Create New Customer", Icon::Question, "&Yes|&No") == 1) {
      addCustomerOfQuote();
    }
    const ULONG quote = ORQH.QUOTEID;
    DECIMALVARIABLE = static_cast<long long>(quote);
    GLOBALREQUEST = InsertRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateOrder");
    DECIMALVARIABLE = 0;
    if (GLOBALRESPONSE == RequestCompleted) markConverted(quote);
    refill();
  }

  // A customer made from the quote's bill-to block, with the company's
  // default terms, and the quote linked to it, together; a failure is told
  // and the order is made without a customer.
  void addCustomerOfQuote() {
    const ORQHEADRecord quote = ORQH;
    OpenedFor files({&ACCESS::ARCUST, &ACCESS::SYSTEMS});
    if (!files.opened()) return;
    LOGOUT(LockWait, ARCUST, ORQHEAD, SYSTEMS);
    if (ERRORCODE() != 0) {
      MESSAGE(CLIP(ERROR()) + " Inserting ARCust");
      return;
    }
    bool added = ReadCompanySetUpRecord() == SetUpRecord::Read;
    if (!added) MESSAGE(CLIP(ERROR()) + " Getting Systems");
    added = added && AddCustomerFromBillTo(QuoteHeader(), false);
    if (added) {
      const ULONG customer = ARC.CustomerID;
      CLEAR(ORQHEAD);
      ORQH.QUOTEID = quote.QUOTEID;
      GET(ORQHEAD, ORQHEADRecord::KEYQUOTEID);
      if (ERRORCODE() == 0) {
        ORQH.CUSTOMERID = customer;
        PUT(ORQHEAD);
      }
      added = ERRORCODE() == 0;
      if (!added) MESSAGE(CLIP(ERROR()) + " Saving ORQHead");
    }
    if (added) COMMIT();
    else ROLLBACK();
    if (added && ERRORCODE() != 0) MESSAGE(CLIP(ERROR()) + " Inserting ARCust");
    if (!added || ERRORCODE() != 0) ORQH = quote;
  }

  // A failed write leaves the quote open; the file manager tells it.
  void markConverted(ULONG quote) {
    CLEAR(ORQHEAD);
    ORQH.QUOTEID = quote;
    GET(ORQHEAD, ORQHEADRecord::KEYQUOTEID);
    if (ERRORCODE() != 0) return;
    ORQH.Status = Converted;
    RELATE::ORQHEAD.Update();
  }

  // The highlighted quote on the company's quote form; reports go to the
  // previewer again afterwards.
  void printQuote() {
    if (!fetchHighlighted()) return;
    DECIMALVARIABLE = static_cast<long long>(ORQH.QUOTEID);
    ReadCompanySetUpOpening();
    PrintQuoteOnLayout(CLIP(SYS.QuoteForm.view()), CLIP(SYS.QuoteFormFile.view()));
    if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
  }

  // The quote's lines summed into a job budget for the window that makes
  // the job; the quote itself does not change.
  void createJob() {
    if (refusedReadOnly() || !fetchHighlighted()) return;
    if (!FillJobHandOverFromQuote(ORQH.QUOTEID, ORQH.CUSTOMERID, ORQH.Description.view())) return;
    CallProcedure("CreateJob");
    refill();
  }

  void duplicate() {
    if (refusedReadOnly() || !fetchHighlighted()) return;
    // The copy reads the quote's lines and bundles, which the list does not
    // keep open.
    const bool linesOpened = ACCESS::ORQDET.Open() == Level::Benign;
    const bool bundlesOpened = ACCESS::ORQASHD.Open() == Level::Benign;
    const bool filled = linesOpened && bundlesOpened && FillQuoteCopy();
    if (bundlesOpened) ACCESS::ORQASHD.Close();
    if (linesOpened) ACCESS::ORQDET.Close();
    if (filled) addRecord();
  }

  Queue<QuoteRow>& Rows;
  QuoteFlags Flags;
  VIEWMANAGER View{ORQHEAD};
  QuoteBrowse Quotes{Flags};
};

}  // namespace BrowseQuoteInternal

void BrowseQuote() {
  using namespace BrowseQuoteInternal;
  Queue<QuoteRow> rows;
  Window QuickWindow("zunar$zunarso", "BrowseQuote$WINDOW");
  ThisWindow manager(QuickWindow, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseQuote);

}  // namespace kv
