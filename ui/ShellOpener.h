#ifndef ZELVANO_UI_SHELLOPENER_H
#define ZELVANO_UI_SHELLOPENER_H

class QString;
class QWidget;

namespace zelvano {

/**
 * @brief Asks the desktop to "open" an address with its own handler (web browser, mail program).
 *
 * The outcome is not reported: the program shows no message of its own, also when no handler
 * is installed.
 */
class ShellOpener {
public:
    virtual ~ShellOpener() = default;

    /**
     * @brief Opens @p address; @p parent is the window the request comes from (may be null).
     */
    virtual void open(QWidget* parent, const QString& address) = 0;
};

/**
 * @brief The desktop's opener: ShellExecute "open" on Windows, xdg-open elsewhere.
 *
 * On Windows the address goes to the shell unchanged, as 8-bit text in the system code page,
 * with the parent's window as owner and show command 5. Elsewhere xdg-open is started detached
 * with the address as its single argument, made a valid URI: the characters no URI may hold
 * (a space, quotes, anything beyond ASCII as UTF-8) are percent-encoded, the rest stays as it
 * is. No shell takes part, so nothing in the address is interpreted.
 */
class SystemShellOpener final : public ShellOpener {
public:
    void open(QWidget* parent, const QString& address) override;
};

} // namespace zelvano

#endif // ZELVANO_UI_SHELLOPENER_H
