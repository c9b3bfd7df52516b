#ifndef ZELVANO_APP_APPLICATION_H
#define ZELVANO_APP_APPLICATION_H

#include <QApplication>

namespace zelvano {

/**
 * @brief The application object: its title is "Zelvano", its desktop file name the id of the
 * installed desktop entry, its window icon the program's icon; every exception that leaves an
 * event handler is shown in the error box, after which the program carries on.
 *
 * The error box is a critical message box with no owner window, captioned with the title,
 * with an OK button and the text of errorBoxText().
 */
class Application final : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

/**
 * @brief The error box's text for an exception's @p message: the message, with a full stop
 * appended when it is not empty and its last character's code is above that of the full stop.
 *
 * So a message ending in ".", "'", ")", "!" or a space gets none, one ending in a letter or a
 * digit gets one.
 */
QString errorBoxText(const QString& message);

/// @brief Shows the error box for @p message and waits until it is closed.
void showErrorBox(const QString& message);

} // namespace zelvano

#endif
