#include "export/PrinterTarget.h"

#include "chart/ChartCanvas.h"

#include "ErrorMessage.h"
#include "SampleChart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSizeF>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zelvano {
namespace {

const QString PdfDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString PdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString PdfBackendConfig = QStringLiteral("/etc/cups/cups-pdf.conf");

struct CommandResult {
    int exitCode = -1;
    QString output;
};

CommandResult runCommand(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C"); // messages are matched in English
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {-1, program + " did not finish"};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

/**
 * A CUPS scheduler of the test's own: its configuration, spool and socket in a temporary
 * folder, no network port. cups-pdf reads its settings from a fixed path, so the scheduler runs
 * in a private mount namespace where that path shows the test's settings; the machine's own
 * CUPS and its settings stay as they are.
 */
class PrivateCups {
public:
    ~PrivateCups()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }

    /// @return why the scheduler cannot run here, or an empty string once it is ready
    std::string start()
    {
        if (geteuid() != 0)
            return "a private cupsd with the cups-pdf backend needs root";
        for (const QString& needed : {QStringLiteral("/usr/sbin/cupsd"), PdfBackend, PdfBackendConfig, PdfDriver})
            if (!QFile::exists(needed))
                return needed.toStdString() + " is missing (packages cups, printer-driver-cups-pdf)";
        for (const char* tool : {"unshare", "lpadmin", "lpstat", "cupsaccept", "cupsreject", "pdfinfo", "pdftoppm"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                return std::string(tool) + " is missing";
        if (!m_root.isValid())
            return "no temporary folder";

        const QDir root(m_root.path());
        for (const char* sub : {"etc", "spool", "cache", "state", "log", "tmp", "out", "pdfspool", "client", "home"})
            root.mkdir(sub);
        QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        // The filters run as an unprivileged user and write here.
        for (const char* shared : {"tmp", "out"})
            chmod(QFile::encodeName(root.filePath(shared)).constData(), 01777);

        m_socket = root.filePath("cups.sock");
        writeFile("etc/cups-files.conf", QStringLiteral("SystemGroup root\n"
                                                        "ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                                        "StateDir %1/state\nTempDir %1/tmp\n"
                                                        "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                                        "PageLog %1/log/page_log\n")
                                             .arg(root.path()));
        writeFile("etc/cupsd.conf",
                  QStringLiteral("LogLevel warn\nListen %1\nBrowsing No\nWebInterface No\n"
                                 "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                      .arg(m_socket));
        writeFile("cups-pdf.conf",
                  QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\nLog %1/log\nGrp root\n")
                      .arg(root.path()));

        // The client side of this process talks to this scheduler alone.
        setenv("CUPS_SERVER", QFile::encodeName(m_socket).constData(), 1);
        setenv("CUPS_SERVERROOT", QFile::encodeName(root.filePath("client")).constData(), 1);
        setenv("HOME", QFile::encodeName(root.filePath("home")).constData(), 1);
        unsetenv("PRINTER");
        unsetenv("LPDEST");

        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); }); // never outlives the test
        m_cupsd.start("unshare", {"--mount", "--propagation", "private", "/bin/sh", "-c",
                                  "mount --bind \"$1\" \"$2\" && exec /usr/sbin/cupsd -f -c \"$3\" -s \"$4\"", "sh",
                                  root.filePath("cups-pdf.conf"), PdfBackendConfig, root.filePath("etc/cupsd.conf"),
                                  root.filePath("etc/cups-files.conf")});
        if (!m_cupsd.waitForStarted(10000))
            return "unshare could not be started";
        QElapsedTimer waited;
        waited.start();
        while (!runCommand("lpstat", {"-r"}).output.startsWith("scheduler is running")) {
            if (m_cupsd.state() == QProcess::NotRunning || waited.elapsed() > 15000)
                return "cupsd did not start: " + QString::fromLocal8Bit(m_cupsd.readAll()).toStdString() + log();
            QThread::msleep(50);
        }
        return {};
    }

    /// Adds a cups-pdf queue with the driver's @p defaults ("PageSize=Letter", ...) changed;
    /// @return the error text, or an empty string.
    std::string addPdfQueue(const QString& name, const QStringList& defaults = {})
    {
        QStringList arguments{"-p", name, "-E", "-v", "cups-pdf:/", "-P", PdfDriver};
        for (const QString& option : defaults)
            arguments << "-o" << option;
        const CommandResult r = runCommand("lpadmin", arguments);
        return r.exitCode == 0 ? std::string() : r.output.toStdString();
    }
    bool admin(const QStringList& arguments) { return runCommand("lpadmin", arguments).exitCode == 0; }
    /// Makes @p name the default queue until the returned guard restores ZelvanoA.
    auto defaultQueue(const QString& name)
    {
        EXPECT_TRUE(admin({"-d", name}));
        return qScopeGuard([this] { admin({"-d", "ZelvanoA"}); });
    }
    /// Lets the queue @p name take jobs or refuse them, as cupsaccept and cupsreject do.
    bool accept(const QString& name, bool accepting)
    {
        return runCommand(accepting ? "cupsaccept" : "cupsreject", {name}).exitCode == 0;
    }

    /// The completed jobs as "queue-number", once @p count of them are there.
    QStringList waitForCompletedJobs(int count)
    {
        QElapsedTimer waited;
        waited.start();
        QStringList jobs;
        do {
            jobs.clear();
            const QString listing = runCommand("lpstat", {"-W", "completed", "-o"}).output;
            for (const QString& line : listing.split('\n', Qt::SkipEmptyParts))
                jobs << line.section(' ', 0, 0, QString::SectionSkipEmpty);
            // "queue-number": the numbers count up across all queues.
            std::sort(jobs.begin(), jobs.end(), [](const QString& a, const QString& b) {
                return a.section('-', -1).toInt() < b.section('-', -1).toInt();
            });
            if (jobs.size() >= count)
                break;
            QThread::msleep(100);
        } while (waited.elapsed() < 60000);
        return jobs;
    }

    /// The PDF files cups-pdf has written so far, in the order of their jobs.
    QStringList pdfFiles() const
    {
        QDir out(QDir(m_root.path()).filePath("out"));
        QStringList files = out.entryList({"*.pdf"}, QDir::Files);
        // The names hold "job_<number>"; by name alone, job 10 would come before job 9.
        const QRegularExpression number("job_(\\d+)");
        std::sort(files.begin(), files.end(), [&number](const QString& a, const QString& b) {
            return number.match(a).captured(1).toInt() < number.match(b).captured(1).toInt();
        });
        for (QString& name : files)
            name = out.filePath(name);
        return files;
    }

    QString scratch(const QString& name) const { return QDir(m_root.path()).filePath(name); }

    std::string log() const
    {
        QFile f(QDir(m_root.path()).filePath("log/error_log"));
        return f.open(QIODevice::ReadOnly) ? "\n" + f.readAll().right(2000).toStdString() : std::string();
    }

private:
    void writeFile(const QString& relative, const QString& text)
    {
        QFile f(QDir(m_root.path()).filePath(relative));
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toLocal8Bit());
    }

    QTemporaryDir m_root;
    QString m_socket;
    QProcess m_cupsd;
};

/// A page rendered from a PDF: RGB, 3 bytes a pixel.
struct Raster {
    int width = 0;
    int height = 0;
    QByteArray rgb;

    const uchar* at(int x, int y) const
    {
        return reinterpret_cast<const uchar*>(rgb.constData()) + (qsizetype(y) * width + x) * 3;
    }
    /// Anything but paper: hairlines come out light grey at this resolution.
    bool ink(int x, int y) const
    {
        const uchar* p = at(x, y);
        return p[0] < 250 || p[1] < 250 || p[2] < 250;
    }
};

Raster rasterize(const QString& pdf, const QString& prefix)
{
    // Smoothed, so that lines much thinner than a pixel still leave a trace in every pixel.
    runCommand("pdftoppm", {"-r", "100", "-singlefile", pdf, prefix});
    QFile f(prefix + ".ppm");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    // "P6\n<width> <height>\n255\n" then the pixels.
    const QList<QByteArray> head = data.left(64).split('\n');
    if (head.size() < 4 || head[0] != "P6")
        return {};
    Raster r;
    r.width = head[1].split(' ').value(0).toInt();
    r.height = head[1].split(' ').value(1).toInt();
    r.rgb = data.right(qsizetype(r.width) * r.height * 3);
    return r;
}

/// Checks that @p pdf holds one page with the chart printed landscape on it.
void expectLandscapeChartPage(const QString& pdf, const QString& scratch)
{
    const QString info = runCommand("pdfinfo", {pdf}).output;
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();

    const Raster page = rasterize(pdf, scratch);
    ASSERT_GT(page.width, 0) << "pdftoppm gave no picture";

    int blue = 0, red = 0, green = 0;
    int left = page.width, right = -1, top = page.height, bottom = -1;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            // The legend's letters are wide enough to keep their pure colours.
            const uchar* p = page.at(x, y);
            blue += p[2] > 200 && p[0] < 80 && p[1] < 80;
            red += p[0] > 200 && p[1] < 80 && p[2] < 80;
            green += p[1] > 90 && p[1] < 170 && p[0] < 80 && p[2] < 80;
            if (page.ink(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    EXPECT_GT(blue, 50) << "blue curve and legend";
    EXPECT_GT(red, 50) << "red curve and legend";
    EXPECT_GT(green, 50) << "green curve and legend";
    ASSERT_GT(right - left, 50) << "no chart found";

    // The chart's full-length rules (top rule, zero axis, the edges of the day cells) run along
    // its x axis. Printed landscape, that axis lies along the sheet's long side, whichever way the
    // page was turned onto the paper.
    const bool sheetTall = page.height > page.width;
    const auto fullLengthRules = [&](bool vertical) {
        const int length = vertical ? bottom - top + 1 : right - left + 1;
        int rules = 0;
        const int from = vertical ? left : top;
        const int to = vertical ? right : bottom;
        for (int across = from + 3; across <= to - 3; ++across) {
            int inked = 0;
            for (int along = vertical ? top : left; along <= (vertical ? bottom : right); ++along)
                inked += vertical ? page.ink(across, along) : page.ink(along, across);
            rules += inked * 10 >= length * 9;
        }
        return rules;
    };
    EXPECT_GE(fullLengthRules(sheetTall), 2) << "rules along the sheet's long side";
    EXPECT_EQ(fullLengthRules(!sheetTall), 0) << "rules across the sheet: the chart came out portrait";
}

/// One scheduler for the whole program: the CUPS client keeps the first server it talks to.
class CupsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        s_cups = new PrivateCups;
        s_skip = s_cups->start();
        if (s_skip.empty())
            s_skip = s_cups->addPdfQueue("ZelvanoA");
        if (s_skip.empty() && !s_cups->admin({"-d", "ZelvanoA"}))
            s_skip = "lpadmin -d failed";
    }
    void TearDown() override
    {
        delete s_cups;
        s_cups = nullptr;
    }

    static inline PrivateCups* s_cups = nullptr;
    static inline std::string s_skip;
};
[[maybe_unused]] auto* const cupsEnvironment = ::testing::AddGlobalTestEnvironment(new CupsEnvironment);

class PrintCupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CupsEnvironment::s_skip.empty())
            GTEST_SKIP() << "no private CUPS printer: " << CupsEnvironment::s_skip;
        m_cups = CupsEnvironment::s_cups;
        m_jobsBefore = int(m_cups->waitForCompletedJobs(0).size());
        m_pdfsBefore = int(m_cups->pdfFiles().size());
    }

    /// The jobs completed by this test, once @p count of them are there.
    QStringList newJobs(int count) { return m_cups->waitForCompletedJobs(m_jobsBefore + count).mid(m_jobsBefore); }

    PrivateCups* m_cups = nullptr;
    int m_jobsBefore = 0;
    int m_pdfsBefore = 0;
};

