#include <algorithm>

#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace EDITCURRENCYInternal {

// The company's currency as the settings name it: its sign and whether it
// stands before or after the number. A tilde would end the sign's text in
// a picture, so it is left out.
struct CurrencySign {
  std::string symbol;
  bool after = false;
};

CurrencySign companyCurrency() {
  CurrencySign sign;
  sign.symbol = GETINI("Currency", "Symbol", "$", "\\zunar.INI");
  std::erase(sign.symbol, '~');
  sign.after = UPPER(TRIM(GETINI("Currency", "Position", "Before", "\\zunar.INI"))).rfind("AFTER", 0) == 0;
  return sign;
}

// The base picture ("n$18.2") with its own currency sign taken out and the
// company's put in its place.
std::string currencyPicture(std::string_view base) {
  std::string picture(TRIM(base));
  if (!picture.empty() && picture[0] == '@') picture.erase(0, 1);
  std::erase(picture, '$');
  CurrencySign sign = companyCurrency();
  if (sign.symbol.empty() || picture.empty()) return "@" + picture;
  if (sign.after) return "@" + picture + "~ " + sign.symbol + "~";
  std::string cur = sign.symbol == "$" ? "$" : "~" + sign.symbol + "~";
  return "@" + picture.substr(0, 1) + cur + picture.substr(1);
}

}  // namespace EDITCURRENCYInternal

std::string EDITCURRENCY(const Decimal& value, std::string_view kind, std::string_view symbol) {
  if (kind == "Token") return EDITCURRENCYInternal::currencyPicture(symbol);
  std::string_view picture = kind == "Amount" ? "@n-17.2" : "@n-21.4";
  return std::string(symbol) + TRIM(FORMAT(value, picture));
}

}  // namespace kv
