/*
 * Draws one scene onto pixel memory through RasterCanvas and checks what lands where. Text goes to
 * a TextSurface; KeptTexts records each drawText call with the font in force and sets no pixel, so
 * only the canvas's text background reaches the image. Each picture's memory is zero-filled and
 * wider than its rows, so any write past the image's columns or into the stride margin shows as a
 * non-zero word. One test compares the two pixel layouts, one redraws the scene in bands with a
 * shifted origin and compares against the whole picture, and one checks font state and the text
 * box.
 */
#include "chart/RasterCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace zelvano {
namespace {

/// Texts of fixed measures that keep what they are asked to draw; they set no pixel.
class KeptTexts final : public TextSurface {
public:
    struct Drawn {
        int x, y;
        std::string text;
        Rgb color;
        std::string family;
        int cellHeight;
    };

    // Kept so that drawText can record the font in force at each call.
    void setFont(std::string_view family, int cellHeight) override
    {
        m_family = family;
        m_cellHeight = cellHeight;
    }
    // Three pixels per byte of text, so "abc" is 9 wide.
    int textWidth(std::string_view text) override { return 3 * static_cast<int>(text.size()); }
    // Falls back to 5 when the height is zero or less, which the second text in the font test
    // relies on.
    int textHeight(std::string_view) override { return m_cellHeight > 0 ? m_cellHeight : 5; }
    void drawText(int x, int y, std::string_view text, Rgb color) override
    {
        drawn.push_back({x, y, std::string(text), color, m_family, m_cellHeight});
    }

    std::vector<Drawn> drawn;

private:
    std::string m_family;
    int m_cellHeight = 0;
};

/// Untouched memory: no colour and no alpha, which no written pixel has.
constexpr std::uint32_t Untouched = 0;

/// A picture's memory with a stride wider than its rows, for the canvas to leave the margin.
struct Pixels {
    // Each row is width + margin words, so the margin words at the end of every row lie outside
    // the image and must stay zero.
    Pixels(int width, int height, PixelLayout layout, int margin = 3)
        : memory(static_cast<std::size_t>((width + margin) * height), Untouched),
          image{memory.data(), width, height, width + margin, layout}
    {
    }
    // Indexes by stride, so x up to width + margin − 1 reaches the margin.
    std::uint32_t at(int x, int y) const { return memory[static_cast<std::size_t>(y * image.stride + x)]; }

    std::vector<std::uint32_t> memory;
    PixelImage image;
};

struct Rgba {
    std::uint8_t r, g, b, a;
    friend bool operator==(Rgba, Rgba) = default;
};

// Argb32 is a 32-bit word with alpha in the top byte and red, green, blue below, read by shifts.
// Rgba8888 is four bytes in memory order R, G, B, A, read by copying bytes so the host's byte
// order does not matter.
Rgba decode(std::uint32_t pixel, PixelLayout layout)
{
    if (layout == PixelLayout::Argb32)
        return {std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel), std::uint8_t(pixel >> 24)};
    std::array<std::uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &pixel, 4);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

constexpr Rgb Pen{200, 100, 50};
constexpr Rgb Brush{10, 20, 30};
constexpr Rgb Ink{1, 2, 3};

/// Every kind of call, crossing each edge of a 24 × 16 picture.
void drawScene(ChartCanvas& c)
{
    c.SetPenColor(Pen);
    c.SetBrushColor(Brush);
    // The rectangle (-3,-2)–(9,7) crosses the top and left edges; its right side lands on column
    // 8, which the first test expects in the pen colour.
    c.Rectangle(-3, -2, 9, 7);
    c.Ellipse(15, 9, 30, 20);
    c.SetPenColor(colors::Blue);
    // Dashes of 3 on and 2 off. The polyline leaves the picture on the left, right, bottom and
    // top, so for the bands to match, the pattern must advance through clipped stretches too.
    c.SetPenDash(3, 2);
    c.MoveTo(-6, 1);
    c.LineTo(28, 12);
    c.LineTo(12, 15);
    c.LineTo(14, -3);
    c.SetPenSolid();
    c.MoveTo(2, 15);
    c.LineTo(2, 20);
    // A clear brush leaves the rectangle's inside as it was.
    c.SetBrushStyle(BrushStyle::Clear);
    c.Rectangle(4, 8, 12, 14);
    c.SetBrushStyle(BrushStyle::Solid);
    // The red brush, set just before TextOut, becomes the text's background.
    c.SetBrushColor(colors::Red);
    c.SetFontColor(Ink);
    c.SetFontHeight(4);
    // The text box is 6 wide ("ab" at 3 each) and 4 tall, so at x = −2 it is clipped and covers
    // columns 0–3 of rows 11–14.
    c.TextOut(-2, 11, "ab");
}

