/*
 * Turns argument bytes into a QString and back without loss. decodeArgument keeps runs of valid
 * UTF-8 as text and maps each other byte to one UTF-16 unit, and encodeArgument turns such units
 * back into their bytes.
 */
#include "cli/ArgumentBytes.h"

#include "people/Utf8.h"

namespace zelvano {

namespace {

constexpr char16_t EscapeBase = 0xdc00;

} // namespace

QString decodeArgument(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t validStart = 0;
    std::size_t at = 0;
    const auto takeValid = [&] {
        text += QString::fromUtf8(bytes.data() + validStart, static_cast<qsizetype>(at - validStart));
    };
    while (at < bytes.size()) {
        // A valid sequence is only stepped over; takeValid later decodes the whole run at once.
        if (const std::size_t length = utf8SequenceLength(bytes.substr(at))) {
            at += length;
            continue;
        }
        takeValid();
        text += QChar(static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(bytes[at])));
        validStart = ++at;
    }
    takeValid();
    return text;
}

std::string encodeArgument(QStringView text)
{
    std::string bytes;
    qsizetype plainStart = 0;
    const auto takePlain = [&](qsizetype end) {
        bytes += text.sliced(plainStart, end - plainStart).toUtf8().toStdString();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A low surrogate right after a high one is half of a real pair, not an escaped byte.
        const bool escapedByte =
            unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xff && (i == 0 || !text[i - 1].isHighSurrogate());
        if (!escapedByte)
            continue;
        takePlain(i);
        bytes += static_cast<char>(unit - EscapeBase);
        plainStart = i + 1;
    }
    // Flushes the final plain run, which is empty when the text ends in an escaped byte.
    takePlain(text.size());
    return bytes;
}

} // namespace zelvano
