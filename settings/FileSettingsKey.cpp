#include "settings/FileSettingsKey.h"

#include "files/FileError.h"
#include "files/FileWriter.h"
#include "settings/RegistryExportKey.h"
#include "settings/StringValue.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvano {

namespace {

constexpr auto OwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

std::filesystem::path nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The file's bytes; nullopt when there is none. Only a regular file: a pipe or a device could
// block or never end. @throws FileError when it is there but cannot be read.
std::optional<QByteArray> readFile(const QString& path)
{
    const std::filesystem::path name = nativePath(path);
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw lastSystemError(name);
    }
    struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } const closer{descriptor};
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        throw lastSystemError(name);
    if (!S_ISREG(status.st_mode))
        throw FileError(name, "not a regular file", std::make_error_code(std::errc::invalid_argument));
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0)
            return bytes;
        if (count > 0)
            bytes.append(buffer, count);
        else if (errno != EINTR)
            throw lastSystemError(name);
    }
}

// The file's bytes; nullopt when there is none or it cannot be read.
std::optional<QByteArray> readWhole(const QString& path)
{
    try {
        return readFile(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::optional<RegistryExport> parse(const QByteArray& bytes)
{
    return RegistryExport::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The files this process has changed: the backup copy is made at a file's first change of the
// run, so that it holds the file as it was before the run, not one change back.
class ChangedThisRun {
public:
    static bool contains(const QString& path)
    {
        const std::lock_guard lock(mutex());
        return files().contains(QFileInfo(path).absoluteFilePath());
    }
    static void add(const QString& path)
    {
        const std::lock_guard lock(mutex());
        files().insert(QFileInfo(path).absoluteFilePath());
    }

private:
    // The window's background writer changes the file from another thread.
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static std::set<QString>& files()
    {
        static std::set<QString> instance;
        return instance;
    }
};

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

FileSettingsKey::FileSettingsKey(QString path, std::chrono::milliseconds lockWait)
    : m_path(std::move(path)), m_lockWait(lockWait)
{
}

FileSettingsKey::FileSettingsKey(QString path, std::string keyPath, std::chrono::milliseconds lockWait)
    : m_path(std::move(path)), m_keyPath(std::move(keyPath)), m_lockWait(lockWait)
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
    m_failure = {};
    try {
        m_opened = readFile(m_path);
    } catch (const FileError& error) {
        // Said beside the message of the value that could then not be read.
        return fail(error, KeyFailure::Kind::NotOpened);
    }
    if (m_opened)
        m_values = parse(*m_opened);
    if (m_values && !m_values->contains(m_keyPath))
        m_values.reset();
    return m_values.has_value();
}

bool FileSettingsKey::openForWriting()
{
    if (!mayWrite())
        return false;
    m_access = KeyAccess::Full;
    // The reading under the lock is the one the key keeps; a missing key is written at once.
    const bool opened = modify([&](RegistryExport& values) {
        if (values.key(m_keyPath))
            return Edit::Unchanged;
        return values.create(m_keyPath) ? Edit::Changed : Edit::Refused;
    });
    if (!opened)
        close();
    return opened;
}

bool FileSettingsKey::mayWrite()
{
    m_failure = {};
    const std::filesystem::path file = nativePath(m_path);
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return fail(FileError(file, "not a regular file", std::make_error_code(std::errc::invalid_argument)),
                        KeyFailure::Kind::NotOpened);
        // The rename would replace a file its owner made read-only: only the folder's rights count there.
        if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)
            return fail(lastSystemError(file), KeyFailure::Kind::NotOpened);
    } else if (errno != ENOENT) {
        return fail(lastSystemError(file), KeyFailure::Kind::NotOpened);
    }
    const std::filesystem::path folder = nativePath(QFileInfo(m_path).absolutePath());
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made)
        return fail(FileError(folder, made), KeyFailure::Kind::NotOpened);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return fail(lastSystemError(folder), KeyFailure::Kind::NotOpened);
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
    return openAccess() == KeyAccess::Full && modify([&](RegistryExport& values) {
               return values.set(m_keyPath, name, type, data) ? Edit::Changed : Edit::Refused;
           });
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
    return std::unique_ptr<SettingsKey>(
        new FileSettingsKey(m_path, RegistryExport::childPath(m_keyPath, name), m_lockWait));
}

