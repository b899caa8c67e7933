// Record layouts: what the data layer knows of a record struct.
//
// A data file's record is a plain struct of the runtime's field types
// (ULONG, STRING<n>, DECIMAL<d,p>, DATE, REAL, RESERVED<n> ...). Its layout
// is the list of those members, made once by KV_RECORD_FIELDS from the member
// names alone: the type comes from decltype, the place from offsetof and the
// name from the member's own spelling. The list is checked at compile time
// to name every member of the struct, in declaration order, each once.
//
// Keys name their components by member pointer (checked by the compiler);
// a component may be descending. See docs/data.md for the whole recipe of
// declaring a file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

// One member of a record struct.
// The largest DECIMAL that is stored in a 64-bit integer column; larger ones
// are stored as text, so that no digit is lost.
constexpr int MaxIntegerColumnDigits = 18;

struct FieldDecl {
  std::string_view name;      // as the owning layout spells it: "CustomerID"
  FieldType type = FieldType::Long;
  std::uint32_t offset = 0;   // offsetof in the record struct
  std::uint32_t size = 0;     // characters of text, bytes of RESERVED, sizeof otherwise
  std::uint32_t storage = 0;  // sizeof the member
  std::uint32_t align = 1;    // alignof the member
  std::uint8_t digits = 0;    // DECIMAL only
  std::uint8_t places = 0;    // DECIMAL only
  bool secret = false;        // shown masked wherever the system shows stored data

  bool isText() const { return type == FieldType::String || type == FieldType::CString; }

  // The field inside a record at `record`.
  FieldRef at(void* record) const {
    FieldRef ref;
    ref.type = type;
    ref.address = static_cast<unsigned char*>(record) + offset;
    ref.size = size;
    ref.digits = digits;
    ref.places = places;
    return ref;
  }
};

namespace layout_detail {

template <class T>
struct Traits;  // only the runtime's field types have traits

template <class T, FieldType K>
struct Plain {
  static constexpr FieldType type = K;
  static constexpr std::uint32_t size = sizeof(T);
  static constexpr std::uint8_t digits = 0;
  static constexpr std::uint8_t places = 0;
};
template <> struct Traits<BYTE> : Plain<BYTE, FieldType::Byte> {};
template <> struct Traits<SHORT> : Plain<SHORT, FieldType::Short> {};
template <> struct Traits<USHORT> : Plain<USHORT, FieldType::UShort> {};
template <> struct Traits<LONG> : Plain<LONG, FieldType::Long> {};
template <> struct Traits<ULONG> : Plain<ULONG, FieldType::ULong> {};
template <> struct Traits<REAL> : Plain<REAL, FieldType::Real> {};
template <> struct Traits<DATE> : Plain<DATE, FieldType::Date> {};
template <> struct Traits<TIME> : Plain<TIME, FieldType::Time> {};

template <int D, int P>
struct Traits<DECIMAL<D, P>> {
  // The data layer reads and writes the scaled mantissa in place.
  static_assert(sizeof(DECIMAL<D, P>) == sizeof(Decimal::Mantissa));
  static constexpr FieldType type = FieldType::Decimal;
  static constexpr std::uint32_t size = sizeof(Decimal::Mantissa);
  static constexpr std::uint8_t digits = D;
  static constexpr std::uint8_t places = P;
};
template <std::size_t N>
struct Traits<STRING<N>> {
  static_assert(sizeof(STRING<N>) == N);
  static constexpr FieldType type = FieldType::String;
  static constexpr std::uint32_t size = N;
  static constexpr std::uint8_t digits = 0;
  static constexpr std::uint8_t places = 0;
};
template <std::size_t N>
struct Traits<CSTRING<N>> {
  static_assert(sizeof(CSTRING<N>) == N);
  static constexpr FieldType type = FieldType::CString;
  static constexpr std::uint32_t size = N;
  static constexpr std::uint8_t digits = 0;
  static constexpr std::uint8_t places = 0;
};
template <std::size_t N>
struct Traits<RESERVED<N>> {
  static_assert(sizeof(RESERVED<N>) == N);
  static constexpr FieldType type = FieldType::Bytes;
  static constexpr std::uint32_t size = N;
  static constexpr std::uint8_t digits = 0;
  static constexpr std::uint8_t places = 0;
};

template <class T>
constexpr FieldDecl declare(std::string_view name, std::size_t offset) {
  using Tr = Traits<T>;
  return FieldDecl{name, Tr::type, static_cast<std::uint32_t>(offset), Tr::size,
                   static_cast<std::uint32_t>(sizeof(T)), static_cast<std::uint32_t>(alignof(T)),
                   Tr::digits, Tr::places};
}

// Stands for any member in an aggregate initialiser; never called.
struct AnyMember {
  template <class T>
  operator T() const;  // NOLINT(implicit)
};

// The number of members of an aggregate struct: the longest list of
// initialisers it accepts.
template <class R, class... A>
constexpr std::size_t memberCount() {
  if constexpr (requires { R{A{}..., AnyMember{}}; }) {
    return memberCount<R, A..., AnyMember>();
  } else {
    return sizeof...(A);
  }
}

// True when the fields follow each other as the compiler lays out the
// struct: each at the next suitably aligned offset, the last one ending the
// struct. Together with the member count this proves the list names every
// member once, in declaration order.
template <class R, std::size_t N>
constexpr bool contiguous(const std::array<FieldDecl, N>& fields) {
  std::size_t end = 0;
  for (const FieldDecl& f : fields) {
    std::size_t expected = (end + f.align - 1) / f.align * f.align;
    if (f.offset != expected) return false;
    end = f.offset + f.storage;
  }
  return (end + alignof(R) - 1) / alignof(R) * alignof(R) == sizeof(R);
}

}  // namespace layout_detail

