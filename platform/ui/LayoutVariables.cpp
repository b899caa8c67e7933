/*
 * Allocates raw memory for a layout control's variable and describes it with a FieldRef. The
 * control's type code is mapped to a field type, which decides both the byte count and the blank
 * fill. The caller's storage list ends up owning the memory, while the FieldRef only points into
 * it.
 */
#include "platform/ui/LayoutVariables.h"

#include <cstring>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

namespace {

std::size_t storageBytes(const LayoutControl& c) {
  switch (FieldTypeOfVariable(c.varType)) {
    case FieldType::Decimal: return sizeof(Decimal::Mantissa);
    case FieldType::String:
    // A size of zero or less still yields one byte, so the allocation is never empty.
    case FieldType::CString: return static_cast<std::size_t>(std::max(c.varSize, 1));
    case FieldType::Real: return sizeof(double);
    default: return sizeof(LONG);
  }
}

}  // namespace

FieldType FieldTypeOfVariable(int varType) {
  switch (varType) {
    case VarType::Byte: return FieldType::Byte;
    case VarType::Short: return FieldType::Short;
    case VarType::UShort: return FieldType::UShort;
    case VarType::Date: return FieldType::Date;
    case VarType::Time: return FieldType::Time;
    case VarType::Long: return FieldType::Long;
    case VarType::ULong: return FieldType::ULong;
    case VarType::Real: return FieldType::Real;
    case VarType::Decimal:
    case VarType::PDecimal: return FieldType::Decimal;
    case VarType::CString: return FieldType::CString;
    default: return FieldType::String;
  }
}

FieldRef MakeOwnVariable(const LayoutControl& control, std::vector<std::unique_ptr<unsigned char[]>>& storage) {
  std::size_t bytes = storageBytes(control);
  auto made = std::make_unique<unsigned char[]>(bytes);
  FieldRef ref;
  ref.type = FieldTypeOfVariable(control.varType);
  ref.address = made.get();
  ref.size = static_cast<std::uint32_t>(bytes);
  ref.digits = static_cast<std::uint8_t>(control.varDigits);
  ref.places = static_cast<std::uint8_t>(control.varPlaces);
  std::memset(made.get(), ref.type == FieldType::String ? ' ' : 0, bytes);
  // Growing the vector moves the owning pointers, not the buffers, so ref.address stays valid
  // until its entry is dropped.
  storage.push_back(std::move(made));
  return ref;
}

}  // namespace kv
