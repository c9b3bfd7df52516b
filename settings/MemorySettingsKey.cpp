/*
 * Keeps settings keys as a tree of shared nodes in memory: each object points at one node, so
 * objects for the same subkey see the same values and children. A Journal shared by a root and
 * every key made from it counts full-access transactions and the writes made outside them. The
 * open state, write log, rejected copies and last failure belong to each object alone.
 */
#include "settings/MemorySettingsKey.h"

#include "settings/StringValue.h"

#include <algorithm>

namespace zelvano {

MemorySettingsKey::MemorySettingsKey() : m_node(std::make_shared<Node>()), m_journal(std::make_shared<Journal>()) {}

// The faults are copied when subkey() runs, so a later failWritesOf or setReadOnly on the parent
// does not reach this object.
MemorySettingsKey::MemorySettingsKey(std::shared_ptr<Node> node, const MemorySettingsKey& parent)
    : m_node(std::move(node)),
      m_journal(parent.m_journal),
      m_failingWrite(parent.m_failingWrite),
      m_failingReason(parent.m_failingReason),
      m_readOnly(parent.m_readOnly)
{
}

void MemorySettingsKey::put(const std::string& name, ValueType type, std::vector<std::uint8_t> data)
{
    m_node->exists = true;
    m_node->values[name] = Value{type, std::move(data)};
}

bool MemorySettingsKey::open(KeyAccess access)
{
    // A read-only key refuses full access before existence is looked at, so this holds even when
    // the node is missing.
    if (access == KeyAccess::Full && m_readOnly) {
        m_failure = {KeyFailure::Kind::ReadOnly, {}};
        return false;
    }
    // Only full access creates a missing key; reading one fails without noting a failure.
    if (access == KeyAccess::Read && !m_node->exists)
        return false;
    // Creating a key creates the keys above it, as in the registry.
    for (auto node = m_node; node; node = node->parent.lock())
        node->exists = true;
    m_open = access;
    return true;
}

std::optional<ValueInfo> MemorySettingsKey::read(std::string_view name, std::span<std::uint8_t> buffer)
{
    const auto it = m_node->values.find(name);
    // A value longer than the buffer reads as nullopt, just like a missing one, so a caller grows
    // its buffer and tries again.
    if (!m_open || it == m_node->values.end() || it->second.data.size() > buffer.size())
        return std::nullopt;
    std::ranges::copy(it->second.data, buffer.begin());
    return ValueInfo{it->second.type, it->second.data.size()};
}

bool MemorySettingsKey::write(std::string_view name, ValueType type, std::span<const std::uint8_t> data)
{
    if (m_open != KeyAccess::Full)
        return false;
    if (name == m_failingWrite) {
        m_failure = {KeyFailure::Kind::NotStored, m_failingReason};
        return false;
    }
    m_node->values[std::string(name)] = Value{type, {data.begin(), data.end()}};
    m_writeLog.emplace_back(name);
    // Depth zero means no transaction is running on any key that shares this journal.
    if (m_journal->depth == 0)
        m_journal->writesOutside.emplace_back(name);
    return true;
}

bool MemorySettingsKey::transaction(KeyAccess access, const std::function<bool(SettingsKey&)>& step)
{
    if (access == KeyAccess::Full && m_journal->depth == 0)
        ++m_journal->transactions;
    // The guard lowers the depth again even when the step throws.
    struct Running {
        int& depth;
        explicit Running(int& d) : depth(++d) {}
        ~Running() { --depth; }
    } const running(m_journal->depth);
    return SettingsKey::transaction(access, step);
}

void MemorySettingsKey::keepAsRejected() noexcept
{
    if (m_open)
        m_rejectedCopies.push_back(m_node->values);
}

std::optional<std::string> MemorySettingsKey::readString(std::string_view name)
{
    const auto it = m_node->values.find(name);
    if (!m_open || it == m_node->values.end())
        return std::nullopt;
    return stringValueText(it->second.type, it->second.data);
}

bool MemorySettingsKey::writeString(std::string_view name, std::string_view text)
{
    return write(name, ValueType::String, stringValueBytes(text));
}

std::unique_ptr<SettingsKey> MemorySettingsKey::subkey(std::string_view name)
{
    // operator[] adds an empty entry, filled here with a node that does not exist yet, so
    // subkeys() lists it only after open or put.
    auto& child = m_node->children[std::string(name)];
    if (!child) {
        child = std::make_shared<Node>();
        child->parent = m_node;
    }
    return std::unique_ptr<SettingsKey>(new MemorySettingsKey(child, *this));
}

std::vector<std::string> MemorySettingsKey::subkeys()
{
    std::vector<std::string> names;
    if (!m_open)
        return names;
    for (const auto& [name, child] : m_node->children) {
        if (child->exists)
            names.push_back(name);
    }
    return names;
}

bool MemorySettingsKey::removeSubkey(std::string_view name)
{
    if (m_open != KeyAccess::Full)
        return false;
    // Removing a subkey that is not there still succeeds; a removed node's subtree stays alive
    // only in objects that still hold it.
    if (const auto it = m_node->children.find(name); it != m_node->children.end())
        m_node->children.erase(it);
    return true;
}

} // namespace zelvano