// Key attributes.
namespace KeyFlag {
constexpr unsigned Unique = 1;      // one record per value: a duplicate is error 40
constexpr unsigned NoCase = 2;      // text components compare without regard to letter case
constexpr unsigned AutoNumber = 4;  // the last component is numbered one above the highest
constexpr unsigned Primary = 8;     // the file's primary key (implies Unique)
}  // namespace KeyFlag

struct KeyComponent {
  std::uint16_t field = 0;  // index into the layout's fields
  bool descending = false;
};

struct KeyDecl {
  std::string_view name;  // "KEYCUSTOMERID"
  unsigned flags = 0;
  std::vector<KeyComponent> components;

  bool unique() const { return flags & (KeyFlag::Unique | KeyFlag::Primary); }
  bool noCase() const { return flags & KeyFlag::NoCase; }
  bool autoNumber() const { return flags & KeyFlag::AutoNumber; }
};

// A key component named by member pointer; Desc(&R::Member) makes it descending.
template <class R>
struct MemberComponent {
  std::size_t offset;
  bool descending;
};

namespace layout_detail {
template <class R, class T>
std::size_t offsetOfMember(T R::*member) {
  // A record struct is standard-layout; a default-made one gives the offset.
  static const R probe{};
  return static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&(probe.*member)) -
                                  reinterpret_cast<const unsigned char*>(&probe));
}
}  // namespace layout_detail

template <class R, class T>
MemberComponent<R> Asc(T R::*member) {
  return {layout_detail::offsetOfMember(member), false};
}
template <class R, class T>
MemberComponent<R> Desc(T R::*member) {
  return {layout_detail::offsetOfMember(member), true};
}

// The layout of a record struct: its fields and keys.
class RecordLayout {
public:
  template <class R, std::size_t N>
  RecordLayout(std::type_identity<R>, const std::array<FieldDecl, N>& fields)
      : fields_(fields.begin(), fields.end()), recordSize_(sizeof(R)) {}

