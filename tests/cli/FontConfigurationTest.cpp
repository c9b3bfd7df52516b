/*
 * Checks that the configuration read ahead by FontConfiguration matches one Fontconfig loads for
 * itself, and builds only when ZELVANO_FONTCONFIG is defined. The test first waits for the read.
 * It compares the system font counts of the two configurations, then the face each one picks for
 * four families.
 */
#include "cli/FontConfiguration.h"

#include <gtest/gtest.h>

#ifdef ZELVANO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace zelvano {
namespace {

#ifdef ZELVANO_FONTCONFIG
// Returns the face the config picks for the family at 65 pixels. It first runs the same config and
// default substitutions an application would run before matching. The caller destroys the result.
FcPattern* match(FcConfig* config, const char* family)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, 65);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    return font;
}

// The configuration read ahead holds the fonts Fontconfig's own reading holds, and a family
// comes to the same face with the same rendering settings (hinting, antialiasing...).
TEST(FontConfigurationTest, FindsWhatFontconfigsOwnReadingFinds)
{
    FontConfiguration fonts;
    // Blocks until the read ahead has finished, so the current configuration is only taken
    // afterwards.
    fonts.awaitRead();
    FcConfig* ahead = FcConfigGetCurrent();
    FcConfig* own = FcInitLoadConfigAndFonts();
    ASSERT_NE(own, nullptr);
    // Were both the same object, every comparison below would compare a configuration with itself
    // and pass.
    ASSERT_NE(ahead, own);
    EXPECT_EQ(FcConfigGetFonts(ahead, FcSetSystem)->nfont, FcConfigGetFonts(own, FcSetSystem)->nfont);
    for (const char* family : {"Times New Roman", "serif", "sans-serif", "monospace"}) {
        FcPattern* fromAhead = match(ahead, family);
        FcPattern* fromOwn = match(own, family);
        ASSERT_NE(fromAhead, nullptr) << family;
        ASSERT_NE(fromOwn, nullptr) << family;
        EXPECT_TRUE(FcPatternEqual(fromAhead, fromOwn)) << family;
        FcPatternDestroy(fromAhead);
        FcPatternDestroy(fromOwn);
    }
    FcConfigDestroy(own);
}
#endif

} // namespace
} // namespace zelvano
