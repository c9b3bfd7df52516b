#include "cli/ArgumentBytes.h"

namespace zelvano {

namespace {

constexpr char16_t EscapeBase = 0xdc00;

/// The length of the valid UTF-8 sequence @p bytes starts with, 0 when it starts none:
/// overlong forms, surrogates and code points above U+10FFFF are not valid.
std::size_t sequenceLength(std::string_view bytes)
{
    const auto byteAt = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byteAt(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        secondMin = lead == 0xe0 ? 0xa0 : 0x80;
        secondMax = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        secondMin = lead == 0xf0 ? 0x90 : 0x80;
        secondMax = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (bytes.size() < length || byteAt(1) < secondMin || byteAt(1) > secondMax)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byteAt(i) < 0x80 || byteAt(i) > 0xbf)
            return 0;
    return length;
}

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
        if (const std::size_t length = sequenceLength(bytes.substr(at))) {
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
        const bool escapedByte =
            unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xff && (i == 0 || !text[i - 1].isHighSurrogate());
        if (!escapedByte)
            continue;
        takePlain(i);
        bytes += static_cast<char>(unit - EscapeBase);
        plainStart = i + 1;
    }
    takePlain(text.size());
    return bytes;
}

} // namespace zelvano
