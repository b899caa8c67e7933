#include "platform/ui/STEPCLASS.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kv {

namespace {

// The characters a text step tells apart, in their order; any other
// character counts as the first (a blank).
constexpr std::string_view alphabet = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int significantCharacters = 4;

int placeOf(char c) {
  std::size_t place = alphabet.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return place == std::string_view::npos ? 0 : static_cast<int>(place);
}

double clampPercent(int percent) { return std::clamp(percent, 0, 100) / 100.0; }

}  // namespace

void STEPCLASS::SetLimits(const Value& low, const Value& high) {
  Low = PointOf(low);
  High = PointOf(high);
}

int STEPCLASS::GetPercentile(const Value& value) const {
  if (High <= Low) return 0;
  double share = (PointOf(value) - Low) / (High - Low);
  return static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * 100));
}

double StepLongClass::PointOf(const Value& value) const { return static_cast<double>(value.toInt64()); }

Value StepLongClass::GetValue(int percent) const {
  return static_cast<long long>(std::llround(Low + (High - Low) * clampPercent(percent)));
}

double StepRealClass::PointOf(const Value& value) const { return value.toDouble(); }

Value StepRealClass::GetValue(int percent) const { return Low + (High - Low) * clampPercent(percent); }

double StepStringClass::PointOf(const Value& value) const {
  std::string text = value.toString();
  double point = 0;
  double scale = 1;
  for (int i = 0; i < significantCharacters; ++i) {
    scale /= static_cast<double>(alphabet.size());
    point += (i < static_cast<int>(text.size()) ? placeOf(text[i]) : 0) * scale;
  }
  return point;
}

Value StepStringClass::GetValue(int percent) const {
  double point = Low + (High - Low) * clampPercent(percent);
  std::string text;
  for (int i = 0; i < significantCharacters; ++i) {
    point *= static_cast<double>(alphabet.size());
    int place = std::clamp(static_cast<int>(std::floor(point + 1e-9)), 0, static_cast<int>(alphabet.size()) - 1);
    text += alphabet[place];
    point -= place;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace kv
