#include "settings/FileSettingsKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace zelvano {

namespace {

std::optional<QByteArray> readWhole(const QString& path)
{
    // Only a regular file: a pipe or a device could block or never end.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<RegistryExport> parse(const QByteArray& bytes)
{
    return RegistryExport::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Writes bytes as the file path by renaming a finished new file over it.
bool saveWhole(const QString& path, const char* bytes, qint64 size)
{
    // Unbuffered: a buffered QSaveFile commits a file cut short by a full disk, since the
    // failure comes only while it flushes; unbuffered, write() itself reports the short count.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) && file.write(bytes, size) == size &&
           file.commit();
}

} // namespace

FileSettingsKey::FileSettingsKey(QString path) : m_path(std::move(path)) {}

FileSettingsKey::~FileSettingsKey()
{
    close();
}

QString FileSettingsKey::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Zelvano/settings.reg");
}

bool FileSettingsKey::exists()
{
    const QFileInfo info(m_path);
    return info.exists() && info.isReadable();
}

bool FileSettingsKey::open(KeyAccess access)
{
    close();
    if (access == KeyAccess::Full)
        return openForWriting();
    if (const auto bytes = readWhole(m_path))
        m_values = parse(*bytes);
    m_access = access;
    return m_values.has_value();
}

bool FileSettingsKey::openForWriting()
{
    const QFileInfo info(m_path);
    if (info.exists()) {
        if (!info.isFile() || !info.isWritable())
            return false;
        const auto bytes = readWhole(m_path);
        if (!bytes)
            return false;
        m_values = parse(*bytes);
        m_keep = KeptCopy{m_values ? QStringLiteral(".bak") : QStringLiteral(".bad"), *bytes};
        if (!m_values)
            m_values.emplace();
    } else {
        m_values.emplace();
    }
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
        close();
        return false;
    }
    m_access = KeyAccess::Full;
    return true;
}

std::optional<ValueInfo> FileSettingsKey::read(std::string_view name, std::span<std::uint8_t> buffer)
{
    const RegistryValue* value = m_values ? m_values->find(name) : nullptr;
    if (!value || value->data.size() > buffer.size())
        return std::nullopt;
    std::ranges::copy(value->data, buffer.begin());
    return ValueInfo{value->type, value->data.size()};
}

bool FileSettingsKey::write(std::string_view name, ValueType type, std::span<const std::uint8_t> data)
{
    if (!m_values || m_access != KeyAccess::Full)
        return false;
    RegistryExport changed = *m_values;
    if (!changed.set(name, type, data) || !replaceFile(changed))
        return false;
    m_values = std::move(changed);
    return true;
}

bool FileSettingsKey::replaceFile(const RegistryExport& values)
{
    if (m_keep) {
        // What the user had is not lost silently: it stays beside the new file. That covers a
        // file that could not be read at all, and one whose later values a failed start left
        // unread and this save now replaces with defaults.
        if (!saveWhole(m_path + m_keep->suffix, m_keep->bytes.constData(), m_keep->bytes.size()))
            return false;
        m_keep.reset();
    }
    const std::string text = values.text();
    return saveWhole(m_path, text.data(), static_cast<qint64>(text.size()));
}

void FileSettingsKey::close() noexcept
{
    m_values.reset();
    m_keep.reset();
    m_access = KeyAccess::Read;
}

} // namespace zelvano
