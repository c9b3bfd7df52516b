#ifndef ZELVANO_SETTINGS_MEMORYSETTINGSKEY_H
#define ZELVANO_SETTINGS_MEMORYSETTINGSKEY_H

#include "settings/SettingsKey.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvano {

/**
 * @brief A settings key held in memory, with faults to order: a key the user may read but
 * not change, and a write that fails. For tests of the store and of the windows that use it.
 *
 * A subkey shares its values with every other object of the same subkey, and takes over the
 * faults its parent had when it was named.
 */
class MemorySettingsKey final : public SettingsKey {
public:
    struct Value {
        ValueType type{};
        std::vector<std::uint8_t> data;
        friend bool operator==(const Value&, const Value&) = default;
    };
    using Values = std::map<std::string, Value, std::less<>>;

    MemorySettingsKey();

    /// @brief Creates the key (empty) as if it had been stored before.
    void create() { m_node->exists = true; }
    /// @brief Sets a value directly, whatever its type and length; creates the key.
    void put(const std::string& name, ValueType type, std::vector<std::uint8_t> data);
    void remove(const std::string& name) { m_node->values.erase(name); }
    /// @brief A read-only key opens for reading only; opening it with full access fails.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    /// @brief Every later write of the value @p name fails, for the reason @p reason (lastFailure()).
    void failWritesOf(std::string name, std::string reason = {})
    {
        m_failingWrite = std::move(name);
        m_failingReason = std::move(reason);
    }

    bool isOpen() const noexcept { return m_open.has_value(); }
    const Values& values() const noexcept { return m_node->values; }
    /// @brief The names of the values written successfully, in the order of the writes.
    const std::vector<std::string>& writeLog() const noexcept { return m_writeLog; }
    /// @brief How many transactions with full access ran on this key and its subkeys; nested ones
    /// count with the one they run in.
    int transactions() const noexcept { return m_journal->transactions; }
    /// @brief The names of the values this key and its subkeys wrote outside any transaction.
    const std::vector<std::string>& writesOutsideTransactions() const noexcept { return m_journal->writesOutside; }
    /// @brief The values as they were at each keepAsRejected() on the open key.
    const std::vector<Values>& rejectedCopies() const noexcept { return m_rejectedCopies; }

    bool exists() override { return m_node->exists; }
    bool open(KeyAccess access) override;
    std::optional<ValueInfo> read(std::string_view name, std::span<std::uint8_t> buffer) override;
    bool write(std::string_view name, ValueType type, std::span<const std::uint8_t> data) override;
    std::optional<std::string> readString(std::string_view name) override;
    bool writeString(std::string_view name, std::string_view text) override;
    std::unique_ptr<SettingsKey> subkey(std::string_view name) override;
    std::vector<std::string> subkeys() override;
    bool removeSubkey(std::string_view name) override;
    void keepAsRejected() noexcept override;
    void close() noexcept override { m_open.reset(); }
    std::optional<KeyAccess> openAccess() const noexcept override { return m_open; }
    /// @brief ReadOnly after a refused open with full access, NotStored after a failed write.
    KeyFailure lastFailure() const override { return m_failure; }
    bool transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step) override;

private:
    struct Node {
        Values values;
        std::map<std::string, std::shared_ptr<Node>, std::less<>> children;
        std::weak_ptr<Node> parent;
        bool exists = false;
    };

    /// What the key and its subkeys did, for the tests that count stores.
    struct Journal {
        int depth = 0; ///< transactions running
        int transactions = 0;
        std::vector<std::string> writesOutside;
    };

    MemorySettingsKey(std::shared_ptr<Node> node, const MemorySettingsKey& parent);

    std::shared_ptr<Node> m_node;
    std::shared_ptr<Journal> m_journal;
    std::vector<std::string> m_writeLog;
    std::vector<Values> m_rejectedCopies;
    std::optional<std::string> m_failingWrite;
    std::string m_failingReason;
    KeyFailure m_failure;
    std::optional<KeyAccess> m_open;
    bool m_readOnly = false;
};

} // namespace zelvano

#endif
