#ifndef ZELVANO_WEB_SCRIPTTEXT_H
#define ZELVANO_WEB_SCRIPTTEXT_H

#include "chart/Rgb.h"

#include <cstdint>
#include <string_view>

/**
 * The page's script measures and draws the chart's texts: the module's user hands over
 * textWidth(text, fontHeight), textHeight(text, fontHeight) and
 * drawText(x, y, text, fontHeight, 0xRRGGBB, pixels, width, height) when it creates it.
 * A font height is the chart's cell height (0: the surface's default).
 */
namespace zelvano::web {

int scriptTextWidth(std::string_view text, int fontHeight);
int scriptTextHeight(std::string_view text, int fontHeight);
/// Blends the text's glyphs into the RGBA picture at once, over what is drawn so far.
void scriptDrawText(int x, int y, std::string_view text, int fontHeight, Rgb color, std::uint8_t* pixels, int width,
                    int height);

} // namespace zelvano::web

#endif
