/*
 * Test helpers for files: a uniquely named folder under the temporary directory that goes with its
 * contents at the end of its scope, and helpers that read, write and list files.
 */
#ifndef ZELVANO_TESTS_FILES_TEMPORARYFOLDER_H
#define ZELVANO_TESTS_FILES_TEMPORARYFOLDER_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace zelvano::test {

/// A new empty folder, removed with everything in it at the end of the scope.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelvano-files-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in the buffer itself; on failure m_path stays
        // default-constructed.
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as the marker "<unreadable>", so a comparison fails and
    // prints it.
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("<unreadable>");
}

inline void putFile(const std::filesystem::path& file, const std::string& bytes)
{
    // The temporary stream is flushed and closed when the statement ends, before the next line
    // reads the file.
    std::ofstream(file, std::ios::binary) << bytes;
}

/// The names in @p folder: what a user would find there.
inline std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace zelvano::test

#endif
