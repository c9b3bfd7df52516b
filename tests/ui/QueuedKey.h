#ifndef ZELVANO_TESTS_UI_QUEUEDKEY_H
#define ZELVANO_TESTS_UI_QUEUEDKEY_H

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace zelvano::test {

/**
 * @brief Queues a click of @p key for whichever widget has the focus when it is handled, as
 * the window system delivers keys that arrived while the program was busy.
 */
inline void queueKey(Qt::Key key)
{
    QMetaObject::invokeMethod(
        qApp,
        [key] {
            if (QWidget* focused = QApplication::focusWidget())
                QTest::keyClick(focused, key);
        },
        Qt::QueuedConnection);
}

} // namespace zelvano::test

#endif
