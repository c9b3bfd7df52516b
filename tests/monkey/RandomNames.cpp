#include "RandomNames.h"

#include "MonkeyRandom.h"

#include <array>

namespace zelvano::monkey {

namespace {

const std::array<const char*, 12> Household{"Анна Петрова", "Пётр",      "Ёжик",
                                            "Zoë",          "Mary-Jane", "O'Brien",
                                            "Tom & Jerry",  "&Мама",     "Папа \"Лев\" \\ Толстой",
                                            "李小龍",       "ß",         "👩‍👧"};

QString nameOfLength(int length)
{
    QString name;
    for (int i = 0; i < length; ++i)
        name += i % 2 == 0 ? u'Я' : u'z';
    return name;
}

} // namespace

QString randomName(MonkeyRandom& random, const QString& shown)
{
    const QString known = QString::fromUtf8(random.pick(Household));
    switch (random.below(16)) {
    case 0: return {};
    case 1: return QStringLiteral(" \t ");
    case 2: return nameOfLength(random.between(100, 101)); // at the limit, or one over it
    case 3: return nameOfLength(random.between(1000, 5000));
    case 4: return known + QChar(random.pick(std::array<char16_t, 5>{u'\n', u'\t', u'\x01', u'\x7f', u'\x2028'}));
    case 5: return shown.toUpper(); // the same name in another case
    case 6: return QStringLiteral("  ") + shown + QStringLiteral(" ");
    case 7: return QStringLiteral("Е\u0308жик"); // decomposed: the list keeps the composed form
    case 8: return known + QChar(0xD800);        // a lone surrogate, as a paste may bring
    case 9: return known.toLower();
    default: return known;
    }
}

} // namespace zelvano::monkey
