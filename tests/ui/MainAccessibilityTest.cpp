// The window as screen readers, dark desktop themes and other locales meet it.
#include "MainFormFixture.h"
#include "ui/Contacts.h"
#include "ui/DateTimePicker.h"
#include "ui/Glyph.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace zelvano::test {
namespace {

using MainAccessibility = MainFormFixture;

struct AccessibleText {
    const char* control;
    QString name;
    QString description;
};

TEST_F(MainAccessibility, ControlsAreNamedByTheirLabelsOrHintsAndDescribedByTheirHints)
{
    const QString birthTimeHint = control<QWidget>("DateTimePicker2")->toolTip();
    ASSERT_FALSE(birthTimeHint.isEmpty());
    const Contacts contacts = configuredContacts();
    // A glyph button's hint is its name, so it is not read again as its description.
    // clang-format off
    const AccessibleText cases[] = {
        {"StaticText1", "Дата рождения:", ""},          {"DateTimePicker1", "Дата рождения", ""},
        {"DateTimePicker2", "Время рождения", birthTimeHint},
        {"DateTimePicker3", "Расчетная дата", ""},      {"SpinEdit1", "Интервал", "Интервал в днях"},
        {"SpeedButton1", "День назад", ""},             {"SpeedButton2", "День вперёд", ""},
        {"SpeedButton3", "На страницу назад", ""},      {"SpeedButton4", "На страницу вперёд", ""},
        {"SpeedButton5", "Вывести на принтер", ""},     {"SpeedButton6", "Сохранить в файл", ""},
        {"BitBtn1", "Справка", ""},                     {"BitBtn2", "О программе", ""},
        {"MaskEdit1", "физический", ""},                {"MaskEdit2", "эмоциональный", ""},
        {"MaskEdit3", "интеллектуальный", ""},          {"StaticText7", "интеллектуальный:", ""},
        {"SpinButton2", "Изменить период: эмоциональный", ""},
        {"Memo1", "Примечание", ""},                    {"Button1", "стандартные значения", ""},
        {"Button2", "Открыть домашнюю страницу", contacts.homePage},
        {"Button3", "Написать письмо", contacts.email},
    };
    // clang-format on
    for (const AccessibleText& c : cases) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(control<QWidget>(c.control));
        ASSERT_NE(item, nullptr) << c.control;
        EXPECT_EQ(item->text(QAccessible::Name), c.name) << c.control;
        EXPECT_EQ(item->text(QAccessible::Description), c.description) << c.control;
    }
}

// Qt's own line-edit interface reports empty attribute runs, from which Orca builds a line one
// character short ("23.688"): the fields' text is one run, and the rest reads as Qt's would.
TEST_F(MainAccessibility, FieldsReportTheirWholeTextAsOneAttributeRun)
{
    for (const char* field : {"SpinEdit1", "MaskEdit1", "MaskEdit3"}) {
        auto* edit = control<QLineEdit>(field);
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(edit);
        ASSERT_NE(item, nullptr) << field;
        QAccessibleTextInterface* text = item->textInterface();
        ASSERT_NE(text, nullptr) << field;
        ASSERT_NE(item->editableTextInterface(), nullptr) << field;
        const int length = static_cast<int>(edit->displayText().size());
        int start = -1;
        int end = -1;
        text->attributes(length - 1, &start, &end);
        EXPECT_EQ(start, 0) << field;
        EXPECT_EQ(end, length) << field;
        EXPECT_EQ(text->text(0, length), edit->displayText()) << field;
        EXPECT_EQ(item->role(), QAccessible::EditableText) << field;
        EXPECT_TRUE(item->state().editable) << field;

        edit->setSelection(1, 1);
        text->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(1, 2)) << field;
        text->setSelection(0, 0, length);
        EXPECT_EQ(edit->selectedText(), edit->displayText()) << field;
        text->setCursorPosition(1);
        EXPECT_EQ(text->cursorPosition(), 1) << field;
    }
}

TEST_F(MainAccessibility, GlyphButtonsArePressedThroughTheirAccessibleAction)
{
    QAccessibleInterface* forward = QAccessible::queryAccessibleInterface(control<QWidget>("SpeedButton2"));
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(forward->role(), QAccessible::Button);
    QAccessibleActionInterface* actions = forward->actionInterface();
    ASSERT_NE(actions, nullptr);
    // A screen reader's default action is the first.
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().constFirst(), QAccessibleActionInterface::pressAction());
    const QDate before = control<DateTimePicker>("DateTimePicker3")->date();
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(control<DateTimePicker>("DateTimePicker3")->date(), before.addDays(1));
}

struct TimeFieldCase {
    QLocale locale;
    QString shown;   ///< at the field's own width
    QString widened; ///< in a field wide enough for the locale's own form
};

