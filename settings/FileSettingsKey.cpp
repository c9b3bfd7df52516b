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
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
           && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) && file.write(bytes, size) == size
           && file.commit();
}

QString rejectedCopyName(const QString& path, int number)
{
    const QString first = path + QStringLiteral(".bad");
    return number == 0 ? first : first + u'.' + QString::number(number);
}

// Keeps bytes beside path under the first rejected-copy name that is free, creating that file
// anew so that nothing there is ever replaced; true when they are kept, also by an earlier copy.
bool keepRejectedCopy(const QString& path, const QByteArray& bytes)
{
    for (int number = 0;; ++number) {
        const QString name = rejectedCopyName(path, number);
        const QFileInfo existing(name);
        if (existing.exists() || existing.isSymLink()) {
            if (existing.isFile() && existing.size() == bytes.size() && readWhole(name) == bytes)
                return true;
            continue;
        }
        QFile copy(name);
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                      QFile::ReadOwner | QFile::WriteOwner)) {
            if (copy.write(bytes) == bytes.size())
                return true;
            copy.remove();
            return false;
        }
        // Only a name taken meanwhile (another copy of the program) sends us on to the next.
        const QFileInfo taken(name);
        if (!taken.exists() && !taken.isSymLink())
            return false;
    }
}

} // namespace

FileSettingsKey::FileSettingsKey(QString path) : m_path(std::move(path)) {}

FileSettingsKey::~FileSettingsKey()
{
    close();
}

QString FileSettingsKey::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Zelvano/settings.reg");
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
    m_opened = readWhole(m_path);
    if (m_opened)
        m_values = parse(*m_opened);
    m_access = access;
    return m_values.has_value();
}

bool FileSettingsKey::openForWriting()
{
    const QFileInfo info(m_path);
    if (info.exists()) {
        if (!info.isFile() || !info.isWritable())
            return false;
        m_opened = readWhole(m_path);
        if (!m_opened) {
            close();
            return false;
        }
        m_values = parse(*m_opened);
        m_firstWriteCopy = m_values ? FirstWriteCopy::Backup : FirstWriteCopy::Rejected;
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
    switch (m_firstWriteCopy) {
    case FirstWriteCopy::None: break;
    case FirstWriteCopy::Rejected:
        // A file the program could not read at all is replaced only once it is kept.
        if (!keepRejectedCopy(m_path, *m_opened))
            return false;
        break;
    case FirstWriteCopy::Backup:
        // The previous file, one step back; saving the settings does not depend on it.
        saveWhole(m_path + QStringLiteral(".bak"), m_opened->constData(), m_opened->size());
        break;
    }
    m_firstWriteCopy = FirstWriteCopy::None;
    const std::string text = values.text();
    return saveWhole(m_path, text.data(), static_cast<qint64>(text.size()));
}

void FileSettingsKey::keepAsRejected() noexcept
{
    if (m_opened)
        keepRejectedCopy(m_path, *m_opened);
}

void FileSettingsKey::close() noexcept
{
    m_values.reset();
    m_opened.reset();
    m_firstWriteCopy = FirstWriteCopy::None;
    m_access = KeyAccess::Read;
}

} // namespace zelvano
