#pragma once
// The modal "About Curvix" box with the author's web page and mail address as links.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutFrm(QWidget* parent = nullptr);

    // Opens the web page when sender is WebSite, a new mail otherwise; the box stays open.
    void InternetClick(QWidget* sender);

    static QString WebAddress();
    static QString MailLink();

    QFrame* Bevel1;
    QLabel* Label4;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* WebSite;
    QLabel* Label3;
    QLabel* EMail;
    // The program's version, beside "&Ok", where a report of a problem looks for it.
    QLabel* lblVersion;
    QPushButton* Ok;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
