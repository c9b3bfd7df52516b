#ifndef ZELVANO_SETTINGS_STRINGVALUE_H
#define ZELVANO_SETTINGS_STRINGVALUE_H

#include "settings/SettingsKey.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelvano {

/// @brief The bytes of a REG_SZ value holding @p text: the UTF-8 text and its terminating NUL.
inline std::vector<std::uint8_t> stringValueBytes(std::string_view text)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

/// @brief The text of a stored value, up to its first NUL; nullopt when it is no REG_SZ.
inline std::optional<std::string> stringValueText(ValueType type, std::span<const std::uint8_t> data)
{
    if (type != ValueType::String)
        return std::nullopt;
    std::string text(data.begin(), data.end());
    return text.substr(0, text.find('\0'));
}

} // namespace zelvano

#endif
