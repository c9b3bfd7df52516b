#ifndef ZELVANO_APP_APPLICATION_H
#define ZELVANO_APP_APPLICATION_H

#include <QApplication>

namespace zelvano {

/**
 * @brief The application object: its title is "Zelvano", its desktop file name the id of the
 * installed desktop entry, its window icon the program's icon.
 *
 * It catches nothing: every handler of ours catches its own failures and shows them in the
 * error box (ui/Guarded.h), so no exception reaches Qt's event delivery.
 */
class Application final : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
};

} // namespace zelvano

#endif