TEST_F(PrintCupsTest, PrintsTheChartOnOneLandscapePage)
{
    PrinterTarget printer;
    printer.printChart(test::sampleInputs());

    ASSERT_EQ(newJobs(1).size(), 1) << m_cups->log();
    const QStringList pdfs = m_cups->pdfFiles();
    ASSERT_EQ(pdfs.size(), m_pdfsBefore + 1);
    expectLandscapeChartPage(pdfs.last(), m_cups->scratch("page"));
}

TEST_F(PrintCupsTest, PageShowsOnlyItsDrawingArea)
{
    PrinterTarget printer;
    printer.print([](ChartCanvas& canvas, int width, int height) {
        canvas.SetBrushColor(colors::Blue);
        canvas.SetPenColor(colors::Blue);
        canvas.Rectangle(-width, -height, 2 * width, 2 * height);
    });

    ASSERT_EQ(newJobs(1).size(), 1) << m_cups->log();
    const Raster page = rasterize(m_cups->pdfFiles().last(), m_cups->scratch("page"));
    ASSERT_GT(page.width, 0);
    const auto isBlue = [&](int x, int y) { return page.at(x, y)[2] > 200 && page.at(x, y)[0] < 80; };
    EXPECT_TRUE(isBlue(page.width / 2, page.height / 2));
    // The printable area stops short of the paper's edges.
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{page.width - 2, page.height - 2}})
        EXPECT_FALSE(page.ink(x, y)) << "ink at the sheet's corner " << x << "," << y;
}

