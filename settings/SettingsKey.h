#ifndef ZELVANO_SETTINGS_SETTINGSKEY_H
#define ZELVANO_SETTINGS_SETTINGSKEY_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelvano {

/**
 * @brief The type of a stored value, numbered as the Windows registry numbers its types.
 *
 * Only the types the program itself uses are named; a value may carry any other number
 * (a file can hold `hex(7):` data, for instance), and it is then read as that type.
 */
enum class ValueType : std::uint32_t {
    String = 1, ///< REG_SZ
    Binary = 3, ///< REG_BINARY
    Dword = 4,  ///< REG_DWORD, little-endian
};

/// @brief What a read found: the value's type and the number of bytes copied into the buffer.
struct ValueInfo {
    ValueType type{};
    std::size_t length = 0;
};

/// @brief The rights a key is opened with.
enum class KeyAccess {
    Read, ///< read the values of an existing key
    Full, ///< read and write; the key is created when it does not exist
};

/// @brief Why the last change of a key failed, as far as its backend can tell.
struct KeyFailure {
    enum class Kind {
        None,      ///< no failure, or none the backend tells apart
        ReadOnly,  ///< the user may read the store but not change it (the file or its folder): no one to tell
        NotOpened, ///< the key could not be opened for writing for another reason (no regular file in its place)
        NotStored, ///< opened, but the change could not be stored: a full disk, a lock not had in time, an I/O error
    };
    Kind kind = Kind::None;
    /// The file and the system's reason, "<path>: <reason>", for the error box; empty when unknown.
    std::string reason;
};

/**
 * @brief One key of the per-user settings store, reached through the few operations a
 * registry key offers.
 *
 * The key lives only inside the handler that uses it: the handler opens it, reads or
 * writes, and closes it (ScopedKey does the closing on every path). Closing the object
 * releases it as well.
 *
 * A key has subkeys, reached one level at a time: subkey() names one without opening it;
 * opening it for reading finds an existing one, opening it with full access creates it.
 */
class SettingsKey {
public:
    SettingsKey() = default;
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;
    virtual ~SettingsKey() = default;

    /// @brief True when the key exists and can be opened with read rights; it is closed again at once.
    virtual bool exists() = 0;

    /// @brief Opens the key with @p access; false when that is refused or fails.
    virtual bool open(KeyAccess access) = 0;

    /**
     * @brief Reads the value @p name into @p buffer.
     * @return its type and length; nullopt when the key is not open, the value is missing or
     *         its data is longer than the buffer. Bytes past the length are left as they were.
     */
    virtual std::optional<ValueInfo> read(std::string_view name, std::span<std::uint8_t> buffer) = 0;

    /// @brief Stores @p data as the value @p name with @p type, replacing any value of that name.
    /// @return false when the key is not open with full access or the write failed.
    virtual bool write(std::string_view name, ValueType type, std::span<const std::uint8_t> data) = 0;

    /**
     * @brief Reads the string value @p name (REG_SZ) as UTF-8, without its terminating NUL.
     * @return nullopt when the key is not open or the value is missing or of another type.
     */
    virtual std::optional<std::string> readString(std::string_view name) = 0;

    /// @brief Stores the UTF-8 @p text as the string value @p name (REG_SZ).
    /// @return false when the key is not open with full access or the write failed.
    virtual bool writeString(std::string_view name, std::string_view text) = 0;

    /// @brief The subkey @p name (one level: no backslash), not yet open; it need not exist.
    virtual std::unique_ptr<SettingsKey> subkey(std::string_view name) = 0;

    /// @brief The names of the open key's subkeys; empty when it is not open.
    virtual std::vector<std::string> subkeys() = 0;

    /// @brief Deletes the subkey @p name with everything below it; a missing subkey counts as deleted.
    /// @return false when the key is not open with full access or the deletion failed.
    virtual bool removeSubkey(std::string_view name) = 0;

    /**
     * @brief Keeps the open key's values, as they were when it was opened, where the user can
     * get them back: loading stopped at a value it could not use, and the next save fills the
     * values after it with what the window holds instead. Never fails; keeping is best effort.
     */
    virtual void keepAsRejected() noexcept = 0;

    /// @brief Closes the key; does nothing when it is not open.
    virtual void close() noexcept = 0;

    /// @brief The access the key is open with; nullopt when it is not open.
    virtual std::optional<KeyAccess> openAccess() const noexcept = 0;

    /**
     * @brief Why the last open with full access, write or transaction of this key failed, when
     * its backend can tell (the file backend can); KeyFailure::Kind::None otherwise.
     */
    virtual KeyFailure lastFailure() const { return {}; }

    /**
     * @brief Runs @p step on this key, opened with @p access, as one step of the store that no
     * other writer's step interleaves with: a read-modify-write over several values and subkeys.
     *
     * With KeyAccess::Read the step sees the whole store as it was at one moment. With
     * KeyAccess::Full every other writer of the same store (another key object, another running
     * copy) waits until the step ends, and the step starts from the store as it is then. When the
     * step returns false or throws, a backend that can (the file) stores none of its writes; the
     * exception passes on. The key handed to the step, and the subkeys named through it, serve
     * during the step only; the step uses no other key object of the same store.
     *
     * A transaction on a key that is open already (one nested in another's step) runs the step
     * on the key as it is and leaves it open, so the outer step goes on writing through it; a
     * key open for reading refuses a nested step with full access.
     *
     * The default opens this key, runs the step on it and closes it again: enough for a store
     * that only one object reaches.
     * @return false when the key cannot be opened with @p access or the store not be locked,
     *         when the step returns false, or when its writes could not be stored.
     */
    virtual bool transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step);
};

} // namespace zelvano

#endif
