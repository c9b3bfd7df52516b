/*
 * Passes text measuring and drawing to functions on the script's Module object through EM_JS. Each
 * wrapper passes the string_view's pointer and byte length, and UTF8ToString reads exactly that
 * many bytes, so texts need no terminating null.
 */
#include "web/ScriptText.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(int, zelvano_text_width, (const char* text, int length, int fontHeight), {
    return Module.textWidth(UTF8ToString(text, length), fontHeight);
});
EM_JS(int, zelvano_text_height, (const char* text, int length, int fontHeight), {
    return Module.textHeight(UTF8ToString(text, length), fontHeight);
});
EM_JS(void, zelvano_draw_text, (int x, int y, const char* text, int length, int fontHeight, int rgb,
                                std::uint8_t* pixels, int width, int height), {
    Module.drawText(x, y, UTF8ToString(text, length), fontHeight, rgb, pixels, width, height);
});
// clang-format on

} // namespace

namespace zelvano::web {

int scriptTextWidth(std::string_view text, int fontHeight)
{
    return zelvano_text_width(text.data(), static_cast<int>(text.size()), fontHeight);
}

int scriptTextHeight(std::string_view text, int fontHeight)
{
    return zelvano_text_height(text.data(), static_cast<int>(text.size()), fontHeight);
}

void scriptDrawText(int x, int y, std::string_view text, int fontHeight, Rgb color, std::uint8_t* pixels, int width,
                    int height)
{
    // The colour is packed as 0xRRGGBB, so r 255, g 128, b 0 gives 0xFF8000. The pixel pointer is
    // an address in the module's memory, which the script writes into.
    zelvano_draw_text(x, y, text.data(), static_cast<int>(text.size()), fontHeight,
                      (color.r << 16) | (color.g << 8) | color.b, pixels, width, height);
}

} // namespace zelvano::web
