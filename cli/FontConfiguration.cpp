#include "cli/FontConfiguration.h"

#ifdef ZELVANO_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#endif

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace zelvano {

namespace {

#ifdef ZELVANO_FONTCONFIG
bool namesCacheFolders(FcConfig* config)
{
    FcStrList* folders = FcConfigGetCacheDirs(config);
    const bool any = folders != nullptr && FcStrListNext(folders) != nullptr;
    if (folders != nullptr)
        FcStrListDone(folders);
    return any;
}

/// The configuration and fonts FcInit() reads, without the folder of configuration templates
/// it parses as well, which only describes files for configuration tools and takes a third of
/// its time. Fontconfig's own reading, with its fallbacks and warnings, where this is not the
/// plain case (a broken configuration, no cache folder, debugging asked for).
void readConfiguration()
{
#ifdef __SANITIZE_ADDRESS__
    // Fontconfig's configuration parser loses a few hundred bytes inside its XML callbacks on
    // every read (FcInit() too). The library has no frame pointers, so a suppression cannot
    // name the function; the leak check ignores what this thread allocates here instead.
    const __lsan::ScopedDisabler fontconfigLeaks;
#endif
    if (std::getenv("FC_DEBUG") == nullptr) {
        FcConfig* config = FcConfigCreate();
        if (config != nullptr && FcConfigParseAndLoad(config, nullptr, FcTrue) && namesCacheFolders(config)
            && FcConfigBuildFonts(config) && FcConfigSetCurrent(config))
            return; // Fontconfig keeps it for the process's life
        if (config != nullptr)
            FcConfigDestroy(config);
    }
    FcInit();
}
#endif

} // namespace

FontConfiguration::FontConfiguration()
#ifdef ZELVANO_FONTCONFIG
    : m_reading(readConfiguration)
#endif
{
}

void FontConfiguration::awaitRead()
{
    if (m_reading.joinable())
        m_reading.join();
}

} // namespace zelvano
