#pragma once
// Tables whose row i belongs to the value i of a scoped enum, checked by the
// compiler: each row carries its value as a key, and
//
//     static_assert(followsEnum(kModes, &ListModeRow::mode));
//
// fails when the enum or the table is reordered, or when the enum gains a
// value without a row.
//
// The enum's count is read from the compiler's name of a template argument:
// a named value prints as `E::Name`, an unnamed one as `(E)7`. The values must
// run 0, 1, 2 ... without a gap (below kEnumProbe); an enum that does not is
// refused here rather than counted wrong.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace hb::app {

inline constexpr std::size_t kEnumProbe = 64;

namespace enum_table_detail {

// The argument ends in a name ("[with auto V = ns::E::Name]", GCC) or in
// the number after a cast ("[V = (ns::E)7]", Clang).
template <auto V>
constexpr bool named() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::size_t from = signature.find("V = ");
    constexpr std::size_t to = signature.find_first_of("];", from);
    static_assert(from != std::string_view::npos && to != std::string_view::npos,
                  "a compiler that names template arguments otherwise");
    std::size_t end = to;
    while (end > from && signature[end - 1] >= '0' && signature[end - 1] <= '9') --end;
    return signature[end - 1] != ')';
}

template <class E, std::size_t... I>
constexpr std::array<bool, sizeof...(I)> namedValues(std::index_sequence<I...>) {
    return {named<static_cast<E>(I)>()...};
}

template <class E>
constexpr std::size_t countValues() {
    static_assert(std::is_enum_v<E> && !std::is_convertible_v<E, std::underlying_type_t<E>>, "a scoped enum");
    constexpr auto values = namedValues<E>(std::make_index_sequence<kEnumProbe>{});
    std::size_t count = 0;
    while (count < values.size() && values[count]) ++count;
    for (std::size_t i = count; i < values.size(); ++i)
        if (values[i]) return 0;  // a gap
    return count;
}

}  // namespace enum_table_detail

// How many values E has; E's values are 0 .. kEnumCount<E> - 1.
template <class E>
inline constexpr std::size_t kEnumCount = enum_table_detail::countValues<E>();

// Whether `rows` holds one row per value of E, row i keyed by the value i.
template <class E, class Row, std::size_t N>
constexpr bool followsEnum(const std::array<Row, N>& rows, E Row::*key) {
    static_assert(kEnumCount<E> > 0, "an enum whose values run 0, 1, 2 ...");
    if (N != kEnumCount<E>) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].*key) != i) return false;
    return true;
}

}  // namespace hb::app
