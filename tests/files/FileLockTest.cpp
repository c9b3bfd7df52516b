/*
 * Checks FileLock against a holder in another process and one in the same process: while the lock
 * is held, a wait of zero or of a short bound ends in a timed-out FileError naming the lock file,
 * and once the holder lets go the lock is had at once.
 */
#include "files/FileLock.h"

#include "files/FileError.h"
#include "tests/files/TemporaryFolder.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <optional>

namespace zelvano::test {
namespace {

namespace fs = std::filesystem;

// A wait of zero, so a held lock throws instead of blocking the test.
constexpr std::chrono::milliseconds NoWait{0};

// Expects a no-wait lock to fail with ETIMEDOUT, the message "<path>: timed out waiting for the
// lock" and no read-only flag; getting the lock is itself a failure.
void expectTimedOut(const fs::path& lockFile)
{
    try {
        const FileLock lock(lockFile, NoWait);
        ADD_FAILURE() << "the lock was had";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), (lockFile.string() + ": timed out waiting for the lock").c_str());
        EXPECT_EQ(error.code(), std::errc::timed_out);
        EXPECT_FALSE(error.isReadOnly());
    }
}

TEST(FileLock, HeldByAnotherProcessTheWaitEndsInFailureAndSucceedsOnceItIsLetGo)
{
    const TemporaryFolder folder;
    const fs::path lockFile = folder.path() / "settings.reg.lock";
    // Alive in the child until the parent lets it go: the parent's copy stays empty.
    std::optional<FileLock> held;
    ChildProcess holder([&] {
        // Runs in the child, so the lock is held there for as long as the child lives.
        held.emplace(lockFile);
        return true;
    });
    ASSERT_TRUE(holder.ready());
    expectTimedOut(lockFile);
    // A wait of some length fails the same way: the bound holds, not only the first try.
    EXPECT_THROW((FileLock{lockFile, std::chrono::milliseconds(30)}), FileError);

    ASSERT_TRUE(holder.release());
    const FileLock lock(lockFile, NoWait);
    // The lock file is left with owner read and write bits only.
    EXPECT_EQ(std::filesystem::status(lockFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(FileLock, TwoHoldersInOneProcessTakeTurnsAndAFileThatCannotBeMadeIsNamed)
{
    const TemporaryFolder folder;
    const fs::path lockFile = folder.path() / "reminders.lock";
    {
        const FileLock first(lockFile);
        // A second FileLock on the same path, even in this process, times out while the first
        // lives.
        expectTimedOut(lockFile);
    }
    EXPECT_NO_THROW((FileLock{lockFile, NoWait}));

    const fs::path inMissingFolder = folder.path() / "missing" / "settings.reg.lock";
    try {
        const FileLock lock(inMissingFolder);
        ADD_FAILURE() << "the lock was had";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), (inMissingFolder.string() + ": No such file or directory").c_str());
    }
}

} // namespace
} // namespace zelvano::test