TEST_F(PrintCupsTest, KeepsTheFirstDefaultPrinterForTheRun)
{
    ASSERT_EQ(m_cups->addPdfQueue("ZelvanoB"), "");
    PrinterTarget printer;
    printer.printChart(test::sampleInputs());
    ASSERT_TRUE(m_cups->admin({"-d", "ZelvanoB"}));
    printer.printChart(test::sampleInputs());
    PrinterTarget laterRun;
    laterRun.printChart(test::sampleInputs());
    m_cups->admin({"-d", "ZelvanoA"});

    const QStringList jobs = newJobs(3);
    ASSERT_EQ(jobs.size(), 3) << m_cups->log();
    EXPECT_EQ(jobs.filter("ZelvanoA-").size(), 2) << jobs.join(' ').toStdString();
    EXPECT_EQ(jobs.filter("ZelvanoB-").size(), 1) << "a new run takes the new default";
}

TEST_F(PrintCupsTest, FailureWhileDrawingStillLetsTheNextPrintWork)
{
    PrinterTarget printer;
    const std::string message = test::errorMessage([&] {
        printer.print([](ChartCanvas& canvas, int width, int height) {
            canvas.SetPenColor(colors::Black);
            canvas.MoveTo(0, 0);
            canvas.LineTo(width, height);
            throw std::runtime_error("drawing failed");
        });
    });
    EXPECT_EQ(message, "drawing failed");

    printer.printChart(test::sampleInputs());
    // CUPS cannot take a job back once it is started: the broken page is ended as drawn.
    ASSERT_EQ(newJobs(2).size(), 2) << m_cups->log();
    const QStringList pdfs = m_cups->pdfFiles();
    ASSERT_EQ(pdfs.size(), m_pdfsBefore + 2);
    expectLandscapeChartPage(pdfs.last(), m_cups->scratch("page"));
}

