#include "files/FileWriter.h"

#include "files/FileError.h"
#include "tests/files/TemporaryFolder.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <optional>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace zelvano::test {
namespace {

namespace fs = std::filesystem;

constexpr auto OwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

int modeOf(const fs::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}

class FileWriterTest : public ::testing::Test {
protected:
    fs::path target() const { return m_folder.path() / "settings.reg"; }

    TemporaryFolder m_folder;
};

TEST_F(FileWriterTest, ChunksReplaceTheTargetOnlyAtCommitWithTheModeGiven)
{
    // The mode as given, less the umask, as any new file gets it.
    const mode_t savedMask = ::umask(022);
    struct Case {
        fs::perms mode;
        int expected;
    };
    for (const Case c : {Case{OwnerOnly, 0600}, Case{fs::perms(0664), 0644}}) {
        putFile(target(), "old");
        // Odd sizes across the writes; more than one write(2) can take at once on a pipe-sized buffer.
        const std::string first(70001, 'a');
        const std::string second("b\0c", 3);
        const std::string third(3 << 20, 'd');
        FileWriter writer(target(), c.mode);
        writer.write(first);
        writer.write(second);
        writer.write(third);
        // A reader meets the old file until the commit.
        EXPECT_EQ(contentsOf(target()), "old");
        writer.commit();
        // Compared whole, reported short: a mismatch would print megabytes.
        EXPECT_TRUE(contentsOf(target()) == first + second + third);
        EXPECT_EQ(modeOf(target()), c.expected);
        EXPECT_EQ(namesIn(m_folder.path()), std::set<std::string>{"settings.reg"});
    }
    ::umask(savedMask);
}

TEST_F(FileWriterTest, AbortAndTheDestructorLeaveTheTargetAsItWasAndNothingElse)
{
    putFile(target(), "old");
    {
        FileWriter writer(target(), OwnerOnly);
        writer.write("new");
        writer.abort();
        // Once aborted the writer is done: its destructor removes nothing more.
    }
    {
        FileWriter writer(target(), OwnerOnly);
        writer.write("new");
    }
    EXPECT_EQ(contentsOf(target()), "old");
    EXPECT_EQ(namesIn(m_folder.path()), std::set<std::string>{"settings.reg"});

    // A target that does not exist yet stays missing.
    const fs::path fresh = m_folder.path() / "fresh";
    {
        FileWriter writer(fresh, OwnerOnly);
        writer.write("new");
    }
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(namesIn(m_folder.path()), std::set<std::string>{"settings.reg"});
}

TEST_F(FileWriterTest, FailureNamesTheFileAndTheSystemsReason)
{
    const fs::path inMissingFolder = m_folder.path() / "missing" / "settings.reg";
    try {
        replaceFile(inMissingFolder, "new", OwnerOnly);
        ADD_FAILURE() << "no failure";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), (inMissingFolder.string() + ": No such file or directory").c_str());
        EXPECT_EQ(error.path(), inMissingFolder);
        EXPECT_EQ(error.reason(), "No such file or directory");
        EXPECT_FALSE(error.isReadOnly());
    }
    // The rename fails on a folder in the target's place; the temporary file goes.
    fs::create_directory(target());
    EXPECT_THROW(replaceFile(target(), "new", OwnerOnly), FileError);
    EXPECT_EQ(namesIn(m_folder.path()), std::set<std::string>{"settings.reg"});
    EXPECT_TRUE(fs::is_directory(target()));
}

/**
 * A folder whose file system holds only a few kilobytes: a tmpfs mounted in a mount namespace
 * of the test's own (so that nothing shows outside it, nor outlives the test program). Where
 * mounting is refused (no root), a file size limit stands in for the full disk: writes past it
 * are cut short and then fail with EFBIG, as a full disk cuts them short and fails with ENOSPC.
 */
class SmallDisk {
public:
    static constexpr std::size_t Room = 16 * 1024;

    explicit SmallDisk(const fs::path& folder) : m_folder(folder)
    {
        m_mounted = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                    && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k,mode=0700") == 0;
        if (m_mounted)
            return;
        ::getrlimit(RLIMIT_FSIZE, &m_savedLimit);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
        else
            std::signal(SIGXFSZ, m_savedHandler);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    /// Fills what a file may take from now on, when no tmpfs could be had.
    void limitFiles() const
    {
        if (m_mounted)
            return;
        rlimit limit = m_savedLimit;
        limit.rlim_cur = Room;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    void liftLimit() const
    {
        if (!m_mounted)
            ::setrlimit(RLIMIT_FSIZE, &m_savedLimit);
    }
    /// What a write past the room fails with.
    std::errc fullError() const { return m_mounted ? std::errc::no_space_on_device : std::errc::file_too_large; }

private:
    fs::path m_folder;
    bool m_mounted = false;
    rlimit m_savedLimit{};
    void (*m_savedHandler)(int) = SIG_DFL;
};

TEST_F(FileWriterTest, FullDiskFailsTheWriteAndLeavesTheOldTargetWholeAndNoTemporaryFile)
{
    const SmallDisk disk(m_folder.path());
    const std::string old(1000, 'o');
    putFile(target(), old);
    disk.limitFiles();
    struct Case {
        std::size_t size;
        std::size_t chunk;
    };
    // Chunks that do not end at the room's edge: the write that meets it is cut short first,
    // and what is left of it must still be written (and fail), also when no chunk follows.
    for (const Case c : {Case{SmallDisk::Room + 1, 999}, Case{4 * SmallDisk::Room, 4 * SmallDisk::Room}}) {
        SCOPED_TRACE(c.chunk);
        try {
            FileWriter writer(target(), OwnerOnly);
            const std::string chunk(c.chunk, 'n');
            for (std::size_t written = 0; written < c.size; written += chunk.size())
                writer.write(chunk);
            writer.commit();
            ADD_FAILURE() << "no failure";
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), disk.fullError());
            EXPECT_EQ(error.path(), target());
            EXPECT_EQ(std::string(error.what()), target().string() + ": " + error.code().message());
        }
        EXPECT_EQ(contentsOf(target()), old);
        EXPECT_EQ(namesIn(m_folder.path()), std::set<std::string>{"settings.reg"});
    }
    // What fits is written whole.
    replaceFile(target(), std::string(4000, 'f'), OwnerOnly);
    disk.liftLimit();
    EXPECT_EQ(contentsOf(target()), std::string(4000, 'f'));
}

TEST_F(FileWriterTest, WriterKilledMidwayLeavesTheOldTargetWhole)
{
    putFile(target(), "old");
    // Alive in the child when it is killed: the parent's copy stays empty.
    std::optional<FileWriter> file;
    ChildProcess writer([&] {
        file.emplace(target(), OwnerOnly);
        file->write(std::string(100000, 'n'));
        return true;
    });
    ASSERT_TRUE(writer.ready());
    writer.kill();
    EXPECT_EQ(contentsOf(target()), "old");
}

} // namespace
} // namespace zelvano::test
