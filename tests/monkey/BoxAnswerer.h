#ifndef ZELVANO_TESTS_MONKEY_BOXANSWERER_H
#define ZELVANO_TESTS_MONKEY_BOXANSWERER_H

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

namespace zelvano::monkey {

class MonkeyRandom;
class ReachCounts;

/**
 * @brief Answers every message box the program shows, the way a user might (Enter, Escape,
 * the window's close button, one of its buttons), and every menu that opens (an item, in a
 * submenu too, or none), chosen by the run's random numbers; notes the items of the chart's
 * menu chosen in @p reach; and holds the rules for boxes:
 * never two error boxes open at once, never an endless series of them for one event.
 *
 * The answer is posted to the box when it is shown, so it arrives through the box's own
 * event loop and the run stays the same at any speed.
 */
class BoxAnswerer final : public QObject {
public:
    BoxAnswerer(MonkeyRandom& random, ReachCounts& reach);

    /// The texts of the boxes shown since the last call.
    QStringList take();
    long answered() const { return m_answered; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answerMenu(QMenu* menu);
    /// Closes @p menu from its own loop and then runs @p item, if any.
    static void closeMenu(QMenu* menu, QAction* item);

    MonkeyRandom& m_random;
    ReachCounts& m_reach;
    QStringList m_shown;
    long m_answered = 0;
};

} // namespace zelvano::monkey

#endif
