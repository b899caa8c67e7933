// The XML gateway's client on its own: the request documents as laid out,
// the endpoints in test mode, amounts, and the reading of replies and of the
// hosted page's return.
#include <gtest/gtest.h>

#include "platform/kits/ExpressGateway.h"

namespace kv::testing {
namespace {

// The values are positional: account, token, acceptor, application id, version and product name.
// The token carries &, < and > so that a request which forgets to escape it no longer matches the
// expected text.
ExpressCredentials credentials() {
  return {"1000123", "TOKEN&<1>", "3928907", "9351", "5.1", "Korvane AR"};
}

TEST(ExpressGatewayTest, AmountsAreWrittenWithTwoPlacesAndTheirSign) {
  // No thousands separator is written, so a million is 1000000.00, and whole numbers still get
  // their two decimals.
  const std::pair<const char*, const char*> cases[] = {
      {"1234.5", "1234.50"}, {"-12.5", "-12.50"}, {"0", "0.00"}, {"1000000", "1000000.00"}};
  for (const auto& [amount, written] : cases) EXPECT_EQ(ExpressAmount(Decimal::parse(amount).value()), written) << amount;
}

// The sale puts the version before the product's name; the services
// requests name the product by its fixed name; values are escaped.
TEST(ExpressGatewayTest, RequestsAreLaidOutLineByLine) {
  // The first counter is written as TicketNumber and the second as ReferenceNumber; two different
  // values show up a swap.
  ExpressCounters numbers{"8562", "102207"};
  ExpressRequest sale =
      CreditCardSaleRequest(credentials(), Decimal::parse("12.5").value(), "PA-1", numbers, "https://t.example/");
  EXPECT_EQ(sale.service, ExpressService::Transaction);
  // The whole document is compared, so a moved element or a changed line ending fails here. Lines
  // end in CR LF except the last, which has nothing after its closing tag.
  EXPECT_EQ(sale.text,
            "<CreditCardSale xmlns=\"https://t.example/\">\r\n<Credentials>\r\n<AccountID>1000123</AccountID>\r\n"
            "<AccountToken>TOKEN&amp;&lt;1&gt;</AccountToken>\r\n<AcceptorID>3928907</AcceptorID>\r\n"
            "</Credentials>\r\n<Application>\r\n<ApplicationID>9351</ApplicationID>\r\n"
            "<ApplicationVersion>5.1</ApplicationVersion>\r\n<ApplicationName>Korvane AR</ApplicationName>\r\n"
            "</Application>\r\n<ExtendedParameters>\r\n<PaymentAccount>\r\n<PaymentAccountID>PA-1</PaymentAccountID>\r\n"
            "</PaymentAccount>\r\n</ExtendedParameters>\r\n<Terminal>\r\n<TerminalID>01</TerminalID>\r\n"
            "<CardholderPresentCode>3</CardholderPresentCode>\r\n<CardInputCode>4</CardInputCode>\r\n"
            "<CardPresentCode>3</CardPresentCode>\r\n<CVVPresenceCode>1</CVVPresenceCode>\r\n"
            "<MotoECICode>2</MotoECICode>\r\n<TerminalCapabilityCode>5</TerminalCapabilityCode>\r\n"
            "<TerminalEnvironmentCode>2</TerminalEnvironmentCode>\r\n</Terminal>\r\n<Transaction>\r\n"
            "<TransactionAmount>12.50</TransactionAmount>\r\n<MarketCode>2</MarketCode>\r\n"
            "<TicketNumber>8562</TicketNumber>\r\n<ReferenceNumber>102207</ReferenceNumber>\r\n</Transaction>\r\n"
            "</CreditCardSale>");
  ExpressRequest remove = PaymentAccountDeleteRequest(credentials(), "PA-1", "https://s.example/");
  EXPECT_EQ(remove.service, ExpressService::Services);
  // One search string spans both elements, so it checks their order as well as their text: here
  // the name comes before the version, and it is the fixed name, not the one in the credentials.
  EXPECT_NE(remove.text.find("<ApplicationName>Korvane</ApplicationName>\r\n<ApplicationVersion>5.1"),
            std::string::npos);
  // The two empty strings are the billing address and postal code, and the amount is negative, as
  // for money going back.
  ExpressRequest setup = TransactionSetupRequest(credentials(), Decimal::parse("-3").value(), "", "", numbers,
                                                 "http://127.0.0.1:5/return/x", "https://t.example/");
  // The setup request mixes the two layouts: name first, as in the services requests, but with the
  // name from the credentials, as in the sale.
  EXPECT_NE(setup.text.find("<ApplicationName>Korvane AR</ApplicationName>\r\n<ApplicationVersion>"), std::string::npos);
  // Empty values still produce their elements, opened and closed on one line, instead of being
  // left out.
  EXPECT_NE(setup.text.find("<BillingAddress1></BillingAddress1>\r\n<BillingZipcode></BillingZipcode>"),
            std::string::npos);
  EXPECT_NE(setup.text.find("<TransactionAmount>-3.00</TransactionAmount>"), std::string::npos);
  // The closing tag is 19 characters long, so this also shows that no line end follows it.
  EXPECT_EQ(setup.text.substr(setup.text.size() - 19), "</TransactionSetup>");
}

// In test mode transactions and services go to their test hosts; the
// reporting host and the namespaces stay.
TEST(ExpressGatewayTest, TheCertificationAccountUsesTheTestHosts) {
  // Each host gets a short name of its own, so a URL built from the wrong field is plain to see.
  // Reporting has no test host to fill in.
  ExpressSettings s;
  s.transactionHost = "t";
  s.transactionTestHost = "t-cert";
  s.servicesHost = "s";
  s.servicesTestHost = "s-cert";
  s.reportingHost = "r";
  s.pageHost = "p";
  s.pageTestHost = "p-cert";
  // The account number decides the mode: the same settings give test mode for one account and not
  // for the other.
  ASSERT_TRUE(ExpressTestMode(s, "2736859"));
  EXPECT_FALSE(ExpressTestMode(s, "1000123"));
  // Transactions carry a handler path after the host, while the services and reporting URLs end at
  // the host.
  EXPECT_EQ(ExpressURL(s, ExpressService::Transaction, true), "https://t-cert/ExternalHttpHandler.ashx");
  EXPECT_EQ(ExpressURL(s, ExpressService::Services, true), "https://s-cert");
  EXPECT_EQ(ExpressURL(s, ExpressService::Reporting, true), "https://r");
  EXPECT_EQ(ExpressURL(s, ExpressService::Transaction, false), "https://t/ExternalHttpHandler.ashx");
  EXPECT_EQ(ExpressHostedPageURL(s, true, "ID9"), "https://p-cert/?TransactionSetupID=ID9");
}

// Element names in any letter case, unknown ones passed over, values cut
// to their field; no code, or no XML, is a failure.
TEST(ExpressGatewayTest, RepliesAreReadIntoTheResponseRecord) {
  // The reply mixes capitals and lower case in its element names and nests values at different
  // depths. The 24-digit TransactionID is there to overflow its field, which keeps the first 20
  // characters.
  ExpressResponse r = ReadExpressResponse(
      "<CreditCardSaleResponse xmlns=\"x\"><response><EXPRESSRESPONSECODE>0</EXPRESSRESPONSECODE>"
      "<Unknown>1</Unknown><transaction><TransactionID>123456789012345678901234</TransactionID>"
      "<ApprovalNumber>A1</ApprovalNumber></transaction><Card><CardLogo>Visa</CardLogo></Card>"
      "<PaymentAccount><PaymentAccountID>PA</PaymentAccountID></PaymentAccount></response></CreditCardSaleResponse>");
  EXPECT_TRUE(r.succeeded());
  EXPECT_EQ(r.TRANSACTIONID, "12345678901234567890");
  EXPECT_EQ(r.APPROVALNUMBER, "A1");
  EXPECT_EQ(r.CARDLOGO, "Visa");
  EXPECT_EQ(r.PAYMENTACCOUNTID, "PA");
  // Success needs a response code that is present and zero. An empty code element does not count
  // as zero, and neither does a 0 found in some other element, as in the last row.
  const char* failures[] = {"", "not xml", "<Response><ExpressResponseCode></ExpressResponseCode></Response>",
                            "<Response><ExpressResponseCode>101</ExpressResponseCode></Response>",
                            "<Response><Other>0</Other></Response>"};
  for (const char* page : failures) EXPECT_FALSE(ReadExpressResponse(page).succeeded()) << page;
}

TEST(ExpressGatewayTest, TheHostedPageReturnIsReadKeyByKey) {
  // The return is a query string, so %20 has to be decoded to a space. LastFour lands in
  // CARDNUMBERMASKED, a field whose name differs from its key.
  ExpressResponse r = ReadHostedPageReturn(
      "HostedPaymentStatus=Complete&TransactionSetupID=S1&TransactionID=900&ExpressResponseCode=0"
      "&ExpressResponseMessage=Approved%20OK&LastFour=1111&CardLogo=Visa&ApprovedAmount=12.50&Bin=411111");
  EXPECT_EQ(r.TRANSACTIONSETUPID, "S1");
  EXPECT_EQ(r.TRANSACTIONID, "900");
  EXPECT_EQ(r.EXPRESSRESPONSEMESSAGE, "Approved OK");
  EXPECT_EQ(r.CARDNUMBERMASKED, "1111");
  EXPECT_EQ(r.APPROVEDAMOUNT, "12.50");
  EXPECT_EQ(r.BIN, "411111");
  EXPECT_TRUE(r.succeeded());
  // A transaction number alone proves nothing: without a response code the payment is not taken as
  // approved.
  EXPECT_FALSE(ReadHostedPageReturn("TransactionID=900").succeeded());
}

}  // namespace
}  // namespace kv::testing
