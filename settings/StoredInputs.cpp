#include "settings/StoredInputs.h"

#include <algorithm>

namespace zelvano {

void StoredInputs::applyInterval(std::int32_t days)
{
    m_interval = std::clamp<std::int32_t>(days, MinInterval, MaxInterval);
}

} // namespace zelvano
