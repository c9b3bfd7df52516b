/*
 * Builds the main window for UI tests with scripted services, a clock, a settings key factory, a
 * link opener, a reminder timer and a save prompt that answers from a queue, then waits until the
 * window is active. A paint counter on the chart box lets tests count redraws, and settle flushes
 * background stores and pending events before a test looks. directChart renders the expected chart
 * straight from the window's inputs at the box's device size, and pixelsOffChart compares it pixel
 * by pixel with the box's image.
 */
#include "MainFormFixture.h"

#include "export/QPainterCanvas.h"
#include "ui/DateTimePicker.h"
#include "ui/PaintBox.h"
#include "ui/PersonSwitch.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace zelvano::test {

PaintCounter::PaintCounter(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++m_count;
    return QObject::eventFilter(watched, event);
}

// Each call records the preset it was offered and hands out queued answers front first; when the
// queue is empty it returns an empty optional, which means cancel.
std::optional<SaveChoice> ScriptedPrompt::ask(QWidget*, const SaveChoice& preset)
{
    m_presets.push_back(preset);
    std::optional<SaveChoice> answer;
    if (!m_answers.empty()) {
        answer.swap(m_answers.front());
        m_answers.pop_front();
    }
    return answer;
}

QRect deviceArea(const QWidget& widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    // The widget's origin is mapped into window coordinates and scaled with its size by the device
    // pixel ratio.
    const QRectF area(QPointF(widget.mapTo(widget.window(), QPoint())) * ratio, QSizeF(widget.size()) * ratio);
    // A pixel is the widget's when its centre lies past the left or top edge and not past the
    // right or bottom edge.
    const auto first = [](qreal edge) { return static_cast<int>(std::floor(edge + 0.5)); };
    // With ratio 1.5, a widget at x 10 and 21 wide spans 15.0 to 46.5, and rounding gives pixels
    // 15 to 46, 32 in all.
    return QRect(QPoint(first(area.left()), first(area.top())),
                 QPoint(first(area.right()) - 1, first(area.bottom()) - 1));
}

QSize deviceSize(const QWidget& widget)
{
    return deviceArea(widget).size();
}

MainFormFixture::MainFormFixture()
{
    restartForm();
}

void MainFormFixture::restartForm()
{
    // The counter watches a box of the old form, so it is dropped before that form is destroyed.
    m_redraws.reset();
    m_form.reset();
    m_form = std::make_unique<TMainForm>(
        MainServices{m_clock, [this] { return std::make_unique<ForwardingKey>(m_settings); }, m_opener, m_reminderTimer,
                     std::make_unique<ScriptedPrompt>(m_saveAnswers, m_savePresets), QString()});
    m_form->show();
    m_form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    // The counter is installed after the window is shown and active, and settle then clears its
    // count, so tests count from zero.
    m_redraws = std::make_unique<PaintCounter>(control<PaintBox>("PaintBox1"));
    settle();
}

MainFormFixture::~MainFormFixture()
{
    m_redraws.reset();
    m_form.reset();
}

void MainFormFixture::settle()
{
    // What the window stores off its GUI thread is in the store before a test looks.
    if (auto* people = m_form->findChild<PersonSwitch*>())
        people->flush();
    // The second pass handles events posted while the first pass ran.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    takeRedraws();
}

QImage MainFormFixture::directChart(int days, const ChartMarks& marks,
                                    const std::optional<Comparison>& comparison) const
{
    const PaintBox* box = control<PaintBox>("PaintBox1");
    ChartInputs inputs;
    inputs.days = days;
    inputs.birthDate = control<DateTimePicker>("DateTimePicker1")->value();
    inputs.birthTime = control<DateTimePicker>("DateTimePicker2")->value();
    inputs.startDate = control<DateTimePicker>("DateTimePicker3")->value();
    inputs.periods = m_form->periods();
    inputs.marks = marks;
    inputs.comparison = comparison;

    // Yellow fills whatever the chart leaves undrawn, at the box's size in device pixels.
    QImage image(deviceSize(*box), QImage::Format_RGB32);
    image.fill(QColor(255, 255, 0));
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        renderChart(canvas, image.width(), image.height(), inputs);
    }
    return image;
}

int MainFormFixture::pixelsOffChart(int days, const ChartMarks& marks) const
{
    const QImage expected = directChart(days, marks);
    const QImage& shown = control<PaintBox>("PaintBox1")->image();
    // Differently sized images count every expected pixel as off.
    if (shown.size() != expected.size())
        return expected.width() * expected.height();
    int off = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            off += shown.pixel(x, y) != expected.pixel(x, y);
    return off;
}

} // namespace zelvano::test
