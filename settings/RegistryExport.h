#ifndef ZELVANO_SETTINGS_REGISTRYEXPORT_H
#define ZELVANO_SETTINGS_REGISTRYEXPORT_H

#include "settings/SettingsKey.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelvano {

/// @brief One value of a key as the file holds it.
struct RegistryValue {
    std::string name; ///< empty for the key's default value (`@`); for an unreadable line, the name it starts with
    ValueType type{};
    std::vector<std::uint8_t> data;
    std::string text; ///< its lines as they stood in the file, when they differ from what the value renders as; empty
                      ///< once it has been set
    bool readable = true; ///< false for lines that hold no value this format knows: kept, never read
};

/// @brief One bracketed key of the file with the values under it.
struct RegistryKey {
    std::string header; ///< the bracket line as it stood; empty for lines before the first key
    /// The path below the program's key (`""` for the key itself, `People\3` for a subkey);
    /// nullopt for any other key, which is only kept.
    std::optional<std::string> path;
    std::vector<RegistryValue> values;

    const RegistryValue* find(std::string_view name) const noexcept;
};

/// @brief @p value's data copied into @p buffer, as SettingsKey::read reports it: nullopt for
/// no value (a null pointer) or data longer than the buffer.
std::optional<ValueInfo> copyValue(const RegistryValue* value, std::span<std::uint8_t> buffer);

/// @brief @p value's text, as SettingsKey::readString reports it: nullopt for no value (a null
/// pointer) or one that is no string.
std::optional<std::string> valueText(const RegistryValue* value);

/**
 * @brief The keys `HKEY_CURRENT_USER\Software\Zelvano` and below it in the registry-export
 * text format, as the settings file holds them.
 *
 * The text starts with the line `REGEDIT4`, then each key in brackets followed by one value
 * per line: `"Name"=dword:0000001f`, `"Name"=hex:00,ff`, `"Name"=hex(7):41,00`,
 * `"Name"="text"` (UTF-8, `\\` and `\"` escaped) or `@=` for the default value; hex data may go
 * on over several lines that end in a backslash. Blank lines and lines starting with `;` are
 * skipped. Names and key paths match without regard to ASCII case; of two values with one name
 * the later counts, and two sections of one key are one key.
 *
 * Only text that does not start with `REGEDIT4` is refused as a whole. Anything else is read
 * line by line: a line that holds no value is kept as it stood, as are other programs' keys,
 * and values are written back exactly as they were read unless they have been set since.
 * Keys are written in the order they stood, the program's own key first, new keys last.
 */
class RegistryExport {
public:
    RegistryExport();

    /// @brief The path of the subkey @p name of the key @p parent (`""` for the program's key).
    static std::string childPath(std::string_view parent, std::string_view name);

    /// @brief The keys of @p text; nullopt when it is not in this format at all.
    static std::optional<RegistryExport> parse(std::string_view text);

    /// @brief The whole file for these keys.
    std::string text() const;

    /// @brief The values of the program's own key.
    const std::vector<RegistryValue>& values() const;
    /// @brief The program's own key's value @p name; nullptr when it has none that is readable.
    const RegistryValue* find(std::string_view name) const;
    /// @brief Replaces (or appends) the value @p name of the program's own key.
    bool set(std::string_view name, ValueType type, std::span<const std::uint8_t> data);

    /// @brief The key @p path below the program's key (`""` for that key); nullptr when missing.
    const RegistryKey* key(std::string_view path) const;
    /// @brief Whether the key @p path is there, also when only keys below it are.
    bool contains(std::string_view path) const;
    /// @brief The names of the keys one level below @p path, also of those only implied by deeper ones.
    std::vector<std::string> subkeys(std::string_view path) const;
    /// @brief Adds the key @p path unless it is there, after the keys above it that are missing
    /// (as the registry has them); false when the path cannot be written (an empty part or a line break).
    bool create(std::string_view path);
    /// @brief Removes the key @p path and every key below it.
    void remove(std::string_view path);
    /// @brief Replaces (or appends) the value @p name of the key @p path, creating the key; false
    /// when the name or path cannot be written in this format (it holds a line break).
    bool set(std::string_view path, std::string_view name, ValueType type, std::span<const std::uint8_t> data);

private:
    RegistryKey* findKey(std::string_view path);
    /// Builds m_index anew, after keys have moved.
    void reindex();

    std::vector<RegistryKey> m_keys; ///< the program's own key always among them
    /// Where each key of the program stands in m_keys, by its path folded to lower case, so that
    /// a file with a thousand subkeys is read and changed without a search through all of them.
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace zelvano

#endif
