// PrintCashReceipt: the receipt a customer is given for a payment, one page
// for each receipt CREATEARINVPRTREC left in this user's print rows: the
// letterhead with its logo, "RECEIPT", who paid, the date, how it was paid
// (a card payment with its authorisation's details and the card number
// masked), the job, the amount and description, and the invoices the
// payment was applied to with the card fee. A run for one receipt mails it
// to the receipt's customer.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/ZunMisc.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "frame/ApplyReportAppearance.h"
#include "invoices/printing/CompanyHeading.h"
#include "receipts/posted/CashReceiptRequest.h"
#include "receivables/ReceiptPaymentMethod.h"

namespace kv {

namespace PrintCashReceiptInternal {

constexpr int LogoMaxHeight = 850;
constexpr BYTE ExtraLineBit = 16;

// The seven letterhead lines under the company name, blank ones moved out.
std::array<std::string, 7> letterheadLines(const SYSTEMSRecord& company) {
  std::array<std::string, 7> lines;
  std::size_t next = 0;
  std::string extra = (company.LetterheadFlags & ExtraLineBit) ? CLIP(company.ExtraHeadingLine.view()) : "";
  for (const std::string& candidate :
       {CLIP(company.Address1.view()), CLIP(company.Address2.view()),
        HeadingCityLine(company.City.view(), company.State.view(), company.Zip.view()),
        CLIP(company.AddressLine3.view()), CLIP(company.AddressLine4.view()),
        PhoneFaxLine(company.LetterheadFlags, company.Phone.view(), company.Fax.view()), extra}) {
    if (!TRIM(candidate).empty()) lines[next++] = candidate;
  }
  return lines;
}

// The logo's printed size: its own proportions, its height scaled by the
// company's percentage (outside 50 to 250 counts as 100), never taller
// than the letterhead allows.
ReportArea logoSize(ReportArea picture, unsigned long percent) {
  if (percent < 50 || percent > 250) percent = 100;
  if (picture.height <= 0 || picture.width <= 0) return picture;
  long height = std::min<long>(static_cast<long>(picture.height) * static_cast<long>(percent) / 100, LogoMaxHeight);
  ReportArea size = picture;
  size.width = static_cast<int>(static_cast<long>(picture.width) * height / picture.height);
  size.height = static_cast<int>(height);
  return size;
}

// The card authorisation a receipt's printout shows.
struct CardDetails {
  std::string cardType;
  std::string cardNumber;
  std::string authCode;
  std::string transactionID;
  std::string entryMethod;
  LONG time = 0;
};

std::optional<CardDetails> authorisationOf(ULONG receipt, bool posted) {
  if (posted) {
    CLEAR(CSAUTH);
    CSA.RECEIPTID = receipt;
    GET(CSAUTH, CSAUTHRecord::KEYRECEIPTID);
    if (ERRORCODE() != 0) return std::nullopt;
    return CardDetails{CSA.CARDTYPE.str(), CSA.CARDNO.str(), CSA.AUTHCODE.str(), CSA.TRANSACTIONID.str(),
                       CSA.ACCOUNTENTRYMETHOD.str(), CSA.Time};
  }
  CLEAR(CSAUTHB);
  CSAB.RECEIPTID = receipt;
  GET(CSAUTHB, CSAUTHBRecord::KEYRECEIPTID);
  if (ERRORCODE() != 0) return std::nullopt;
  return CardDetails{CSAB.CARDTYPE.str(), CSAB.CARDNO.str(), CSAB.AUTHCODE.str(), CSAB.TRANSACTIONID.str(),
                     CSAB.ACCOUNTENTRYMETHOD.str(), CSAB.Time};
}

std::string userMailText() {
  CLEAR(USERFILE);
  USR.USERID = UserID;
  GET(USERFILE, USERFILERecord::KEYUSERID);
  return ERRORCODE() == 0 ? CLIP(USR.EMAILMESSAGE.view()) : std::string();
}

class CashReceiptReport : public ReportFrame {
public:
  CashReceiptReport() : ReportFrame("PrintCashReceipt", "zunar$zunarrcp", 441) {
    Primary = &ARINVPRT;
    Order = &ARINVPRTRecord::KEYUSER;
    PdfName = "Cash Receipt.pdf";
    request_ = CashReceiptRequestOf(DECIMALVARIABLE);
    batch_ = ARBR.BATCHID;
    for (RELATIONMANAGER* file : {&RELATE::ARDETPRT, &RELATE::ARRCPT, &RELATE::ARRCPTB, &RELATE::ARCUST,
                                  &RELATE::JCHEADER, &RELATE::CSAUTH, &RELATE::CSAUTHB, &RELATE::SYSTEMS,
                                  &RELATE::IMAGES, &RELATE::USERFILE}) {
      AddFile(*file);
    }
    bindNames();
  }

protected:
  bool Start() override {
    EMAILME = 0;
    ReportPdfRequest = 0;
    return true;
  }

