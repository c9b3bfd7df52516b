#ifndef ZELVANO_CLI_FONTCONFIGURATION_H
#define ZELVANO_CLI_FONTCONFIGURATION_H

#include <thread>

namespace zelvano {

/**
 * @brief Fontconfig's configuration and font list, read on a thread of their own from
 * construction on: Fontconfig reads its whole configuration before it finds the first font,
 * which takes longer than Qt's start and the options. Without Fontconfig nothing is done.
 *
 * Nothing else may use Fontconfig until awaitRead() has returned, or it would read them again.
 */
class FontConfiguration {
public:
    FontConfiguration();

    /// Waits until the configuration is read and is Fontconfig's current one.
    void awaitRead();

private:
    std::jthread m_reading;
};

} // namespace zelvano

#endif
