#ifndef ZELVANO_TESTS_STOREDBYTES_H
#define ZELVANO_TESTS_STOREDBYTES_H

#include "settings/LittleEndian.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace zelvano::test {

/// The bytes of a stored value, as the settings store writes them.
using Bytes = std::vector<std::uint8_t>;

inline Bytes dword(std::uint32_t value)
{
    const auto bytes = toLittleEndian<4>(value);
    return {bytes.begin(), bytes.end()};
}

inline Bytes binary(double value)
{
    const auto bytes = toLittleEndian<8>(std::bit_cast<std::uint64_t>(value));
    return {bytes.begin(), bytes.end()};
}

} // namespace zelvano::test

#endif