  bool ValidateRecord() override { return UPPER(CLIP(ARIP.UserID.view())) == UPPER(CLIP(UserID.view())); }

  void OpenReport() override {
    ReportFrame::OpenReport();
    footerMessage_ = CLIP(REPORTFOOTERMESSAGE);
    readCompany();
    loadLogo();
    if (company_.CurrencyPictures) report()["?ARIP:Amount"].text = EDITCURRENCY(Decimal(), "Token", "n$18.2");
  }

  void TakeRecord() override {
    ARINVPRTRecord header = ARIP;
    bool noDescription = TRIM(header.Memo.view()).empty();
    report()["?DESCRIPTIONLABEL"].hidden = noDescription;
    report()["?DESCRIPTIONBOX"].hidden = noDescription;
    showCardGroup(false);
    showJob(header);
    readCustomer(header.CustomerID);
    showPaymentMethod(header);
    ReceiptExtras extras = receiptExtras(header.InvoiceID);
    if (!extras.miscellaneous) printLines(header, extras.cardFee);
    report().print("?SPACE");
    report().endPage();
    setMailTarget(header);
  }

  bool TellNothingToPrint() override {
    long long selected = 0;
    if (RELATE::ARRCPT.Open() == 0) {
      if (RELATE::ARRCPTB.Open() == 0) {
        selected = std::max(0LL, CountRequestedReceipts(request_, batch_));
        RELATE::ARRCPTB.Close();
      }
      RELATE::ARRCPT.Close();
    }
    MESSAGE(NothingToPrintText(selected), "Nothing to Print...", Icon::Exclamation);
    return true;
  }

private:
  struct ReceiptExtras {
    bool miscellaneous = false;
    Decimal cardFee;
  };

  bool posted() const { return request_.source == CashReceiptSource::Posted; }

  void bindNames() {
    Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
    Names.bindVariable("CONAME", companyName_);
    for (std::size_t i = 0; i < coLines_.size(); ++i) Names.bindVariable("COLINE" + std::to_string(i + 1), coLines_[i]);
    Names.bindVariable("PAYMENTMETHOD", paymentMethod_);
    Names.bindVariable("JOBSTRING", jobString_);
    Names.bindVariable("LOC:CARDTIME", cardTime_);
    Names.bindVariable("LOC:MERCHANTID", merchantID_);
    Names.bindVariable("LOC:REFERENCENO", referenceNo_);
    Names.bindVariable("LOC:ACCOUNTNO", accountNo_);
    Names.bindVariable("LOC:LOGO", cardLogo_);
    Names.bindVariable("LOC:ENTRY", entry_);
    Names.bindVariable("LOC:TRANSACTIONID", transactionID_);
    Names.bindVariable("LOC:APPROVALCODE", approvalCode_);
  }

  void readCompany() {
    ReadCompanySetUp();
    company_ = SYS;
    companyName_ = CLIP(company_.CompanyName.view());
    std::array<std::string, 7> lines = letterheadLines(company_);
    for (std::size_t i = 0; i < lines.size(); ++i) coLines_[i] = lines[i];
  }