class TimeField : public MainFormFixture, public ::testing::WithParamInterface<TimeFieldCase> {
protected:
    TimeField()
    {
        QLocale::setDefault(GetParam().locale);
        restartForm();
    }
    ~TimeField() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(TimeField, ShowsAndSetsTheSecondsWithinTheField)
{
    // Qt carries its own locale data; a locale it lacks would fall back to C without a word.
    ASSERT_EQ(QLocale().language(), GetParam().locale.language()) << "locale data missing";
    auto* field = control<DateTimePicker>("DateTimePicker2");
    const auto* text = field->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    field->setTime(QTime(0, 0, 37));
    field->resize(200, field->height());
    EXPECT_EQ(text->displayText(), GetParam().widened);
    // Where the locale's form is too wide, the 24-hour form keeps the seconds in view.
    field->resize(80, field->height());
    EXPECT_EQ(text->displayText(), GetParam().shown);
    EXPECT_EQ(field->time(), QTime(0, 0, 37));
    EXPECT_LE(QFontMetrics(text->font()).horizontalAdvance(text->displayText()), text->width() - 5);

    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, QStringLiteral("45"));
    EXPECT_EQ(field->time(), QTime(0, 0, 45));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Locales, TimeField, ::testing::Values(
    TimeFieldCase{QLocale(QLocale::English, QLocale::UnitedStates), "00:00:37", "12:00:37 AM"},
    TimeFieldCase{QLocale(QLocale::English, QLocale::UnitedKingdom), "00:00:37", "00:00:37"},
    TimeFieldCase{QLocale(QLocale::German, QLocale::Germany), "00:00:37", "00:00:37"},
    TimeFieldCase{QLocale(QLocale::Russian, QLocale::Russia), "00:00:37", "00:00:37"},
    TimeFieldCase{QLocale::c(), "00:00:37", "00:00:37"}));
// clang-format on

/// The desktop's palette of a dark theme: light texts on dark grounds (the tooltip's as in
/// qt6ct's "darker" scheme).
QPalette darkPalette()
{
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::HighlightedText, QColor(0x10, 0x10, 0x10));
    dark.setColor(QPalette::ToolTipBase, QColor(0x3f, 0x3f, 0x36));
    dark.setColor(QPalette::ToolTipText, QColor(0xff, 0xff, 0xff));
    return dark;
}

double luminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class DarkDesktop : public MainFormFixture {
protected:
    DarkDesktop() : m_desktop(QApplication::palette())
    {
        QApplication::setPalette(darkPalette());
        restartForm();
    }
    ~DarkDesktop() override
    {
        m_form.reset();
        QApplication::setPalette(m_desktop);
    }
    QPalette m_desktop;
};

TEST_F(DarkDesktop, EveryTextKeepsItsContrastButTheFixedColourPairs)
{
    const QStringList fixedPairs{"StaticText4", "StaticText6", "StaticText7"};
    int checked = 0;
    for (QWidget* w : m_form->findChildren<QWidget*>()) {
        if (!w->isVisible() || fixedPairs.contains(w->objectName()))
            continue;
        const QPalette p = w->palette();
        std::vector<std::pair<QPalette::ColorRole, QPalette::ColorRole>> pairs;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w))
            pairs = {{QPalette::WindowText, QPalette::Window}};
        else if (qobject_cast<QPushButton*>(w))
            pairs = {{QPalette::ButtonText, QPalette::Button}};
        else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            pairs = {{QPalette::Text, QPalette::Base}, {QPalette::HighlightedText, QPalette::Highlight}};
        for (const auto& [text, ground] : pairs) {
            EXPECT_GE(contrast(p.color(text), p.color(ground)), 4.5)
                << w->objectName().toStdString() << " " << p.color(text).name().toStdString() << " on "
                << p.color(ground).name().toStdString();
            ++checked;
        }
    }
    EXPECT_GE(checked, 20);
    // The window keeps its yellow, with black texts on it.
    EXPECT_EQ(m_form->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(control<QLabel>("StaticText1")->palette().color(QPalette::WindowText), QColor(Qt::black));
}

/// The colour found most often in @p image: the ground of a text or a glyph.
QColor mostCommonColour(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return QColor(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                      return a.second < b.second;
                  })->first);
}

/// Coloured (not grey) pixels: the cycle names of the tooltip. Its other text, in the palette's
/// own colours, is grey in the palettes used here.
bool isColoured(const QColor& pixel)
{
    return pixel.hsvSaturationF() >= 0.25 && pixel.valueF() >= 0.2;
}

/// The hue of the coloured pixel of @p image, inside its @p inset-pixel border, that contrasts most
/// with @p ground, and that contrast; for each run of pixel rows whose coloured pixels share a hue
/// (a line of text with a cycle name), in order from the top. Hues: 0 red, 120 green, 240 blue.
std::vector<std::pair<int, double>> colouredLines(const QImage& image, const QColor& ground, int inset)
{
    std::vector<std::pair<int, double>> lines;
    for (int y = inset; y < image.height() - inset; ++y) {
        std::optional<std::pair<int, double>> strongest;
        for (int x = inset; x < image.width() - inset; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const double ratio = contrast(pixel, ground);
            if (isColoured(pixel) && (!strongest || ratio > strongest->second))
                strongest = std::pair{pixel.hsvHue(), ratio};
        }
        if (!strongest)
            continue;
        // A row of another hue starts the next line; the rows of one line's hue may have gaps
        // (the breve of "й" above its letter).
        const int hueOff = lines.empty() ? 180 : std::abs(lines.back().first - strongest->first);
        if (std::min(hueOff, 360 - hueOff) > 30)
            lines.push_back(*strongest);
        else if (strongest->second > lines.back().second)
            lines.back() = *strongest;
    }
    return lines;
}

