// The window as screen readers, dark desktop themes and other locales meet it.
#include "MainFormFixture.h"
#include "ui/DateTimePicker.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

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
    // clang-format off
    const AccessibleText cases[] = {
        {"StaticText1", "Дата рождения:", ""},          {"DateTimePicker1", "Дата рождения", ""},
        {"DateTimePicker2", "Время рождения", birthTimeHint},
        {"DateTimePicker3", "Расчетная дата", ""},      {"SpinEdit1", "Интервал", "Интервал в днях"},
        {"SpeedButton1", "День назад", "День назад"},   {"SpeedButton2", "День вперёд", "День вперёд"},
        {"SpeedButton3", "На страницу назад", "На страницу назад"},
        {"SpeedButton4", "На страницу вперёд", "На страницу вперёд"},
        {"SpeedButton5", "Вывести на принтер", "Вывести на принтер"},
        {"SpeedButton6", "Сохранить в файл", "Сохранить в файл"},
        {"BitBtn1", "Справка", ""},                     {"BitBtn2", "О программе", ""},
        {"MaskEdit1", "физический", ""},                {"MaskEdit2", "эмоциональный", ""},
        {"MaskEdit3", "интеллектуальный", ""},          {"StaticText7", "интеллектуальный:", ""},
        {"SpinButton2", "Изменить период: эмоциональный", ""},
        {"Memo1", "Примечание", ""},                    {"Button1", "стандартные значения", ""},
    };
    // clang-format on
    for (const AccessibleText& c : cases) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(control<QWidget>(c.control));
        ASSERT_NE(item, nullptr) << c.control;
        EXPECT_EQ(item->text(QAccessible::Name), c.name) << c.control;
        EXPECT_EQ(item->text(QAccessible::Description), c.description) << c.control;
    }
}

struct TimeFieldCase {
    QLocale locale;
    QString shown;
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

TEST_P(TimeField, ShowsTheWholeTimeWithinTheFieldAndKeepsTheSeconds)
{
    // Qt carries its own locale data; a locale it lacks would fall back to C without a word.
    ASSERT_EQ(QLocale().language(), GetParam().locale.language()) << "locale data missing";
    auto* field = control<DateTimePicker>("DateTimePicker2");
    field->setTime(QTime(0, 0, 37));
    // Widened the field shows the seconds, back at its width it may not; the time keeps them.
    field->resize(200, field->height());
    EXPECT_TRUE(field->displayFormat().contains(u's'));
    field->resize(80, field->height());
    const auto* text = field->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->displayText(), GetParam().shown);
    EXPECT_EQ(field->time(), QTime(0, 0, 37));
    EXPECT_LE(QFontMetrics(text->font()).horizontalAdvance(text->displayText()), text->width() - 5);
}

INSTANTIATE_TEST_SUITE_P(Locales, TimeField,
                         ::testing::Values(TimeFieldCase{QLocale(QLocale::English, QLocale::UnitedStates), "12:00 AM"},
                                           TimeFieldCase{QLocale(QLocale::Russian, QLocale::Russia), "00:00:37"},
                                           TimeFieldCase{QLocale::c(), "00:00:37"}));

/// The desktop's palette of a dark theme: light texts on dark grounds.
QPalette darkPalette()
{
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::HighlightedText, QColor(0x10, 0x10, 0x10));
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

} // namespace
} // namespace zelvano::test
