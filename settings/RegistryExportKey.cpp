/*
 * Implements SettingsKey over a RegistryExport held in memory, so reads and writes change only
 * that shared copy and never a file directly. Each key object holds just a path into the export,
 * the view's rights, and in m_open the access it is open with. Reads and subkey listing need
 * m_open set, writes and removals need Full. Subkeys are new objects on the same export with the
 * same rights.
 */
#include "settings/RegistryExportKey.h"

#include "settings/StringValue.h"

#include <algorithm>

namespace zelvano {

RegistryExportKey::RegistryExportKey(RegistryExport& values, std::string path, KeyAccess rights)
    : m_values(values), m_path(std::move(path)), m_rights(rights)
{
}

bool RegistryExportKey::exists()
{
    return m_values.contains(m_path);
}

bool RegistryExportKey::open(KeyAccess access)
{
    // Closing first means a refused open leaves the key closed, not still open with its earlier
    // access.
    close();
    // Full access creates the key through the export, but only when the whole view has full
    // rights; read access only checks that the key, or some key below it, is there.
    const bool opened =
        access == KeyAccess::Full ? m_rights == KeyAccess::Full && m_values.create(m_path) : m_values.contains(m_path);
    if (opened)
        m_open = access;
    return opened;
}

const RegistryValue* RegistryExportKey::find(std::string_view name) const
{
    const RegistryKey* key = m_open ? m_values.key(m_path) : nullptr;
    return key ? key->find(name) : nullptr;
}

std::optional<ValueInfo> RegistryExportKey::read(std::string_view name, std::span<std::uint8_t> buffer)
{
    return copyValue(find(name), buffer);
}

bool RegistryExportKey::write(std::string_view name, ValueType type, std::span<const std::uint8_t> data)
{
    return m_open == KeyAccess::Full && m_values.set(m_path, name, type, data);
}

std::optional<std::string> RegistryExportKey::readString(std::string_view name)
{
    return valueText(find(name));
}

bool RegistryExportKey::writeString(std::string_view name, std::string_view text)
{
    return write(name, ValueType::String, stringValueBytes(text));
}

std::unique_ptr<SettingsKey> RegistryExportKey::subkey(std::string_view name)
{
    return std::make_unique<RegistryExportKey>(m_values, RegistryExport::childPath(m_path, name), m_rights);
}

std::vector<std::string> RegistryExportKey::subkeys()
{
    return m_open ? m_values.subkeys(m_path) : std::vector<std::string>{};
}

bool RegistryExportKey::removeSubkey(std::string_view name)
{
    // A name holding a backslash would reach a key more than one level down, which removeSubkey
    // must not do.
    if (m_open != KeyAccess::Full || name.empty() || name.find('\\') != std::string_view::npos)
        return false;
    m_values.remove(RegistryExport::childPath(m_path, name));
    // True whether or not the key was there, since a missing subkey counts as deleted.
    return true;
}

} // namespace zelvano
