#ifndef ZELVANO_TESTS_CLI_INTERVALALONE_H
#define ZELVANO_TESTS_CLI_INTERVALALONE_H

#include "settings/FileSettingsKey.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

namespace zelvano::test {

/// Stores only the interval (5 days) at @p settingsFile: a reader applies it, then stops at the
/// birth date, which should follow and cannot be read.
inline void storeIntervalAlone(const QString& settingsFile)
{
    FileSettingsKey key(settingsFile);
    ASSERT_TRUE(key.open(KeyAccess::Full));
    const std::uint8_t five[4] = {5, 0, 0, 0};
    ASSERT_TRUE(key.write("Interval", ValueType::Dword, five));
    key.close();
}

} // namespace zelvano::test

#endif
