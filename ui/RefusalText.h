#ifndef ZELVANO_UI_REFUSALTEXT_H
#define ZELVANO_UI_REFUSALTEXT_H

#include <QString>

namespace zelvano {

class Refusal;

/// @brief The window's words for @p refusal, in the language of the translations installed.
QString refusalText(const Refusal& refusal);

} // namespace zelvano

#endif
