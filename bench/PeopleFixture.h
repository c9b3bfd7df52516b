#ifndef ZELVANO_BENCH_PEOPLEFIXTURE_H
#define ZELVANO_BENCH_PEOPLEFIXTURE_H

#include <QString>

#include <string_view>

namespace zelvano {

/**
 * @brief A settings file in the fresh folder @p name beside the benchmark's program, holding the
 * six values of a first run and @p count people, the first of them current with those inputs,
 * so that switching away from them asks nothing.
 *
 * The folder is on the disk the build is on, never a memory file system: a write there costs
 * what it costs the user.
 */
QString peopleSettingsFile(std::string_view name, int count);

} // namespace zelvano

#endif
