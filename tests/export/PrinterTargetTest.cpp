#include "export/PrinterTarget.h"

#include "ErrorMessage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zelvano {
namespace {

/// A machine whose print service cannot be reached: no printer, so no default printer.
class NoPrinterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The CUPS client reads these once, at its first use in the process.
        s_home = new QTemporaryDir;
        const QByteArray home = s_home->path().toLocal8Bit();
        setenv("CUPS_SERVER", (home + "/nothing-listens-here.sock").constData(), 1);
        setenv("CUPS_SERVERROOT", home.constData(), 1); // no client.conf or lpoptions of the machine
        setenv("HOME", home.constData(), 1);            // nor of the user
        unsetenv("PRINTER");
        unsetenv("LPDEST");
    }
    static void TearDownTestSuite() { delete s_home; }

    static inline QTemporaryDir* s_home = nullptr;
};

TEST_F(NoPrinterTest, ReportsNoDefaultPrinterAndDrawsNothing)
{
    PrinterTarget printer;
    int draws = 0;
    EXPECT_EQ(test::errorMessage([&] { printer.print([&](ChartCanvas&, int, int) { ++draws; }); }),
              "There is no default printer currently selected");
    EXPECT_EQ(draws, 0);
}

} // namespace
} // namespace zelvano
