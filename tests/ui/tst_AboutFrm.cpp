#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "ui/Aboutunit.h"
#include "ui/ScriptedInteraction.h"

class AboutFrmTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedInteraction> interaction;
    std::unique_ptr<QWidget> owner;
    TAboutFrm* about = nullptr;

private Q_SLOTS:
    void init() {
        interaction = std::make_unique<ScriptedInteraction>();
        owner = std::make_unique<QWidget>();
        owner->show();
        about = new TAboutFrm(owner.get());
        about->open();
        QVERIFY(QTest::qWaitForWindowExposed(about));
    }

    void cleanup() {
        owner.reset();
        interaction.reset();
    }

    void showsItsTexts() {
        QCOMPARE(about->windowTitle(), QString("About Curvix"));
        QCOMPARE(about->Label4->text(), QString("Curvix by Tovan"));
        QVERIFY(about->Label4->font().underline());
        QCOMPARE(about->Label1->text(),
                 QString("This is an interactive program which lets you explore functions of "
                         "one variable. Hope it is useful to you!"));
        QCOMPARE(about->Label2->text(), QString("Visit :"));
        QCOMPARE(about->Label3->text(), QString("EMail :"));
        QCOMPARE(about->EMail->text(), QString(CURVIX_EMAIL));
        QVERIFY(QString(CURVIX_HOMEPAGE).contains(about->WebSite->text()));
        QVERIFY(!about->WebSite->text().contains("://"));
        QVERIFY(about->isModal());
    }

    void linksOpenTheirTargetsAndTheBoxStays() {
        QTest::mouseClick(about->WebSite, Qt::LeftButton);
        QTest::mouseClick(about->EMail, Qt::LeftButton);
        QCOMPARE(interaction->openedUrls,
                 QStringList({QString(CURVIX_HOMEPAGE), "mailto:" + QString(CURVIX_EMAIL)}));
        QVERIFY(QString(CURVIX_HOMEPAGE).startsWith("http"));
        QVERIFY(about->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(about));
    }

    void enterClosesAsOk() {
        QTest::keyClick(about, Qt::Key_Return);
        QVERIFY(!about->isVisible());
        QCOMPARE(about->result(), int(QDialog::Accepted));
    }

    void escapeDoesNotClose() {
        QTest::keyClick(about, Qt::Key_Escape);
        QVERIFY(about->isVisible());
        about->Ok->click();
        QVERIFY(!about->isVisible());
        QCOMPARE(about->result(), int(QDialog::Accepted));
    }

    void closeBoxEnds() {
        about->close();
        QVERIFY(!about->isVisible());
    }
};

QTEST_MAIN(AboutFrmTest)
#include "tst_AboutFrm.moc"
