#ifndef ZELVANO_SETTINGS_LITTLEENDIAN_H
#define ZELVANO_SETTINGS_LITTLEENDIAN_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zelvano {

/// @brief The low @p N bytes of @p value, least significant first (the stored byte order).
template <std::size_t N> constexpr std::array<std::uint8_t, N> toLittleEndian(std::uint64_t value) noexcept
{
    static_assert(N <= 8);
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

/// @brief The number whose bytes, least significant first, are @p bytes (at most 8 of them).
constexpr std::uint64_t fromLittleEndian(std::span<const std::uint8_t> bytes) noexcept
{
    std::uint64_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = value << 8 | bytes[i];
    return value;
}

} // namespace zelvano

#endif
