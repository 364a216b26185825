#pragma once
// Small pieces shared by the dialogs: the colour swatch, the conversions between the program's
// 0x00BBGGRR colours and QColor, number boxes in the user's locale, the picture of the
// automatic-update toggles and the "control was left" notification.

#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

// The dialogs are laid out for an 11-pixel sans-serif font of the classic width; the first of
// these families that the system has keeps the captions within their controls.
QFont DialogFont();

// An edit box and a button with the object names the tests and the styles find them by; the
// button never answers Enter on its own.
QLineEdit* NamedEdit(QWidget* parent, const char* name);
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption);

// The design width of a caption's control, widened up to room pixels when the font in use needs
// more for the caption.
void FitWidth(QWidget* control, int designWidth, int room);

QColor ToQColor(std::uint32_t colour);
std::uint32_t FromQColor(const QColor& colour);

// A filled rectangle with a thin black outline that reports a press of any mouse button.
class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    void SetFill(const QColor& fill);
    QColor Fill() const { return fill; }

Q_SIGNALS:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor fill;
};

// Numbers in boxes: the general 15-digit form with the locale's decimal separator; reading
// accepts that separator and ".". Nothing when the text is not a number or one beyond the range.
QString FormatNumber(long double value);
// Every digit an extended real needs to read back as itself, and no more.
QString FormatExactNumber(long double value);
std::optional<long double> ReadNumber(const QString& text);
// The value of the box, or fallback when its text is not a number.
long double ReadNumber(const QLineEdit* box, long double fallback);

// The width a number box needs to show the widest number FormatNumber writes (sign, 15 digits,
// separator and a four-digit exponent) whole, in the box's font; at least designWidth.
int NumberBoxWidth(const QLineEdit* box, int designWidth);

// The four-state picture (up, disabled, pressed, held down) of the toggles that keep a dialog
// and the picture in step.
QIcon AutoUpdateIcon();

// The first time the window is shown it opens in the middle of its screen; later showings keep
// the place where the user left it.
void OpenInTheMiddleOfTheScreen(QWidget* window);

// Calls onLeave whenever the widget loses the focus to another control of its own window. A
// switch to another window, a popup menu or a modal box is not leaving: the control keeps the
// focus within its window and nothing is committed behind the user's back.
void WhenLeft(QWidget* widget, std::function<void()> onLeave);