// Both layouts hold the same colours, each written pixel opaque.
TEST(RasterCanvas, TheLayoutsHoldTheSameColours)
{
    constexpr int W = 24;
    constexpr int H = 16;
    Pixels argb(W, H, PixelLayout::Argb32);
    Pixels rgba(W, H, PixelLayout::Rgba8888);
    // Each layout gets its own canvas and text surface, both ending with the loop body.
    for (Pixels* pixels : {&argb, &rgba}) {
        KeptTexts texts;
        RasterCanvas canvas(pixels->image, texts);
        drawScene(canvas);
    }
    int written = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Rgba a = decode(argb.at(x, y), PixelLayout::Argb32);
            ASSERT_EQ(a, decode(rgba.at(x, y), PixelLayout::Rgba8888)) << x << "," << y;
            // Every pixel is either opaque or still zero, so no partial alpha is ever written.
            ASSERT_TRUE(a.a == 0xff || argb.at(x, y) == Untouched) << x << "," << y;
            written += a.a == 0xff;
        }
    }
    // More than 96 of the 384 pixels must be written, so a blank canvas fails.
    EXPECT_GT(written, W * H / 4);
    EXPECT_EQ(decode(argb.at(8, 3), PixelLayout::Argb32), (Rgba{Pen.r, Pen.g, Pen.b, 0xff})) << "the outline";
    EXPECT_EQ(decode(rgba.at(1, 1), PixelLayout::Rgba8888), (Rgba{Brush.r, Brush.g, Brush.b, 0xff})) << "the fill";
    EXPECT_EQ(decode(rgba.at(0, 12), PixelLayout::Rgba8888), (Rgba{255, 0, 0, 0xff})) << "the text's background";
}

// Bands drawn with the origin moved up and left give the whole picture's pixels, the dash
// pattern included; nothing is written beyond the image's rows, columns or stride.
TEST(RasterCanvas, BandsClippedAtEveryEdgeGiveTheWholePicture)
{
    constexpr int W = 24;
    constexpr int H = 16;
    Pixels whole(W, H, PixelLayout::Argb32);
    KeptTexts wholeTexts;
    {
        RasterCanvas canvas(whole.image, wholeTexts);
        drawScene(canvas);
    }
    struct Band {
        int left, top, width, height;
    };
    // Top, middle, a lower piece and a small inner window, each smaller than the picture.
    for (const Band band : {Band{0, 0, W, 5}, Band{0, 5, W, 6}, Band{7, 11, 10, 5}, Band{3, 2, 6, 3}}) {
        Pixels part(band.width, band.height, PixelLayout::Argb32);
        KeptTexts texts;
        {
            // An origin of (−left, −top) puts scene point (x, y) at pixel (x − left, y − top).
            RasterCanvas canvas(part.image, texts, -band.left, -band.top);
            drawScene(canvas);
        }
        for (int y = 0; y < band.height; ++y) {
            // Runs three columns into the stride margin, which must stay untouched.
            for (int x = 0; x < band.width + 3; ++x) {
                const std::uint32_t expected = x < band.width ? whole.at(band.left + x, band.top + y) : Untouched;
                ASSERT_EQ(part.at(x, y), expected)
                    << "band at " << band.left << "," << band.top << ": " << x << "," << y;
            }
        }
        // The text is handed on once per band, even when the band's pixels don't contain it, at a
        // position shifted by the origin.
        ASSERT_EQ(texts.drawn.size(), 1U);
        EXPECT_EQ(texts.drawn[0].x, -2 - band.left) << "the text at the image's pixels";
        EXPECT_EQ(texts.drawn[0].y, 11 - band.top);
    }
}

TEST(RasterCanvas, TextsGetTheFontSetAndTheFontColourOnTheirBackground)
{
    Pixels pixels(30, 20, PixelLayout::Argb32);
    KeptTexts texts;
    // Origin (1, 2): the text at (3, 4) is drawn at pixel (4, 6).
    RasterCanvas canvas(pixels.image, texts, 1, 2);
    canvas.SetFontHeight(6);
    canvas.SetFontName("Serif");
    canvas.SetFontColor(Ink);
    canvas.TextOut(3, 4, "abc");
    // A height of 0 reaches KeptTexts as cell height 0, so the second box takes the fallback
    // height of 5.
    canvas.SetFontHeight(0);
    EXPECT_EQ(canvas.FontHeight(), 0);
    canvas.TextOut(0, 0, "d");

    ASSERT_EQ(texts.drawn.size(), 2U);
    EXPECT_EQ(texts.drawn[0].x, 4);
    EXPECT_EQ(texts.drawn[0].y, 6);
    EXPECT_EQ(texts.drawn[0].text, "abc");
    EXPECT_EQ(texts.drawn[0].color, Ink);
    EXPECT_EQ(texts.drawn[0].family, "Serif");
    EXPECT_EQ(texts.drawn[0].cellHeight, 6);
    EXPECT_EQ(texts.drawn[1].family, "Serif") << "the name kept when the height changes";
    EXPECT_EQ(texts.drawn[1].cellHeight, 0);
    // The background is TextWidth x TextHeight in the brush colour (white on a new canvas).
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 13; ++x) {
            // The first box is 9 wide and 6 tall from (4, 6). The second, "d" at pixel (1, 2), is
            // 3 wide and 5 tall. White with full alpha is 0xffffffff in Argb32.
            const bool box = (x >= 4 && x < 13 && y >= 6 && y < 12) || (x >= 1 && x < 4 && y >= 2 && y < 7);
            EXPECT_EQ(pixels.at(x, y), box ? 0xffffffffU : Untouched) << x << "," << y;
        }
    }
}

} // namespace
} // namespace zelvano