  bool findLogo() {
    CLEAR(IMAGES);
    if (company_.UniversalLogo) {
      IMG.Type = "UniversalLogo";
      IMG.NUMERICID = 1;
      bool found = false;
      ScanResult scan = ScanMatching(IMAGESRecord::KEYTYPENUMERICID, 2, [&] {
        if (!TRIM(IMG.STRINGID.view()).empty()) return ScanStep::Next;
        found = true;
        return ScanStep::Stop;
      });
      return !scan.failed() && found;
    }
    IMG.Type = "ARInvoice";
    IMG.STRINGID = company_.InvoiceFormat.view();
    GET(IMAGES, IMAGESRecord::KEYTYPESTRINGID);
    return ERRORCODE() == 0;
  }

  // The logo and the room the letterhead leaves it, once per run.
  void loadLogo() {
    ReportControl& logo = report()["?IMAGE1"];
    logo.hidden = true;
    if (!findLogo() || TRIM(IMG.FILENAME.view()).empty()) return;
    char placement = TRIM(IMG.PLACEMENT.view()).empty() ? ' ' : UPPER(TRIM(IMG.PLACEMENT.view())).front();
    if (placement == 'N' || placement == 'B') {
      if (placement == 'B') hideCompanyLines();
      return;
    }
    EXTRACTIMAGEFILE();
    std::string file = CLIP(PDFFILENAME);
    logo.text = file.empty() ? "~nophoto.gif" : file;
    logo.hidden = false;
    std::string error;
    ReportArea picture{0, 0, logo.width.value_or(0), logo.height.value_or(0)};
    if (auto natural = NaturalPictureSize(TRIM(logo.text), error)) picture = *natural;
    ReportArea size = logoSize(picture, IMG.SCALE);
    logo.width = size.width;
    logo.height = size.height;
    if (placement == 'L') hideCompanyLines();
    if (placement != 'C') return;
    std::vector<ReportControl*> moved = companyLines();
    if (UPPER(TRIM(IMG.TEXTPOSITION.view())).rfind("A", 0) == 0) {
      logo.y = 500;
      int shift = logo.y + size.height + 100 - moved.front()->y;
      for (ReportControl* c : moved) c->y += shift;
    } else {
      for (ReportControl* c : moved) c->x = logo.x + size.width + 100;
    }
  }

  // The company name and the first five letterhead lines, which the logo
  // moves or replaces; the last two stay where they are.
  std::vector<ReportControl*> companyLines() {
    std::vector<ReportControl*> lines = {&report()["?CONAME"]};
    for (int i = 1; i <= 5; ++i) lines.push_back(&report()["?COLINE" + std::to_string(i)]);
    return lines;
  }
  void hideCompanyLines() {
    for (ReportControl* c : companyLines()) c->hidden = true;
  }

  void showCardGroup(bool shown) {
    ReportControl& group = report()["?CREDITCARDGROUP"];
    group.hidden = !shown;
    for (auto& c : report().controls()) {
      if (c->parent == group.number()) c->hidden = !shown;
    }
  }

  void showJob(const ARINVPRTRecord& header) {
    std::string job = CLIP(header.JobID.view());
    report()["?JOBLABEL"].hidden = job.empty();
    jobString_ = "";
    if (job.empty()) return;
    CLEAR(JCHEADER);
    JCH.JobID = job;
    GET(JCHEADER, JCHEADERRecord::KEYJOBID);
    std::string name = ERRORCODE() == 0 ? CLIP(JCH.JobName.view()) : std::string();
    jobString_ = "(" + job + ") " + name;
  }

  // A customer that cannot be read leaves the buffer clear: no other
  // customer's address is mailed to.
  void readCustomer(ULONG customer) {
    CLEAR(ARCUST);
    if (customer == 0) return;
    ARC.CustomerID = customer;
    GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
    if (ERRORCODE() != 0) CLEAR(ARCUST);
  }

  void showPaymentMethod(const ARINVPRTRecord& header) {
    std::string check = CLIP(header.CheckNo.view());
    if (TRIM(check).empty()) paymentMethod_ = "";
    else if (IsCardCheckNumber(check)) showCard(header.InvoiceID, check);
    else if (IsCashCheckNumber(check)) paymentMethod_ = "Cash";
    else paymentMethod_ = "Check " + check;
  }

