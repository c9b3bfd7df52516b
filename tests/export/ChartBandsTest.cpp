#include "export/ChartBands.h"

#include "export/ExportBitmap.h"

#include "SampleChart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace zelvano {
namespace {

struct BandCase {
    const char* name;
    ChartInputs inputs;
    int width;
    int height;
    ChartBands::Order order;
    int bandRows;
};

class ChartBandsTest : public ::testing::TestWithParam<BandCase> {};

// Every row, whichever way the bands cut the picture (through the legend, the curves and the
// calendar strip, a last band shorter than the others), is the export bitmap's row.
TEST_P(ChartBandsTest, RowsAreTheExportBitmapsRows)
{
    const BandCase c = GetParam();
    const ChartInputs& inputs = c.inputs;
    ExportBitmap bitmap;
    bitmap.resize(c.width, c.height);
    bitmap.drawChart(inputs);

    ChartBands bands(inputs, c.width, c.height, c.order, c.bandRows);
    const PixelRows rows = bands.pixels();
    ASSERT_EQ(rows.width, c.width);
    ASSERT_EQ(rows.height, c.height);
    for (int i = 0; i < c.height; ++i) {
        const int y = c.order == ChartBands::Order::TopDown ? i : c.height - 1 - i;
        ASSERT_EQ(std::memcmp(rows.row(y), bitmap.image().constScanLine(y), static_cast<std::size_t>(c.width) * 4), 0)
            << "row " << y;
    }
}

// clang-format off
// Born 1990-03-15 07:45:30, 45 days from 2026-02-20: two month labels, a birth time.
const ChartInputs LaterChart{45, DateSerial::fromDate(1990, 3, 15), DateSerial::fromDateTime(1990, 3, 15, 7, 45, 30),
                             DateSerial::fromDate(2026, 2, 20), StandardPeriods};

INSTANTIATE_TEST_SUITE_P(Cuts, ChartBandsTest, ::testing::Values(
    BandCase{"LaterChartExportSize",   LaterChart, 4 * test::BoxWidth, 4 * test::BoxHeight, ChartBands::Order::BottomUp, 128},
    BandCase{"ExportSizeTopDown",      test::sampleInputs(), 4 * test::BoxWidth, 4 * test::BoxHeight, ChartBands::Order::TopDown,  128},
    BandCase{"ExportSizeBottomUp",     test::sampleInputs(), 4 * test::BoxWidth, 4 * test::BoxHeight, ChartBands::Order::BottomUp, 128},
    BandCase{"BoxSizeOddBands",        test::sampleInputs(), test::BoxWidth, test::BoxHeight, ChartBands::Order::TopDown,  7},
    BandCase{"OneRowBandsBottomUp",    test::sampleInputs(), test::BoxWidth, test::BoxHeight, ChartBands::Order::BottomUp, 1},
    BandCase{"OneBandTallerThanChart", test::sampleInputs(), test::BoxWidth, test::BoxHeight, ChartBands::Order::TopDown,  1000},
    // The dashes run on across every band edge: a band redraws each curve from its start.
    BandCase{"ComparedYearExportSize", test::comparedSampleInputs(), 4 * test::BoxWidth, 4 * test::BoxHeight, ChartBands::Order::BottomUp, 128},
    BandCase{"ComparedYearOddBands",   test::comparedSampleInputs(), test::BoxWidth, test::BoxHeight, ChartBands::Order::TopDown, 7}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ChartBandsOrderTest, ARowOfABandAlreadyLeftIsRefused)
{
    ChartBands bands(test::sampleInputs(), test::BoxWidth, test::BoxHeight, ChartBands::Order::TopDown, 16);
    const PixelRows rows = bands.pixels();
    rows.row(0);
    rows.row(40);
    EXPECT_THROW(rows.row(3), std::logic_error);
}

} // namespace
} // namespace zelvano