std::vector<std::string> FileSettingsKey::subkeys()
{
    return m_values ? m_values->subkeys(m_keyPath) : std::vector<std::string>{};
}

bool FileSettingsKey::removeSubkey(std::string_view name)
{
    if (openAccess() != KeyAccess::Full || name.empty() || name.find('\\') != std::string_view::npos)
        return false;
    return modify([&](RegistryExport& values) {
        values.remove(RegistryExport::childPath(m_keyPath, name));
        return Edit::Changed;
    });
}

bool FileSettingsKey::modify(const std::function<Edit(RegistryExport&)>& change)
{
    m_failure = {};
    std::optional<FileLock> lock;
    std::optional<QByteArray> current;
    try {
        lock.emplace(nativePath(m_path + QStringLiteral(".lock")), m_lockWait);
        // Another copy of the program may have written since this one read the file.
        current = readFile(m_path);
    } catch (const FileError& error) {
        return fail(error, KeyFailure::Kind::NotStored);
    }
    const auto currentValues = current ? parse(*current) : std::nullopt;
    RegistryExport changed = currentValues.value_or(RegistryExport());
    const Edit edit = change(changed);
    if (edit == Edit::Refused)
        return false;
    if (edit == Edit::Changed) {
        try {
            store(current, currentValues.has_value(), changed);
        } catch (const FileError& error) {
            return fail(error, KeyFailure::Kind::NotStored);
        }
    }
    if (m_access == KeyAccess::Full)
        m_values = std::move(changed);
    return true;
}

void FileSettingsKey::store(const std::optional<QByteArray>& current, bool currentReadable,
                            const RegistryExport& changed)
{
    if (current && !currentReadable) {
        // A file the program could not read at all is replaced only once it is kept.
        if (!keepRejectedCopy(m_path, *current))
            throw FileError(nativePath(rejectedCopyName(m_path, 0)), "no copy of the unreadable file could be kept",
                            std::make_error_code(std::errc::io_error));
    }
    if (!ChangedThisRun::contains(m_path)) {
        // Under the lock no other writer is at work: what a writer killed midway left goes.
        removeStrayTemporaries(nativePath(m_path));
        removeStrayTemporaries(nativePath(m_path + QStringLiteral(".bak")));
    }
    if (current && currentReadable && !ChangedThisRun::contains(m_path)) {
        // The file as it was before this run; saving the settings does not depend on it.
        try {
            replaceFile(nativePath(m_path + QStringLiteral(".bak")),
                        std::string_view(current->constData(), static_cast<std::size_t>(current->size())), OwnerOnly);
        } catch (const FileError&) {
        }
    }
    replaceFile(nativePath(m_path), changed.text(), OwnerOnly);
    ChangedThisRun::add(m_path);
}

bool FileSettingsKey::fail(const FileError& error, KeyFailure::Kind kind)
{
    m_failure = {error.isReadOnly() ? KeyFailure::Kind::ReadOnly : kind, error.what()};
    return false;
}

bool FileSettingsKey::transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step)
{
    if (access == KeyAccess::Read) {
        std::optional<RegistryExport> reading;
        if (!m_values) {
            const auto bytes = readWhole(m_path);
            reading = bytes ? parse(*bytes) : std::nullopt;
            if (!reading)
                return false;
        }
        RegistryExportKey view(m_values ? *m_values : *reading, m_keyPath, KeyAccess::Read);
        return view.open(KeyAccess::Read) && step(view);
    }
    // A key open for reading holds no lock to write under.
    if (m_values && m_access != KeyAccess::Full)
        return false;
    return mayWrite() && modify([&](RegistryExport& values) {
               RegistryExportKey view(values, m_keyPath, KeyAccess::Full);
               return view.open(KeyAccess::Full) && step(view) ? Edit::Changed : Edit::Refused;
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
    m_access = KeyAccess::Read;
}

std::optional<KeyAccess> FileSettingsKey::openAccess() const noexcept
{
    return m_values ? std::optional(m_access) : std::nullopt;
}

} // namespace zelvano