  // Card numbers are kept masked: only the last four of the stored number
  // print, whatever the processor.
  void showCard(ULONG receipt, const std::string& check) {
    std::optional<CardDetails> card = authorisationOf(receipt, posted());
    if (!card) {
      paymentMethod_ = check;
      return;
    }
    paymentMethod_ = "Credit Card";
    merchantID_ = CLIP(company_.MERCHANTNO.view());
    cardLogo_ = CLIP(card->cardType);
    accountNo_ = PrintedCardNumber(card->cardType, card->cardNumber);
    entry_ = CLIP(card->entryMethod);
    transactionID_ = CLIP(card->transactionID);
    approvalCode_ = CLIP(card->authCode);
    referenceNo_ = "";
    cardTime_ = card->time;
    showCardGroup(true);
  }

  ReceiptExtras receiptExtras(ULONG receipt) {
    ReceiptExtras extras;
    if (posted()) {
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = receipt;
      GET(ARRCPT, ARRCPTRecord::KEYRECEIPTNUMBER);
      if (ERRORCODE() == 0) extras = {ARR.MiscReceipt != 0, ARR.CreditCardFee};
    } else {
      CLEAR(ARRCPTB);
      ARRB.ReceiptNumber = receipt;
      GET(ARRCPTB, ARRCPTBRecord::KEYRECEIPTNUMBER);
      if (ERRORCODE() == 0) extras = {ARRB.MISCRECEIPT != 0, ARRB.CREDITCARDFEE};
    }
    return extras;
  }

  void printLines(const ARINVPRTRecord& header, const Decimal& cardFee) {
    report().print("?RECONCILIATIONHEADER");
    std::vector<ARDETPRTRecord> lines;
    CLEAR(ARDETPRT);
    ARDP.UserID = header.UserID.view();
    ARDP.InvoiceID = header.InvoiceID;
    ScanResult scan = ScanMatching(ARDETPRTRecord::KEYUSERINV, 2, [&] { lines.push_back(ARDP); });
    if (scan.failed()) MESSAGE(ERROR() + " Reading ARDetPrt", "Cash Receipt", Icon::Hand);
    for (const ARDETPRTRecord& line : lines) {
      ARDP = line;
      report().print("?RECONCILIATIONDETAIL");
    }
    if (cardFee.isZero()) return;
    CLEAR(ARDETPRT);
    ARDP.Text = "Credit Card Fee";
    ARDP.Amount = cardFee;
    report().print("?RECONCILIATIONDETAIL");
  }

  void setMailTarget(const ARINVPRTRecord& header) {
    ReportMailTarget target{"...", "...", "Receipt from " + CLIP(CompanyName.view()),
                            "Please see the attached receipt.\rThank you for your business!"};
    std::string userText = userMailText();
    if (!TRIM(userText).empty()) target.text += "\r" + userText;
    if (request_.source != CashReceiptSource::Batch) {
      if (header.CustomerID != 0) {
        if (!TRIM(ARC.Email.view()).empty()) target.address = CLIP(ARC.Email.view());
        target.name = CLIP(ARC.CustomerName.view());
      } else {
        target.name = CLIP(header.AddressLine1.view());
      }
    }
    MailTo = target;
  }

  CashReceiptRequest request_;
  USHORT batch_ = 0;
  SYSTEMSRecord company_{};
  STRING<100> footerMessage_;
  STRING<40> companyName_;
  std::array<STRING<40>, 7> coLines_;
  STRING<40> paymentMethod_;
  STRING<80> jobString_;
  LONG cardTime_ = 0;
  STRING<20> merchantID_, referenceNo_, cardLogo_;
  STRING<24> accountNo_;
  STRING<10> entry_;
  STRING<16> transactionID_, approvalCode_;
};

}  // namespace PrintCashReceiptInternal

void PrintCashReceipt() {
  PrintCashReceiptInternal::CashReceiptReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintCashReceipt);

}  // namespace kv