  std::span<const FieldDecl> fields() const { return fields_; }
  const std::vector<KeyDecl>& keys() const { return keys_; }
  std::size_t recordSize() const { return recordSize_; }
  // Index of a field by name (any letter case); -1 when there is none.
  int fieldIndex(std::string_view name) const;
  // Index of the field at a byte offset; -1 when none starts there.
  int fieldAtOffset(std::size_t offset) const;
  // Marks a field as a secret (a payment token, a password): tools that show
  // stored data, such as the dump, show it masked. Used while declaring:
  // `RecordLayout layout = RecordLayout{...}.keepSecret("AccountToken");`
  RecordLayout keepSecret(std::string_view name) &&;

  // Adds a key whose components are the members at the given offsets (and
  // descending where marked); answers its index.
  std::size_t addKey(std::string_view name, unsigned flags, const std::vector<std::pair<std::size_t, bool>>& components);

private:
  KeyComponent component(std::size_t offset, bool descending) const;

  std::vector<FieldDecl> fields_;
  std::vector<KeyDecl> keys_;
  std::size_t recordSize_;
};

}  // namespace kv

// KV_RECORD_FIELDS(Record, Member1, Member2, ...) is a constexpr std::array of
// the record's FieldDecls, checked to cover the struct.
#define KV_LAYOUT_PARENS ()
#define KV_LAYOUT_EXPAND(...) KV_LAYOUT_EXPAND4(KV_LAYOUT_EXPAND4(KV_LAYOUT_EXPAND4(KV_LAYOUT_EXPAND4(__VA_ARGS__))))
#define KV_LAYOUT_EXPAND4(...) KV_LAYOUT_EXPAND3(KV_LAYOUT_EXPAND3(KV_LAYOUT_EXPAND3(KV_LAYOUT_EXPAND3(__VA_ARGS__))))
#define KV_LAYOUT_EXPAND3(...) KV_LAYOUT_EXPAND2(KV_LAYOUT_EXPAND2(KV_LAYOUT_EXPAND2(KV_LAYOUT_EXPAND2(__VA_ARGS__))))
#define KV_LAYOUT_EXPAND2(...) KV_LAYOUT_EXPAND1(KV_LAYOUT_EXPAND1(KV_LAYOUT_EXPAND1(KV_LAYOUT_EXPAND1(__VA_ARGS__))))
#define KV_LAYOUT_EXPAND1(...) __VA_ARGS__
#define KV_LAYOUT_FOR_EACH(macro, R, ...) __VA_OPT__(KV_LAYOUT_EXPAND(KV_LAYOUT_FOR_EACH_HELPER(macro, R, __VA_ARGS__)))
#define KV_LAYOUT_FOR_EACH_HELPER(macro, R, a, ...) \
  macro(R, a) __VA_OPT__(KV_LAYOUT_FOR_EACH_AGAIN KV_LAYOUT_PARENS(macro, R, __VA_ARGS__))
#define KV_LAYOUT_FOR_EACH_AGAIN() KV_LAYOUT_FOR_EACH_HELPER
#define KV_LAYOUT_FIELD(R, m) ::kv::layout_detail::declare<decltype(R::m)>(#m, offsetof(R, m)),

#define KV_RECORD_FIELDS(R, ...)                                                                          \
  [] {                                                                                                    \
    static_assert(std::is_standard_layout_v<R> && std::is_aggregate_v<R>, #R " must be a plain struct"); \
    constexpr auto fields = std::array{KV_LAYOUT_FOR_EACH(KV_LAYOUT_FIELD, R, __VA_ARGS__)};              \
    static_assert(fields.size() == ::kv::layout_detail::memberCount<R>(),                                 \
                  "the field list of " #R " must name every member once");                               \
    static_assert(::kv::layout_detail::contiguous<R>(fields),                                             \
                  "the field list of " #R " must follow the declaration order");                         \
    return fields;                                                                                        \
  }()
