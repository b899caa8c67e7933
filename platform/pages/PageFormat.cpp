/*
 * Turns point sizes into font heights and answers two questions about records by function number:
 * which number a typed record is written with, and whether a number takes an object slot. Both
 * lookups keep nothing between calls. They have to stay in step with the record types and the
 * Function constants of the header, because slot numbers in a page depend on every creating record
 * being counted.
 */
#include "platform/pages/PageFormat.h"

#include <cmath>
#include <type_traits>

namespace kv::pages {

std::int16_t heightForPoints(double points, std::uint16_t unitsPerInch) {
  // The minus sign asks for character height rather than cell height. 10 points at 1000 units per
  // inch is 138.9, rounded to 139 and returned as -139.
  return static_cast<std::int16_t>(-std::lround(points * unitsPerInch / 72.0));
}

std::uint16_t functionOf(const PageRecord& record) {
  return std::visit(
      [](const auto& r) -> std::uint16_t {
        using R = std::decay_t<decltype(r)>;
        // The choice is made at compile time. Escape needs its own branch: its `function` field is
        // the escape's sub-function, which the last branch would return in place of the record's
        // number. A new record type without a branch compiles only if it has a `function` member.
        if constexpr (std::is_same_v<R, SetWindowOrg>) return Function::SetWindowOrg;
        else if constexpr (std::is_same_v<R, SetWindowExt>) return Function::SetWindowExt;
        else if constexpr (std::is_same_v<R, CreateFont>) return Function::CreateFontIndirect;
        else if constexpr (std::is_same_v<R, CreatePen>) return Function::CreatePenIndirect;
        else if constexpr (std::is_same_v<R, CreateBrush>) return Function::CreateBrushIndirect;
        else if constexpr (std::is_same_v<R, SelectObject>) return Function::SelectObject;
        else if constexpr (std::is_same_v<R, DeleteObject>) return Function::DeleteObject;
        else if constexpr (std::is_same_v<R, SetTextColor>) return Function::SetTextColor;
        else if constexpr (std::is_same_v<R, SetBkColor>) return Function::SetBkColor;
        else if constexpr (std::is_same_v<R, SetBkMode>) return Function::SetBkMode;
        else if constexpr (std::is_same_v<R, SetTextAlign>) return Function::SetTextAlign;
        else if constexpr (std::is_same_v<R, ExtTextOut>) return Function::ExtTextOut;
        else if constexpr (std::is_same_v<R, MoveTo>) return Function::MoveTo;
        else if constexpr (std::is_same_v<R, LineTo>) return Function::LineTo;
        else if constexpr (std::is_same_v<R, Rectangle>) return Function::Rectangle;
        else if constexpr (std::is_same_v<R, RoundRect>) return Function::RoundRect;
        else if constexpr (std::is_same_v<R, Ellipse>) return Function::Ellipse;
        else if constexpr (std::is_same_v<R, Polygon>) return Function::Polygon;
        else if constexpr (std::is_same_v<R, Polyline>) return Function::Polyline;
        else if constexpr (std::is_same_v<R, StretchDib>) return Function::StretchDib;
        else if constexpr (std::is_same_v<R, Escape>) return Function::Escape;
        else return r.function;
      },
      record);
}

bool createsObject(std::uint16_t function) {
  // Palettes, pattern brushes and regions take slots too; a page from another
  // tool that makes one numbers its later objects after it.
  constexpr std::uint16_t CreatePalette = 0x00F7;
  // These kinds have no record type of their own; the reader keeps them as OtherRecord, so only
  // the function number tells that they take a slot.
  constexpr std::uint16_t CreatePatternBrush = 0x01F9;
  constexpr std::uint16_t DibCreatePatternBrush = 0x0142;
  constexpr std::uint16_t CreateRegion = 0x06FF;
  switch (function) {
    case Function::CreateFontIndirect:
    case Function::CreatePenIndirect:
    case Function::CreateBrushIndirect:
    case CreatePalette:
    case CreatePatternBrush:
    case DibCreatePatternBrush:
    case CreateRegion:
      return true;
    default:
      return false;
  }
}

}  // namespace kv::pages
