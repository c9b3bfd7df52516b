#ifndef ZELVANO_SETTINGS_REGISTRYEXPORT_H
#define ZELVANO_SETTINGS_REGISTRYEXPORT_H

#include "settings/SettingsKey.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelvano {

/// @brief One value of the key as the file holds it.
struct RegistryValue {
    std::string name; ///< empty for the key's default value (`@`)
    ValueType type{};
    std::vector<std::uint8_t> data;
    std::string text; ///< its lines as they stood in the file; empty once it has been set
};

/**
 * @brief The values of the key `HKEY_CURRENT_USER\Software\Zelvano` in the registry-export
 * text format, as the settings file holds them.
 *
 * The text starts with the line `REGEDIT4`, then the key in brackets, then one value per
 * line: `"Name"=dword:0000001f`, `"Name"=hex:00,ff`, `"Name"=hex(7):41,00`, `"Name"="text"`
 * (`\\` and `\"` escaped) or `@=` for the default value; hex data may go on over several
 * lines that end in a backslash. Blank lines and lines starting with `;` are skipped. Names
 * match without regard to ASCII case; of two values with one name the later counts.
 * Values are written back exactly as they were read, unless they have been set since.
 */
class RegistryExport {
public:
    /// @brief The values of @p text; nullopt when it is not in this format (other keys included).
    static std::optional<RegistryExport> parse(std::string_view text);

    /// @brief The whole file for these values.
    std::string text() const;

    const std::vector<RegistryValue>& values() const noexcept { return m_values; }
    const RegistryValue* find(std::string_view name) const noexcept;

    /// @brief Replaces (or appends) the value @p name; false when the name cannot be written
    /// in this format (it holds a line break).
    bool set(std::string_view name, ValueType type, std::span<const std::uint8_t> data);

private:
    std::vector<RegistryValue> m_values;
};

} // namespace zelvano

#endif
