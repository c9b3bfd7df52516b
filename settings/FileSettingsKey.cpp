#include "settings/FileSettingsKey.h"

#include "settings/FileLock.h"
#include "settings/RegistryExportKey.h"
#include "settings/ScopedKey.h"
#include "settings/StringValue.h"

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

FileSettingsKey::FileSettingsKey(QString path, std::string keyPath)
    : m_path(std::move(path)), m_keyPath(std::move(keyPath))
{
}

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
    if (m_keyPath.empty())
        return info.exists() && info.isReadable();
    const auto bytes = readWhole(m_path);
    const auto values = bytes ? parse(*bytes) : std::nullopt;
    return values && values->contains(m_keyPath);
}

bool FileSettingsKey::open(KeyAccess access)
{
    close();
    if (access == KeyAccess::Full)
        return openForWriting();
    m_opened = readWhole(m_path);
    if (m_opened)
        m_values = parse(*m_opened);
    if (m_values && !m_values->contains(m_keyPath))
        m_values.reset();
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
    m_backupDue = true;
    if (!m_values->key(m_keyPath) && !modify([&](RegistryExport& values) { return values.create(m_keyPath); })) {
        close();
        return false;
    }
    return true;
}

const RegistryValue* FileSettingsKey::find(std::string_view name) const
{
    const RegistryKey* key = m_values ? m_values->key(m_keyPath) : nullptr;
    return key ? key->find(name) : nullptr;
}

std::optional<ValueInfo> FileSettingsKey::read(std::string_view name, std::span<std::uint8_t> buffer)
{
    return copyValue(find(name), buffer);
}

bool FileSettingsKey::write(std::string_view name, ValueType type, std::span<const std::uint8_t> data)
{
    return modify([&](RegistryExport& values) { return values.set(m_keyPath, name, type, data); });
}

std::optional<std::string> FileSettingsKey::readString(std::string_view name)
{
    return valueText(find(name));
}

bool FileSettingsKey::writeString(std::string_view name, std::string_view text)
{
    return write(name, ValueType::String, stringValueBytes(text));
}

std::unique_ptr<SettingsKey> FileSettingsKey::subkey(std::string_view name)
{
    return std::unique_ptr<SettingsKey>(new FileSettingsKey(m_path, RegistryExport::childPath(m_keyPath, name)));
}

std::vector<std::string> FileSettingsKey::subkeys()
{
    return m_values ? m_values->subkeys(m_keyPath) : std::vector<std::string>{};
}

bool FileSettingsKey::removeSubkey(std::string_view name)
{
    if (name.empty() || name.find('\\') != std::string_view::npos)
        return false;
    return modify([&](RegistryExport& values) {
        values.remove(RegistryExport::childPath(m_keyPath, name));
        return true;
    });
}

bool FileSettingsKey::modify(const std::function<bool(RegistryExport&)>& change)
{
    if (!m_values || m_access != KeyAccess::Full)
        return false;
    const FileLock lock(QFile::encodeName(m_path + QStringLiteral(".lock")).toStdString());
    if (!lock.isHeld())
        return false;
    // Another copy of the program may have written since this one read the file.
    const bool exists = QFileInfo(m_path).exists();
    const auto current = exists ? readWhole(m_path) : std::nullopt;
    if (exists && !current)
        return false;
    const auto currentValues = current ? parse(*current) : std::nullopt;
    RegistryExport changed = currentValues.value_or(RegistryExport());
    if (!change(changed))
        return false;
    if (current && !currentValues) {
        // A file the program could not read at all is replaced only once it is kept.
        if (!keepRejectedCopy(m_path, *current))
            return false;
    } else if (current && m_backupDue) {
        // The previous file, one step back; saving the settings does not depend on it.
        saveWhole(m_path + QStringLiteral(".bak"), current->constData(), current->size());
    }
    m_backupDue = false;
    const std::string text = changed.text();
    if (!saveWhole(m_path, text.data(), static_cast<qint64>(text.size())))
        return false;
    m_values = std::move(changed);
    return true;
}

bool FileSettingsKey::transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step)
{
    const ScopedKey opened(*this, access);
    if (!opened.isOpen())
        return false;
    if (access == KeyAccess::Read) {
        RegistryExportKey view(*m_values, m_keyPath, KeyAccess::Read);
        return view.open(KeyAccess::Read) && step(view);
    }
    return modify([&](RegistryExport& values) {
        RegistryExportKey view(values, m_keyPath, KeyAccess::Full);
        return view.open(KeyAccess::Full) && step(view);
    });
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
    m_backupDue = false;
    m_access = KeyAccess::Read;
}

} // namespace zelvano
