#include "ui/Aboutunit.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "ui/DialogControls.h"
#include "ui/Interaction.h"

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QLabel* MakeLink(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    QLabel* link = MakeLabel(parent, name, text, geometry);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    QPalette blue = link->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(blue);
    link->setCursor(Qt::PointingHandCursor);
    // The full text stays readable when the configured address is longer than the design's box.
    link->setMinimumWidth(geometry.width());
    link->adjustSize();
    return link;
}

// The page's address as shown: without its scheme and without a closing slash.
QString ShownAddress(QString address) {
    for (const char* scheme : {"https://", "http://"})
        if (address.startsWith(scheme))
            address.remove(0, static_cast<int>(std::char_traits<char>::length(scheme)));
    if (address.endsWith('/'))
        address.chop(1);
    return address;
}

} // namespace

QString TAboutFrm::WebAddress() {
    return QStringLiteral(CURVIX_HOMEPAGE);
}

QString TAboutFrm::MailLink() {
    return QStringLiteral("mailto:") + QStringLiteral(CURVIX_EMAIL);
}

TAboutFrm::TAboutFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutFrm");
    setWindowTitle("About Curvix");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(DialogFont());
    setFixedSize(265, 125);
    OpenInTheMiddleOfTheScreen(this);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(1, 1, 263, 90);

    Label4 = MakeLabel(this, "Label4", "Curvix by Tovan", QRect(8, 8, 249, 13));
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont underlined = Label4->font();
    underlined.setUnderline(true);
    Label4->setFont(underlined);
    Label4->resize(Label4->width(), std::max(Label4->height(), Label4->sizeHint().height()));

    Label1 = MakeLabel(this, "Label1",
                       "This is an interactive program which lets you explore functions of one "
                       "variable. Hope it is useful to you!",
                       QRect(8, 24, 249, 33));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    // A font wider than the design's wraps the text over more lines: what follows moves down.
    int extra = std::max(0, Label1->heightForWidth(Label1->width()) - Label1->height());
    Label1->resize(Label1->width(), Label1->height() + extra);
    Bevel1->resize(Bevel1->width(), Bevel1->height() + extra);
    setFixedSize(265, 125 + extra);

    Label2 = MakeLabel(this, "Label2", "Visit :", QRect(56, 56 + extra, 30, 13));
    WebSite = MakeLink(this, "WebSite", ShownAddress(WebAddress()), QRect(88, 56 + extra, 111, 13));
    Label3 = MakeLabel(this, "Label3", "EMail :", QRect(48, 72 + extra, 38, 13));
    EMail = MakeLink(this, "EMail", QStringLiteral(CURVIX_EMAIL), QRect(88, 72 + extra, 93, 13));
    WebSite->installEventFilter(this);
    EMail->installEventFilter(this);

    Ok = new QPushButton("&Ok", this);
    Ok->setObjectName("Ok");
    Ok->setGeometry(96, 96 + extra, 75, 25);
    Ok->setDefault(true);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);

    lblVersion = MakeLabel(this, "lblVersion", QStringLiteral("Version " CURVIX_VERSION),
                           QRect(175, 102 + extra, 86, 13));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TAboutFrm::InternetClick(QWidget* sender) {
    CurrentInteraction().OpenUrl(sender == WebSite ? WebAddress() : MailLink());
}

bool TAboutFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == WebSite || watched == EMail)) {
        InternetClick(static_cast<QWidget*>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutFrm::keyPressEvent(QKeyEvent* event) {
    // The box has no cancel button: only "&Ok", Enter and the close box end it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
