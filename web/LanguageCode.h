#ifndef ZELVANO_WEB_LANGUAGECODE_H
#define ZELVANO_WEB_LANGUAGECODE_H

#include "chart/Language.h"

namespace zelvano::web {

/// The language a call of the page names, as the chart's inputs do: 1 English, anything else Russian.
inline Language languageOf(int language)
{
    return language == 1 ? Language::English : Language::Russian;
}

} // namespace zelvano::web

#endif
