#ifndef ZELVANO_EXPORT_BYTESINK_H
#define ZELVANO_EXPORT_BYTESINK_H

#include <cstdint>
#include <functional>
#include <span>

namespace zelvano {

/// Receives a file's bytes in order, a piece at a time.
using ByteSink = std::function<void(std::span<const std::uint8_t>)>;

} // namespace zelvano

#endif
