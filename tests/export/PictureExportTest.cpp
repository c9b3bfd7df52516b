/*
 * Tests what savePicture writes and what it leaves when it fails. SamplePictureTest provides the
 * drawn bitmap m_bitmap, the JPEG holder m_jpeg, the temporary folder m_dir and path(). The
 * content tests compare the saved BMP with the bitmap's image pixel by pixel, and the saved JPEG
 * with the bytes m_jpeg holds, with its own decode, and with cjpeg's output. The failure tests are
 * parameterised: each FailureCase stages a Scene, then the test compares the thrown message and
 * checks that the folder listing, any old file and the kind of the target path are unchanged. Each
 * Scene's undo actions run newest first from a scope guard, so the file-size limit, signal
 * handler, file-system user and permissions are restored even when the case skips or an assertion
 * returns early.
 */
#include "export/PictureExport.h"

#include "export/ExportBitmap.h"
#include "export/ExportJpeg.h"

#include "ErrorMessage.h"
#include "PictureChecks.h"
#include "SamplePictureTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace zelvano {
namespace {

using test::PictureHeight;
using test::PictureWidth;

class PictureExportTest : public test::SamplePictureTest {
protected:
    // Reads the whole file of that name in the fixture's folder as raw bytes.
    test::Bytes bytesOf(const QString& name) const { return test::readBytes(path(name).toStdString()); }
};

TEST_F(PictureExportTest, BmpReplacesExistingFileWithThePicture)
{
    {
        // Different content is written first, so the header and pixel checks fail if any of the
        // old bytes survive the save.
        QFile old(path("chart.bmp"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older picture");
    }
    savePicture(m_bitmap, m_jpeg, PictureFormat::Bmp, path("chart.bmp"));

    const test::Bytes file = bytesOf("chart.bmp");
    test::expectBmpHeader(file, PictureWidth, PictureHeight);
    const QImage& image = m_bitmap.image();
    for (int y = 0; y < PictureHeight; ++y) {
        // The whole 32-bit word is compared, so the byte the BMP leaves unused must match the
        // image's top byte as well as the colour.
        const auto* want = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < PictureWidth; ++x) {
            const std::uint32_t got = test::bmpPixel(file, PictureWidth, PictureHeight, x, y);
            // FAIL() returns from the test, so only the first differing pixel is reported rather
            // than one failure per pixel.
            if (got != want[x])
                FAIL() << "pixel " << x << "," << y << " is " << std::hex << got << ", not " << want[x];
        }
    }
}

TEST_F(PictureExportTest, JpegDecodesToThePictureAndKeepsColours)
{
    savePicture(m_bitmap, m_jpeg, PictureFormat::Jpeg, path("chart.jpg"));

    const test::Bytes file = bytesOf("chart.jpg");
    // The file must be exactly the stream m_jpeg holds: saving writes those bytes rather than
    // encoding again.
    ASSERT_EQ(file, test::Bytes(m_jpeg.bytes().begin(), m_jpeg.bytes().end()));
    const test::DecodedJpeg jpeg = test::decodeJpeg(file);
    ASSERT_EQ(jpeg.width, PictureWidth);
    ASSERT_EQ(jpeg.height, PictureHeight);

    // Over the whole chart, and over the pixels of each curve colour, the decoded colour
    // stays close; thin coloured lines lose some saturation to the halved chroma resolution.
    struct Mean {
        // Per-channel sums and a count; divided later to give a mean per channel.
        double sum[3] = {0, 0, 0};
        long long n = 0;
    };
    // error sums the absolute differences over every pixel; blue, red and green sum the decoded
    // channels of only those pixels whose bitmap colour is exactly that curve colour.
    Mean error, blue, red, green;
    const QImage& image = m_bitmap.image();
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x) {
            const QRgb want = image.pixel(x, y);
            const std::uint32_t got = jpeg.pixel(x, y);
            // The decoded pixel is unpacked as red in bits 16 to 23, green in 8 to 15 and blue in
            // 0 to 7.
            const int channels[3] = {int(got >> 16 & 0xff), int(got >> 8 & 0xff), int(got & 0xff)};
            const int wanted[3] = {qRed(want), qGreen(want), qBlue(want)};
            for (int c = 0; c < 3; ++c)
                error.sum[c] += std::abs(channels[c] - wanted[c]);
            ++error.n;
            // The top byte is masked off, so only exact RGB matches pick a curve; smoothed edge
            // pixels of other shades fall to nullptr and count only in error.
            Mean* colour = (want & 0xffffff) == 0x0000ff   ? &blue
                           : (want & 0xffffff) == 0xff0000 ? &red
                           : (want & 0xffffff) == 0x008000 ? &green
                                                           : nullptr;
            if (colour) {
                for (int c = 0; c < 3; ++c)
                    colour->sum[c] += channels[c];
                ++colour->n;
            }
        }
    for (int c = 0; c < 3; ++c)
        EXPECT_LT(error.sum[c] / error.n, 3.0) << "mean error of channel " << c;
    // Each curve colour must occur in the bitmap, or the means below would divide by zero.
    ASSERT_GT(blue.n, 0);
    ASSERT_GT(red.n, 0);
    ASSERT_GT(green.n, 0);
    const auto mean = [](const Mean& m, int c) { return m.sum[c] / m.n; };
    // The dominant channel must lead the other two by 100 for blue and red; green leads by only
    // 40, since its curve colour has green 128, so even a perfect decode of 0,128,0 gives a margin
    // of 128, not 255.
    EXPECT_GT(mean(blue, 2), mean(blue, 0) + 100) << "blue stays blue";
    EXPECT_GT(mean(blue, 2), mean(blue, 1) + 100);
    EXPECT_GT(mean(red, 0), mean(red, 1) + 100) << "red stays red";
    EXPECT_GT(mean(red, 0), mean(red, 2) + 100);
    EXPECT_GT(mean(green, 1), mean(green, 0) + 40) << "green stays green";
    EXPECT_GT(mean(green, 1), mean(green, 2) + 40);
}

TEST_F(PictureExportTest, JpegEqualsCjpegOfTheSamePixels)
{
#ifndef ZELVANO_CJPEG
    // Skipped at build time when no cjpeg path was configured.
    GTEST_SKIP() << "cjpeg (libjpeg-turbo-progs) was not found when the tests were configured";
#else
    savePicture(m_bitmap, m_jpeg, PictureFormat::Jpeg, path("chart.jpg"));

    // The same 24-bit pixels as a binary PPM, cjpeg's own input format.
    const QImage& rgb = m_jpeg.picture();
    QFile ppm(path("chart.ppm"));
    ASSERT_TRUE(ppm.open(QIODevice::WriteOnly));
    // Binary PPM header: P6, width and height, maximum sample 255; each row is then written as
    // width × 3 bytes, skipping any scan-line padding.
    ppm.write(QStringLiteral("P6\n%1 %2\n255\n").arg(rgb.width()).arg(rgb.height()).toLatin1());
    for (int y = 0; y < rgb.height(); ++y)
        ppm.write(reinterpret_cast<const char*>(rgb.constScanLine(y)), qint64{rgb.width()} * 3);
    ppm.close();

    QProcess cjpeg;
    // For the two streams to be byte-equal, the export's encoder must match these settings:
    // quality 90, floating-point DCT, baseline.
    cjpeg.start(QStringLiteral(ZELVANO_CJPEG),
                {"-quality", "90", "-dct", "float", "-baseline", "-outfile", path("cjpeg.jpg"), path("chart.ppm")});
    ASSERT_TRUE(cjpeg.waitForFinished(60000));
    ASSERT_EQ(cjpeg.exitCode(), 0) << cjpeg.readAllStandardError().toStdString();

    // Compared with == inside EXPECT_TRUE so that a failure prints a short note instead of two
    // whole byte vectors.
    EXPECT_TRUE(bytesOf("chart.jpg") == bytesOf("cjpeg.jpg")) << "the streams differ";
#endif
}

TEST_F(PictureExportTest, ExportJpegKeepsEarlierPictureAfterLaterBmp)
{
    savePicture(m_bitmap, m_jpeg, PictureFormat::Jpeg, path("first.jpg"));
    // copy() takes a deep copy, so a later change to m_jpeg's picture cannot change this
    // reference.
    const QImage jpegPicture = m_jpeg.picture().copy();
    const test::Bytes jpegBytes(m_jpeg.bytes().begin(), m_jpeg.bytes().end());

    // Redrawing with other inputs changes the bitmap; the BMP save that follows must leave
    // m_jpeg's picture and bytes as the JPEG save left them.
    m_bitmap.drawChart(test::sampleInputs(10));
    savePicture(m_bitmap, m_jpeg, PictureFormat::Bmp, path("second.bmp"));

    // Both sides compared in RGB888; if the redraw had not changed the chart, the two checks below
    // would prove nothing.
    ASSERT_NE(m_bitmap.image().convertToFormat(QImage::Format_RGB888), jpegPicture) << "the chart did change";
    EXPECT_EQ(m_jpeg.picture(), jpegPicture);
    EXPECT_TRUE(test::Bytes(m_jpeg.bytes().begin(), m_jpeg.bytes().end()) == jpegBytes);
}

// A saved picture takes the place of the file it replaces and nothing else about it changes:
// its permissions stay, and a symbolic link to it stays a link. A new file gets the usual
// permissions, those the umask leaves.
TEST_F(PictureExportTest, ReplacementKeepsPermissionsAndLinks)
{
    // Native file-name bytes for the POSIX chmod and stat calls.
    const QByteArray target = QFile::encodeName(path("chart.bmp"));
    {
        QFile old(path("chart.bmp"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older picture");
    }
    ASSERT_EQ(::chmod(target.constData(), 0640), 0);
    // The link holds the relative name chart.bmp, which resolves from the link's folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("chart.bmp"), path("link.bmp"))); // relative to the link's folder

    // Saved through the link: the picture must land in chart.bmp, the link must stay a link and
    // chart.bmp must keep mode 0640.
    savePicture(m_bitmap, m_jpeg, PictureFormat::Bmp, path("link.bmp"));

    EXPECT_TRUE(QFileInfo(path("link.bmp")).isSymLink());
    test::expectBmpHeader(bytesOf("chart.bmp"), PictureWidth, PictureHeight);
    struct stat replaced {};
    ASSERT_EQ(::stat(target.constData(), &replaced), 0);
    EXPECT_EQ(replaced.st_mode & 07777, 0640u);

    // The umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    savePicture(m_bitmap, m_jpeg, PictureFormat::Png, path("new.png"));
    struct stat created {};
    ASSERT_EQ(::stat(QFile::encodeName(path("new.png")).constData(), &created), 0);
    // A new file gets 0666 less the umask; with a umask of 022 that is 0644.
    EXPECT_EQ(created.st_mode & 07777, 0666u & ~mask);
    // Exactly these three entries, hidden ones included, so no temporary file of either save
    // remains.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"chart.bmp", "link.bmp", "new.png"}));
}

// ---- failures: the message, and nothing lost or left behind --------------------------------

/// Where a failing save is aimed, and what must survive it.
struct Scene {
    // The file the save is aimed at.
    QString path;
    std::optional<QByteArray> oldContents; ///< an existing file that must stay as it was
    std::optional<QSize> pictureSize;      ///< save a blank bitmap of this size instead of the chart
    std::string skip;                      ///< why this machine cannot stage the case
    // Actions that restore what staging changed; the test runs them newest first.
    std::vector<std::function<void()>> undo;
};

// Aims the scene at path and writes the old contents there; a failed write makes the case skip
// rather than fail.
void writeOld(Scene& s, const QString& path)
{
    s.path = path;
    s.oldContents = QByteArray("the user's older picture");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(*s.oldContents) != s.oldContents->size())
        s.skip = "cannot write " + path.toStdString();
}

/// A read-only file. Root writes through permission bits, so for root the file is made immutable.
void makeReadOnly(Scene& s)
{
    // Read permission only, for owner, group and others.
    QFile::setPermissions(s.path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (geteuid() != 0)
        return;
    const QByteArray native = QFile::encodeName(s.path);
    // Opens the file read-only, reads its flags, sets or clears FS_IMMUTABLE_FL and writes them
    // back; returns false if the open or either ioctl fails, and closes the descriptor whenever it
    // was opened.
    const auto setImmutable = [native](bool on) {
        const int fd = ::open(native.constData(), O_RDONLY);
        int flags = 0;
        bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return done;
    };
    if (!setImmutable(true)) {
        s.skip = "running as root, and this file system cannot mark a file immutable";
        return;
    }
    // Clearing the flag again lets the temporary folder and its file be removed afterwards.
    s.undo.push_back([setImmutable] { setImmutable(false); });
}

/// A disk that fills up after 64 KB: files of this process may grow no larger.
void limitFileSize(Scene& s)
{
    // The old limits are kept for undo; only the soft limit is lowered, to 65536 bytes.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = 64 * 1024;
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN); // get EFBIG instead of being killed
    setrlimit(RLIMIT_FSIZE, &limit);
    // Old limit and old handler are captured by value and put back after the test.
    s.undo.push_back([old, oldHandler] {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
    });
}

/**
 * A folder of the user's that takes no new files: its write permission is taken away. Root
 * passes every permission check, so root acts here as an ordinary user, the owner of the
 * folder and of what is in it, on this thread alone (the file-system user ID; the process
 * keeps its own).
 */
void forbidNewFiles(Scene& s, const QDir& d)
{
    const QByteArray folder = QFile::encodeName(d.path());
    if (geteuid() == 0) {
        constexpr uid_t user = 65534; // "nobody"
        // Every file in the folder goes to the same user, so the old file belongs to the user the
        // save then runs as.
        for (const QString& entry : d.entryList(QDir::Files))
            if (chown(QFile::encodeName(d.filePath(entry)).constData(), user, user) != 0)
                s.skip = "cannot hand " + entry.toStdString() + " to an ordinary user";
        if (chown(folder.constData(), user, user) != 0)
            s.skip = "cannot hand the folder to an ordinary user";
        setfsgid(user);
        setfsuid(user);
        s.undo.push_back([] {
            setfsuid(0);
            setfsgid(0);
        });
        // That user must reach the folder through the temporary folder's parents.
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            s.skip = "an ordinary user cannot reach " + d.path().toStdString() + " (see TMPDIR)";
        else
            ::close(fd);
    }
    // Mode 0555 keeps read and search but takes away write, so no entry can be created, renamed or
    // removed in the folder; undo gives back 0755.
    chmod(folder.constData(), 0555);
    s.undo.push_back([folder] { chmod(folder.constData(), 0755); });
}

struct FailureCase {
    const char* name;
    PictureFormat format;
    std::function<void(Scene&, const QDir&)> stage;
    // The thrown text expected; %s stands for the scene's path.
    std::string message; ///< with %s for the file name
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class PictureExportFailureTest : public PictureExportTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PictureExportFailureTest, ReportsAndKeepsWhatWasThere)
{
    const FailureCase& c = GetParam();
    const QDir dir(m_dir.path());
    Scene scene;
    // The guard is made straight after staging, so an early GTEST_SKIP still runs the undo
    // actions.
    c.stage(scene, dir);
    const auto undo = qScopeGuard([&scene] {
        for (auto it = scene.undo.rbegin(); it != scene.undo.rend(); ++it)
            (*it)();
    });
    if (!scene.skip.empty())
        GTEST_SKIP() << scene.skip;
    // A path that exists but is neither a file nor a folder, such as /dev/full; afterwards it must
    // not have become a regular file.
    const bool special =
        QFileInfo(scene.path).exists() && !QFileInfo(scene.path).isFile() && !QFileInfo(scene.path).isDir();
    const bool wasDir = QFileInfo(scene.path).isDir();
    // Hidden entries count too, so a hidden temporary file left by the save would show.
    const QStringList entriesBefore = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    // An undrawn bitmap of the scene's size, used instead of the chart when pictureSize is set.
    ExportBitmap blank;
    if (scene.pictureSize)
        blank.resize(scene.pictureSize->width(), scene.pictureSize->height());
    const std::string message =
        test::errorMessage([&] { savePicture(scene.pictureSize ? blank : m_bitmap, m_jpeg, c.format, scene.path); });

    std::string expected = c.message;
    // Only the first %s is replaced.
    if (const auto at = expected.find("%s"); at != std::string::npos)
        expected.replace(at, 2, scene.path.toStdString());
    EXPECT_EQ(message, expected);

    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entriesBefore)
        << "no partial or temporary file left behind";
    if (scene.oldContents) {
        QFile f(scene.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), *scene.oldContents) << "the existing file is untouched";
    }
    if (special) {
        EXPECT_FALSE(QFileInfo(scene.path).isFile()) << "the device is still a device";
    }
    // A folder in the target's place stays a folder, and a file does not become one.
    EXPECT_EQ(QFileInfo(scene.path).isDir(), wasDir);
}

