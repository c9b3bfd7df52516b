#ifndef ZELVANO_UI_TARGET_H
#define ZELVANO_UI_TARGET_H

namespace zelvano {

/// @brief Where DrawChart draws: the screen box, the export bitmap or the printer page.
enum class Target { PaintBox, Bitmap, Printer };

} // namespace zelvano

#endif
