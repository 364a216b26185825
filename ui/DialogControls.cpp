#include "ui/DialogControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

#include "ui/LocaleSeparator.h"
#include "util/NumberText.h"

QFont DialogFont() {
    QFont font = QApplication::font();
    font.setFamilies(
        {"MS Sans Serif", "Arial", "Liberation Sans", "Nimbus Sans", "Helvetica", font.family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void FitWidth(QWidget* control, int designWidth, int room) {
    int wanted = std::clamp(control->sizeHint().width(), designWidth, std::max(designWidth, room));
    control->resize(wanted, control->height());
}

QColor ToQColor(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

std::uint32_t FromQColor(const QColor& colour) {
    QColor rgb = colour.toRgb();
    return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8 |
           static_cast<std::uint32_t>(rgb.blue()) << 16;
}

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent), fill(Qt::white) {
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::SetFill(const QColor& newFill) {
    fill = newFill;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT pressed();
}

namespace {

class LeaveFilter : public QObject {
public:
    LeaveFilter(QWidget* widget, std::function<void()> onLeave)
        : QObject(widget), widget(widget), onLeave(std::move(onLeave)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget && event->type() == QEvent::FocusOut) {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            QWidget* next = QApplication::focusWidget();
            bool withinWindow = reason != Qt::ActiveWindowFocusReason &&
                                reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
            bool intoOwnChild = next && widget->isAncestorOf(next);
            if (withinWindow && !intoOwnChild)
                onLeave();
        }
        return false;
    }

private:
    QWidget* widget;
    std::function<void()> onLeave;
};

class FirstShowCentring : public QObject {
public:
    explicit FirstShowCentring(QWidget* window) : QObject(window), window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && event->type() == QEvent::Show) {
            // The show event comes before the window is mapped: it appears in its place at once.
            QRect frame = window->frameGeometry();
            if (const QScreen* screen = window->screen())
                frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
            deleteLater();
            window->removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget* window;
};

} // namespace

QString FormatNumber(long double value) {
    return QString::fromStdString(curvix::FormatShortest(value, LocaleDecimalSeparator()));
}

QString FormatExactNumber(long double value) {
    return QString::fromStdString(curvix::FormatExact(value, LocaleDecimalSeparator()));
}

std::optional<long double> ReadNumber(const QString& text) {
    // A number beyond the range of the reals does not convert: it would come back as an
    // infinity, which no box can show as a number.
    std::optional<long double> value =
        curvix::ParseReal(text.toStdString(), LocaleDecimalSeparator());
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

long double ReadNumber(const QLineEdit* box, long double fallback) {
    return ReadNumber(box->text()).value_or(fallback);
}

QLineEdit* NamedEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

int NumberBoxWidth(const QLineEdit* box, int designWidth) {
    const QString widest = FormatNumber(-8.88888888888888e-4888L);
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
    // The line edit keeps two pixels each side of its text, and room for the cursor.
    const QMargins margins = box->textMargins();
    const int text =
        box->fontMetrics().horizontalAdvance(widest) + 2 * 2 + margins.left() + margins.right() + 1;
    const QSize needed =
        box->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(text, 1), box);
    return std::max(designWidth, needed.width());
}

// Resources compiled into a static library are registered only when asked for by name.
static void RegisterDialogResources() {
    static bool registered = false;
    if (!registered) {
        Q_INIT_RESOURCE(dialogs);
        registered = true;
    }
}

QIcon AutoUpdateIcon() {
    RegisterDialogResources();
    QIcon icon;
    const QSize size(16, 16);
    icon.addFile(":/icons/autoupdate-up.svg", size, QIcon::Normal, QIcon::Off);
    icon.addFile(":/icons/autoupdate-disabled.svg", size, QIcon::Disabled, QIcon::Off);
    icon.addFile(":/icons/autoupdate-disabled.svg", size, QIcon::Disabled, QIcon::On);
    icon.addFile(":/icons/autoupdate-pressed.svg", size, QIcon::Active, QIcon::Off);
    icon.addFile(":/icons/autoupdate-pressed.svg", size, QIcon::Selected, QIcon::Off);
    icon.addFile(":/icons/autoupdate-down.svg", size, QIcon::Normal, QIcon::On);
    icon.addFile(":/icons/autoupdate-down.svg", size, QIcon::Active, QIcon::On);
    icon.addFile(":/icons/autoupdate-down.svg", size, QIcon::Selected, QIcon::On);
    return icon;
}

void OpenInTheMiddleOfTheScreen(QWidget* window) {
    window->installEventFilter(new FirstShowCentring(window));
}

void WhenLeft(QWidget* widget, std::function<void()> onLeave) {
    widget->installEventFilter(new LeaveFilter(widget, std::move(onLeave)));
}