// Expected when the target cannot be opened for writing.
const std::string CannotCreate = "Cannot create file %s";
// Expected when writing fails after the file was opened.
const std::string StreamWriteError = "Stream write error";
// Expected when either side of the picture is zero.
const std::string EmptyChart = "The chart has no area to save";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Failures, PictureExportFailureTest, ::testing::Values(
    FailureCase{"MissingFolder", PictureFormat::Bmp,
        [](Scene& s, const QDir& d) { s.path = d.filePath("missing/chart.bmp"); }, CannotCreate},
    FailureCase{"FolderOfThatName", PictureFormat::Jpeg,
        [](Scene& s, const QDir& d) { s.path = d.filePath("chart.jpg"); d.mkdir("chart.jpg"); }, CannotCreate},
    FailureCase{"NewFileInFolderTakingNoNewFiles", PictureFormat::Bmp,
        [](Scene& s, const QDir& d) { s.path = d.filePath("chart.bmp"); forbidNewFiles(s, d); }, CannotCreate},
    FailureCase{"ReadOnlyFile", PictureFormat::Bmp,
        [](Scene& s, const QDir& d) { writeOld(s, d.filePath("chart.bmp")); makeReadOnly(s); }, CannotCreate},
    FailureCase{"DiskFullBmp", PictureFormat::Bmp,
        [](Scene& s, const QDir& d) { writeOld(s, d.filePath("chart.bmp")); limitFileSize(s); }, StreamWriteError},
    FailureCase{"DiskFullJpeg", PictureFormat::Jpeg,
        [](Scene& s, const QDir& d) { writeOld(s, d.filePath("chart.jpg")); limitFileSize(s); }, StreamWriteError},
    FailureCase{"DeviceFull", PictureFormat::Bmp,
        [](Scene& s, const QDir&) {
            // Opening /dev/full succeeds and every write fails with ENOSPC; it lies outside the
            // temporary folder, so only the test's folder listing is compared.
            s.path = "/dev/full";
            if (!QFileInfo(s.path).exists() || access("/dev/full", W_OK) != 0)
                s.skip = "/dev/full is missing or not writable here";
        }, StreamWriteError},
    FailureCase{"MissingFolderSvg", PictureFormat::Svg,
        [](Scene& s, const QDir& d) { s.path = d.filePath("missing/chart.svg"); }, CannotCreate},
    FailureCase{"FolderOfThatNamePdf", PictureFormat::Pdf,
        [](Scene& s, const QDir& d) { s.path = d.filePath("chart.pdf"); d.mkdir("chart.pdf"); }, CannotCreate},
    FailureCase{"ReadOnlyFilePng", PictureFormat::Png,
        [](Scene& s, const QDir& d) { writeOld(s, d.filePath("chart.png")); makeReadOnly(s); }, CannotCreate},
    FailureCase{"DiskFullPng", PictureFormat::Png,
        [](Scene& s, const QDir& d) { writeOld(s, d.filePath("chart.png")); limitFileSize(s); }, StreamWriteError},
    FailureCase{"DiskFullSvg", PictureFormat::Svg,
        [](Scene& s, const QDir& d) { writeOld(s, d.filePath("chart.svg")); limitFileSize(s); }, StreamWriteError},
    FailureCase{"DeviceFullPdf", PictureFormat::Pdf,
        [](Scene& s, const QDir&) {
            s.path = "/dev/full";
            if (!QFileInfo(s.path).exists() || access("/dev/full", W_OK) != 0)
                s.skip = "/dev/full is missing or not writable here";
        }, StreamWriteError},
    FailureCase{"EncoderFails", PictureFormat::Jpeg,
        [](Scene& s, const QDir& d) {
            writeOld(s, d.filePath("chart.jpg"));
            // One pixel wider than libjpeg allows, so libjpeg fails with JERR_IMAGE_TOO_BIG and
            // the message carries that number.
            s.pictureSize = QSize(int{JPEG_MAX_DIMENSION} + 1, 1);
        },
        "JPEG error #" + std::to_string(JERR_IMAGE_TOO_BIG)},
    // A chart box shrunk to nothing: no 0 × 0 picture, no encoder message.
    FailureCase{"EmptyChartBmp", PictureFormat::Bmp,
        [](Scene& s, const QDir& d) { writeOld(s, d.filePath("chart.bmp")); s.pictureSize = QSize(0, 0); },
        EmptyChart},
    FailureCase{"EmptyChartJpeg", PictureFormat::Jpeg,
        [](Scene& s, const QDir& d) { writeOld(s, d.filePath("chart.jpg")); s.pictureSize = QSize(2524, 0); },
        EmptyChart},
    FailureCase{"EmptyChartNewFile", PictureFormat::Bmp,
        [](Scene& s, const QDir& d) { s.path = d.filePath("chart.bmp"); s.pictureSize = QSize(0, 1208); },
        EmptyChart}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A folder that takes no new files takes no picture: writing the old file in place would lose
// it to a failure halfway (a full disk), so the save is refused and the old file stays whole.
TEST_F(PictureExportTest, RefusesWhereTheFolderTakesNoNewFilesAndKeepsTheOldFile)
{
    // Each format is staged and checked in turn; SCOPED_TRACE tags any failure with the file name.
    for (const auto& [name, format] :
         {std::pair{"chart.bmp", PictureFormat::Bmp}, std::pair{"chart.jpg", PictureFormat::Jpeg}}) {
        SCOPED_TRACE(name);
        const QDir dir(m_dir.path());
        Scene scene;
        // The old file is written before forbidNewFiles, which takes away the folder's write
        // permission and, under root, changes its owner.
        writeOld(scene, path(name));
        // The old bytes are read before staging, while the folder is still writable.
        const test::Bytes old = bytesOf(name);
        forbidNewFiles(scene, dir);
        // The guard ends with each pass of the loop, so the folder is writable again before the
        // next format writes its old file.
        const auto undo = qScopeGuard([&scene] {
            for (auto it = scene.undo.rbegin(); it != scene.undo.rend(); ++it)
                (*it)();
        });
        // GTEST_SKIP returns from the whole test, so the second format is skipped too.
        if (!scene.skip.empty())
            GTEST_SKIP() << scene.skip;
        const QStringList entriesBefore = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        EXPECT_EQ(test::errorMessage([&] { savePicture(m_bitmap, m_jpeg, format, scene.path); }),
                  "Cannot create file " + scene.path.toStdString());

        // No new entry and no entry lost, and the old file keeps its bytes.
        EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entriesBefore);
        EXPECT_EQ(bytesOf(name), old);
    }
}

} // namespace
} // namespace zelvano