TEST_F(PrintCupsTest, PrintWhilePrintingIsRefused)
{
    PrinterTarget printer;
    std::string nested;
    printer.print([&](ChartCanvas& canvas, int width, int height) {
        nested = test::errorMessage([&] { printer.printChart(test::sampleInputs()); });
        renderChart(canvas, width, height, test::sampleInputs());
    });
    EXPECT_EQ(nested, "Printing in progress");
    EXPECT_EQ(newJobs(1).size(), 1) << m_cups->log();
}

/// The paper of the only page of @p pdf in points, as pdfinfo gives it.
QSizeF pdfPaper(const QString& pdf)
{
    const QString info = runCommand("pdfinfo", {pdf}).output;
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

struct PageCase {
    const char* name;
    QStringList defaults; ///< the queue's own defaults
    int dpi;
    QSizeF paper; ///< in points, portrait
    friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class PrintCupsPageTest : public PrintCupsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PrintCupsPageTest, PrintsOnTheQueuesDefaultPaperAtItsDefaultResolution)
{
    const PageCase& c = GetParam();
    const QString queue = QStringLiteral("Zelvano%1").arg(c.name);
    ASSERT_EQ(m_cups->addPdfQueue(queue, c.defaults), "");
    const auto restore = m_cups->defaultQueue(queue);
    PrinterTarget printer;
    int width = 0, height = 0;
    printer.print([&](ChartCanvas& canvas, int w, int h) {
        width = w;
        height = h;
        renderChart(canvas, w, h, test::sampleInputs());
    });

    // Landscape, in device pixels: the paper's long side less the margins runs across.
    const double pixelsPerPoint = c.dpi / 72.0;
    const double marginAllowance = 72; // half an inch on each side, at most
    EXPECT_LE(width, c.paper.height() * pixelsPerPoint);
    EXPECT_GE(width, (c.paper.height() - marginAllowance) * pixelsPerPoint);
    EXPECT_LE(height, c.paper.width() * pixelsPerPoint);
    EXPECT_GE(height, (c.paper.width() - marginAllowance) * pixelsPerPoint);

    ASSERT_EQ(newJobs(1).size(), 1) << m_cups->log();
    const QString pdf = m_cups->pdfFiles().last();
    const QSizeF paper = pdfPaper(pdf);
    EXPECT_NEAR(std::min(paper.width(), paper.height()), c.paper.width(), 1) << "the queue's paper";
    EXPECT_NEAR(std::max(paper.width(), paper.height()), c.paper.height(), 1) << "the queue's paper";
    expectLandscapeChartPage(pdf, m_cups->scratch("page"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Queues, PrintCupsPageTest, ::testing::Values(
    PageCase{"Letter300", {"PageSize=Letter", "Resolution=300dpi"}, 300, QSizeF(612, 792)},
    PageCase{"A4At150", {"PageSize=A4", "Resolution=150dpi"}, 150, QSizeF(595, 842)}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PrintCupsTest, RefusedJobIsReportedAndLaterPrintsWork)
{
    ASSERT_EQ(m_cups->addPdfQueue("ZelvanoRefusing"), "");
    const auto restore = m_cups->defaultQueue("ZelvanoRefusing");
    ASSERT_TRUE(m_cups->accept("ZelvanoRefusing", false));
    PrinterTarget printer;

    const std::string message = test::errorMessage([&] { printer.printChart(test::sampleInputs()); });
    EXPECT_THAT(message, ::testing::HasSubstr("not accepting jobs"));

    ASSERT_TRUE(m_cups->accept("ZelvanoRefusing", true));
    EXPECT_EQ(test::errorMessage([&] { printer.printChart(test::sampleInputs()); }), "(no error)");
    const QStringList jobs = newJobs(1);
    ASSERT_EQ(jobs.size(), 1) << m_cups->log();
    EXPECT_EQ(jobs.filter("ZelvanoRefusing-").size(), 1) << jobs.join(' ').toStdString();
    EXPECT_EQ(m_cups->pdfFiles().size(), m_pdfsBefore + 1) << "the refused page was not printed";
}

struct RefusalCase {
    const char* name;
    std::function<void(PrivateCups&, PrinterTarget&)> breakPrinter;
    std::function<void(PrivateCups&)> repair;
    const char* message;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class PrintCupsRefusalTest : public PrintCupsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PrintCupsRefusalTest, RefusesBeforeDrawing)
{
    const RefusalCase& c = GetParam();
    PrinterTarget printer;
    c.breakPrinter(*m_cups, printer);
    int draws = 0;
    const std::string message = test::errorMessage([&] { printer.print([&](ChartCanvas&, int, int) { ++draws; }); });
    c.repair(*m_cups);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(draws, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Refusals, PrintCupsRefusalTest, ::testing::Values(
    RefusalCase{"KeptPrinterRemoved",
        [](PrivateCups& cups, PrinterTarget& p) {
            EXPECT_EQ(cups.addPdfQueue("ZelvanoGone"), "");
            cups.admin({"-d", "ZelvanoGone"});
            p.printChart(test::sampleInputs()); // finds and keeps ZelvanoGone
            cups.admin({"-x", "ZelvanoGone"});
        },
        [](PrivateCups& cups) { cups.admin({"-d", "ZelvanoA"}); },
        "Operation not supported on selected printer"},
    RefusalCase{"JobCannotStart",
        // CUPS spools the page in TMPDIR; a plain file there leaves it nowhere to go.
        [](PrivateCups& cups, PrinterTarget&) {
            const QString file = cups.scratch("not-a-folder");
            QFile(file).open(QIODevice::WriteOnly);
            setenv("TMPDIR", QFile::encodeName(file).constData(), 1);
        },
        [](PrivateCups&) { unsetenv("TMPDIR"); },
        "Printer selected is not valid"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace zelvano
