#include "cards/CardTrack.h"

#include "platform/runtime/Strings.h"

namespace kv {

namespace {

void splitBankTrack(const std::string& s, CardTrack& track) {
  const std::size_t p1 = s.find('^');
  const std::size_t p2 = p1 == std::string::npos ? std::string::npos : s.find('^', p1 + 1);
  track.number = s.substr(2, p1 == std::string::npos ? std::string::npos : p1 - 2);
  if (p2 != std::string::npos) {
    const std::string name = s.substr(p1 + 1, p2 - p1 - 1);
    const std::size_t slash = name.find('/');
    track.lastName = CLIP(name.substr(0, slash));
    track.firstName = slash == std::string::npos ? "" : LTRIM(name.substr(slash + 1)).substr(0, 30);
    track.expirationYear = s.substr(p2 + 1, 2);
    track.expirationMonth = s.size() > p2 + 3 ? s.substr(p2 + 3, 2) : "";
  }
  track.cardType = CardBrandOf(track.number);
}

}  // namespace

std::string CardBrandOf(std::string_view number) {
  if (number.substr(0, 1) == "4") return "VISA";
  if (number.substr(0, 1) == "5") return "M/C";
  if (number.substr(0, 4) == "6011") return "DCVR";
  return "OTHR";
}

CardTrack ParseCardTrack(std::string_view text) {
  const std::string s = CLIP(std::string(text));
  CardTrack track;
  track.number = s;
  if (s.empty() || (s[0] != ';' && s[0] != '%')) return track;
  if (s[0] == ';') {
    track.kind = CardTrack::Kind::GiftTrack;
    const std::size_t equals = s.find('=');
    track.number = s.substr(1, equals == std::string::npos ? std::string::npos : equals - 1);
    track.cardType = "PrePaid";
  } else if (s.rfind("%B", 0) == 0) {
    track.kind = CardTrack::Kind::BankTrack;
    splitBankTrack(s, track);
  } else if (s.rfind("%E", 0) == 0) {
    track.kind = CardTrack::Kind::OtherBankTrack;
    track.number = s.substr(4, 16);
    track.expirationYear = s.size() > 21 ? s.substr(21, 2) : "";
    track.expirationMonth = s.size() > 23 ? s.substr(23, 2) : "";
    track.cardType = track.number.rfind("37", 0) == 0 ? "AMEX" : "OTHR";
  } else {
    track.kind = CardTrack::Kind::Unsplit;
  }
  return track;
}

bool IsBadCardRead(std::string_view text) {
  const std::string s = CLIP(std::string(text));
  // The reader's marks stand for a whole track.
  if (s == "%E?" || s.rfind("%E?;", 0) == 0 || s == ";E?") return true;
  const CardTrack track = ParseCardTrack(s);
  switch (track.kind) {
    case CardTrack::Kind::GiftTrack: return track.number.empty();
    case CardTrack::Kind::BankTrack: {
      const std::size_t p1 = s.find('^');
      return track.number.empty() || p1 == std::string::npos || s.find('^', p1 + 1) == std::string::npos;
    }
    default: return false;
  }
}

}  // namespace kv
