#ifndef ZELVANO_CLI_ARGUMENTBYTES_H
#define ZELVANO_CLI_ARGUMENTBYTES_H

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace zelvano {

/**
 * @brief A command-line argument as text that keeps all of its bytes.
 *
 * Valid UTF-8 is decoded as such; each byte that starts no valid sequence becomes the lone
 * surrogate U+DC80..U+DCFF of its value instead of U+FFFD, so that encodeArgument() gives
 * back the exact bytes (a file name need not be UTF-8). No valid UTF-8 decodes to a
 * surrogate, so the two cannot be confused.
 */
QString decodeArgument(std::string_view bytes);

/// The bytes of a text made by decodeArgument(), or of any part of one, as they were given.
std::string encodeArgument(QStringView text);

} // namespace zelvano

#endif
