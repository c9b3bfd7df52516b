#ifndef ZELVANO_TESTS_CLI_BYTENAMES_H
#define ZELVANO_TESTS_CLI_BYTENAMES_H

#include <filesystem>
#include <set>
#include <string>

namespace zelvano::test {

/// The names in @p folder as the file system holds them: QDir leaves out a name that is not
/// UTF-8, and QTemporaryDir cannot remove one (std::filesystem::remove_all can).
inline std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().native());
    return names;
}

} // namespace zelvano::test

#endif