/// The tooltip the chart box shows at (x, y), as it is on the screen.
QImage tooltipPicture(QWidget* box, QPoint at)
{
    QHelpEvent event(QEvent::ToolTip, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event);
    const auto windows = QApplication::topLevelWidgets();
    const auto tip = std::find_if(windows.begin(), windows.end(),
                                  [](const QWidget* w) { return w->inherits("QTipLabel") && w->isVisible(); });
    if (tip == windows.end())
        return {};
    const QImage picture = (*tip)->grab().toImage();
    QToolTip::hideText();
    return picture;
}

/// The readout's cycle names, found on the tooltip's pixels: each line's hue and contrast.
void expectReadableCycleNames(const QImage& tooltip, const char* palette)
{
    ASSERT_FALSE(tooltip.isNull()) << palette << ": no tooltip shown";
    const QColor ground = mostCommonColour(tooltip);
    // Each line of the readout's first three after the date begins with a cycle name; at this
    // day no crossing line follows.
    const auto lines = colouredLines(tooltip, ground, 3);
    ASSERT_EQ(lines.size(), 3u) << palette;
    const int hues[] = {240, 0, 120};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int hueOff = std::abs(lines[i].first - hues[i]);
        EXPECT_LE(std::min(hueOff, 360 - hueOff), 20) << palette << " line " << i + 1;
        EXPECT_GE(lines[i].second, 4.5) << palette << " line " << i + 1 << " on " << ground.name().toStdString();
    }
}

TEST_F(DarkDesktop, TooltipCycleNamesReadOnTheDesktopsTooltipColours)
{
    expectReadableCycleNames(tooltipPicture(control<QWidget>("PaintBox1"), {100, 150}), "dark");
}

TEST_F(MainAccessibility, TooltipCycleNamesReadOnTheDefaultTooltipColours)
{
    expectReadableCycleNames(tooltipPicture(control<QWidget>("PaintBox1"), {100, 150}), "light");
}

/// How the button's glyph stands out from its face: the contrast of its most contrasting ink
/// against the face pixel within the glyph's bounds it contrasts least with (the face is a
/// gradient). The glyph's pixels are those that a clear glyph of the same size leaves as face.
double glyphContrast(QAbstractButton* button)
{
    const QImage shown = button->grab().toImage();
    const QIcon glyph = button->icon();
    QPixmap clear(button->iconSize());
    clear.fill(Qt::transparent);
    button->setIcon(QIcon(clear));
    const QImage face = button->grab().toImage();
    button->setIcon(glyph);

    QRect bounds;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != face.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    std::set<QRgb> inks;
    std::set<QRgb> grounds;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            grounds.insert(face.pixel(x, y));
            if (shown.pixel(x, y) != face.pixel(x, y))
                inks.insert(shown.pixel(x, y));
        }
    }
    double strongest = 0;
    for (const QRgb ink : inks) {
        double weakest = 21;
        for (const QRgb ground : grounds)
            weakest = std::min(weakest, contrast(QColor(ink), QColor(ground)));
        strongest = std::max(strongest, weakest);
    }
    return strongest;
}

struct GlyphButton {
    const char* name;
    Glyph glyph;
};
// clang-format off
const GlyphButton GlyphButtons[] = {
    {"BitBtn1", Glyph::Help},            {"BitBtn2", Glyph::Ok},
    {"SpeedButton1", Glyph::DayBack},    {"SpeedButton2", Glyph::DayForward},
    {"SpeedButton3", Glyph::PageBack},   {"SpeedButton4", Glyph::PageForward},
    {"SpeedButton5", Glyph::Printer},    {"SpeedButton6", Glyph::Diskette},
};
// clang-format on

TEST_F(DarkDesktop, ButtonGlyphsStandOutFromTheirFaces)
{
    // Pictures that captions or hints explain: the bound for graphics, 3 : 1.
    for (const GlyphButton& b : GlyphButtons)
        EXPECT_GE(glyphContrast(control<QAbstractButton>(b.name)), 3.0) << b.name;
}

TEST_F(MainAccessibility, ButtonGlyphsAreShownAsDrawnOnTheDefaultPalette)
{
    for (const GlyphButton& b : GlyphButtons) {
        const auto* button = control<QAbstractButton>(b.name);
        const QImage shown = button->icon().pixmap(button->iconSize(), 1.0).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
                  glyphPixmap(b.glyph).toImage().convertToFormat(QImage::Format_ARGB32))
            << b.name;
    }
}

} // namespace
} // namespace zelvano::test
