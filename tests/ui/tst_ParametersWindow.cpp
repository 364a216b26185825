// The Parameters window in the running program: its rows follow the free globals of the
// functions, values are typed exactly or set by the slider, a sweep draws every position once,
// and the settings travel with the document through Save and Load.

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "DialogFixture.h"
#include "ProgramFixture.h"
#include "document/DocumentExtension.h"
#include "document/DocumentSnapshot.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/EditCommands.h"
#include "ui/GraphBox.h"
#include "ui/Mainunit.h"
#include "ui/ParametersWindow.h"
#include "ui/ScriptedInteraction.h"
#include "ui/StatusPanels.h"
#include "ui/Windows.h"

class ParametersWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    ParametersWindow* Window() const { return MainForm->ParametersForm(); }
    template <typename Control> Control* Find(const QString& name) const {
        return Window()->findChild<Control*>(name);
    }
    QLineEdit* Box(const QString& name) const { return Find<QLineEdit>(name); }

    void Define(const QString& text, int index = 0) {
        while (plotter->functions->Count() <= index) {
            plotter->functions->Add(new curvix::MathFunc());
        }
        (*plotter->functions)[index]->SetText(text.toStdString());
        plotter->Redraw();
    }

    void OpenWindow() {
        MainForm->ParametersClick();
        QVERIFY(ShowActive(Window()));
    }

    void TypeAndLeave(QLineEdit* box, const QString& text) {
        QVERIFY(box);
        FocusTo(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }

    long double GlobalK() const { return curvix::globalVars.Get("k"); }

    std::string baseline;
    long double baselineK = 0;
    void RecordBaseline() {
        baseline = curvix::ContentSnapshot(*plotter);
        baselineK = GlobalK();
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        user->messages.clear();
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        curvix::globalVars.Clear();
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        folder.reset();
    }

    void menuItemOpensTheWindow() {
        QCOMPARE(MainForm->Parameters->text(), QStringLiteral("Para&meters..."));
        QCOMPARE(MainForm->GraphMenu->actions().indexOf(MainForm->Parameters),
                 MainForm->GraphMenu->actions().indexOf(MainForm->Function) + 1);
        QVERIFY(!Window());
        MainForm->Parameters->trigger();
        QVERIFY(Window() && Window()->isVisible());
        QCOMPARE(Window()->windowTitle(), QStringLiteral("Parameters"));
        QVERIFY2(Window()->Names().isEmpty(), "y=x reads no global");
        QVERIFY(Find<QLabel>("lblNoParameters")->isVisible());
        MainForm->mnuHideDialogsClick();
        QVERIFY(!Window()->isVisible());
    }

    void rowsFollowTheFreeGlobals() {
        OpenWindow();
        Define("y=sin(_k*x)");
        QCOMPARE(Window()->Names(), QStringList{"_k"});
        QVERIFY(!Find<QLabel>("lblNoParameters")->isVisible());
        Define("y=_a*x+_b+_dx+_pi");
        QCOMPARE(Window()->Names(), (QStringList{"_a", "_b"}));
        Define("_a=2", 1);
        // a global some function assigns
        QCOMPARE(Window()->Names(), QStringList{"_b"});
        QVERIFY(Box("edtValue_b"));
        QVERIFY2(!Box("edtValue_a"), "the rows of names that went are gone");
        QVERIFY2(!DocumentModified, "showing rows changes nothing");
    }

    void typedValueIsExactAndGivenBeforeEveryDrawing() {
        Define("y=sin(_k*x)");
        OpenWindow();
        const int before = MainForm->GraphBox->Presentations();
        TypeAndLeave(Box("edtValue_k"), "0.1");
        QVERIFY(DocumentModified);
        QVERIFY(plotter->parameters.Find("_k"));
        QCOMPARE(plotter->parameters.Find("_k")->value, 0.1L);
        QCOMPARE(Box("edtValue_k")->text(), QStringLiteral("0.1"));
        // one new picture
        QCOMPARE(MainForm->GraphBox->Presentations(), before + 1);
        // Anything else may change the global between drawings; each drawing gives it back.
        curvix::globalVars.Set("k", 7);
        plotter->Redraw();
        QCOMPARE(GlobalK(), 0.1L);

        TypeAndLeave(Box("edtValue_k"), "1/3");
        // not a number: kept
        QCOMPARE(plotter->parameters.Find("_k")->value, 0.1L);
        QCOMPARE(Box("edtValue_k")->text(), QStringLiteral("0.1"));
        TypeAndLeave(Box("edtValue_k"), "0.333333333333333333342");
        QCOMPARE(Box("edtValue_k")->text(), QStringLiteral("0.33333333333333333334"));
        QCOMPARE(plotter->parameters.Find("_k")->value, 1.0L / 3.0L);
    }

    void sliderStepsThroughTheRange() {
        Define("y=sin(_k*x)");
        OpenWindow();
        TypeAndLeave(Box("edtMinimum_k"), "0.5");
        TypeAndLeave(Box("edtMaximum_k"), "3");
        TypeAndLeave(Box("edtStep_k"), "0.025");
        auto* slider = Find<QSlider>("sldValue_k");
        QCOMPARE(slider->maximum(), 100);
        slider->setValue(40);
        QCOMPARE(plotter->parameters.Find("_k")->value, 1.5L);
        QCOMPARE(GlobalK(), 1.5L);
        QCOMPARE(Box("edtValue_k")->text(), QStringLiteral("1.5"));
        slider->setValue(100);
        QCOMPARE(plotter->parameters.Find("_k")->value, 3.0L);

        TypeAndLeave(Box("edtMinimum_k"), "5");
        // minimum above maximum
        QCOMPARE(Box("edtMinimum_k")->text(), QStringLiteral("0.5"));
        TypeAndLeave(Box("edtStep_k"), "0");
        QCOMPARE(Box("edtStep_k")->text(), QStringLiteral("0.025"));
        QCOMPARE(plotter->parameters.Find("_k")->minimum, 0.5L);
        QCOMPARE(plotter->parameters.Find("_k")->step, 0.025L);
    }

    void sweepDrawsEveryPositionOnceBackAndForth() {
        Define("y=sin(_k*x)");
        OpenWindow();
        Window()->SetRange("_k", 0, 1, 0.5L);
        Window()->SetValue("_k", 0);
        Window()->SetSpeed("_k", 1000);
        QList<long double> drawn;
        connect(MainForm->GraphBox, &TGraphBox::pictureShown, Window(),
                [&drawn] { drawn << curvix::globalVars.Get("k"); });
        const int before = MainForm->GraphBox->Presentations();
        Find<QToolButton>("btnPlay_k")->click();
        QCOMPARE(Window()->Sweeping(), std::string("_k"));
        QTRY_VERIFY(Window()->SweepFrames() >= 6);
        Find<QToolButton>("btnPlay_k")->click();
        QVERIFY(Window()->Sweeping().empty());
        const int frames = Window()->SweepFrames();
        // one picture a frame
        QCOMPARE(MainForm->GraphBox->Presentations() - before, frames);
        QCOMPARE(drawn.size(), frames);
        const QList<long double> expected = {0.5L, 1, 0.5L, 0, 0.5L, 1};
        QCOMPARE(drawn.mid(0, 6), expected);
        QApplication::processEvents();
        // stopped
        QCOMPARE(Window()->SweepFrames(), frames);
    }

    void onlyOneSweepAtATimeAndHidingStopsIt() {
        Define("y=_a*x+_b");
        OpenWindow();
        Find<QToolButton>("btnPlay_a")->click();
        Find<QToolButton>("btnPlay_b")->click();
        QCOMPARE(Window()->Sweeping(), std::string("_b"));
        QVERIFY(!Find<QToolButton>("btnPlay_a")->isChecked());
        Window()->hide();
        QVERIFY(Window()->Sweeping().empty());
    }

    // Each change made in the window is one step of the undo history, named after what changed;
    // undoing gives back the document's bytes before it and the global's value, redoing the
    // bytes after it. A drag and a sweep are one step each, however many values they pass.
    void everyChangeIsOneUndoStepOfTheDocumentsBytes() {
        struct Case {
            const char* change;
            const char* undoText;
            std::function<void(ParametersWindowTest&)> make;
        };
        const Case cases[] = {
            {"typed value", "&Undo Value of _k",
             [](ParametersWindowTest& t) { t.TypeAndLeave(t.Box("edtValue_k"), "1.75"); }},
            {"range", "&Undo Range of _k",
             [](ParametersWindowTest& t) { t.TypeAndLeave(t.Box("edtMaximum_k"), "3"); }},
            {"speed", "&Undo Speed of _k",
             [](ParametersWindowTest& t) { t.Find<QSpinBox>("spnSpeed_k")->setValue(60); }},
            {"slider drag", "&Undo Slide _k",
             [](ParametersWindowTest& t) {
                 auto* slider = t.Find<QSlider>("sldValue_k");
                 slider->setSliderDown(true);
                 for (int position : {120, 130, 140})
                     slider->setSliderPosition(position);
                 slider->setSliderDown(false);
             }},
            {"slider key", "&Undo Slide _k",
             [](ParametersWindowTest& t) {
                 auto* slider = t.Find<QSlider>("sldValue_k");
                 FocusTo(slider);
                 QTest::keyClick(slider, Qt::Key_Right);
             }},
            {"sweep", "&Undo Sweep _k",
             [](ParametersWindowTest& t) {
                 t.Window()->SetSpeed("_k", 1000);
                 t.RecordBaseline();
                 t.Find<QToolButton>("btnPlay_k")->click();
                 QTRY_VERIFY(t.Window()->SweepFrames() >= 3);
                 t.Find<QToolButton>("btnPlay_k")->click();
             }},
        };
        for (const Case& row : cases) {
            // Each change starts from a fresh window, as the test itself does.
            if (&row != cases) {
                cleanup();
                init();
            }
            Define("y=sin(_k*x)");
            RecordDocumentChange(QStringLiteral("Edit f1"));
            OpenWindow();
            Window()->SetValue("_k", 0.5L);
            RecordBaseline();
            row.make(*this);
            const std::string after = curvix::ContentSnapshot(*plotter);
            const long double valueAfter = GlobalK();
            QVERIFY2(after != baseline, row.change);
            QCOMPARE(MainForm->Undo->text(), QString::fromLatin1(row.undoText));

            MainForm->UndoClick();
            QVERIFY2(curvix::ContentSnapshot(*plotter) == baseline, row.change);
            QCOMPARE(GlobalK(), baselineK);
            QCOMPARE(Box("edtValue_k")->text(), QStringLiteral("0.5"));
            QCOMPARE(Find<QSlider>("sldValue_k")->value(),
                     int(plotter->parameters.Find("_k")->PositionOf(0.5L)));
            MainForm->RedoClick();
            QVERIFY2(curvix::ContentSnapshot(*plotter) == after, row.change);
            QCOMPARE(GlobalK(), valueAfter);
        }
    }

    void settingsTravelWithTheDocument() {
        Define("y=sin(_k*x)");
        OpenWindow();
        Window()->SetRange("_k", 0.5L, 3, 0.025L);
        Window()->SetValue("_k", 2.25L);
        Window()->SetSpeed("_k", 40);
        const curvix::Parameter saved = *plotter->parameters.Find("_k");
        const QString path = folder->filePath("wave.pvx");
        user->AnswerFile(path);
        MainForm->SaveAsClick();
        QVERIFY(!DocumentModified);

        MainForm->NewClick();
        QVERIFY(plotter->parameters.Empty());
        QVERIFY(Window()->Names().isEmpty());
        user->AnswerFile(path);
        MainForm->LoadClick();
        QVERIFY(!DocumentModified);
        QCOMPARE(Window()->Names(), QStringList{"_k"});
        QVERIFY(plotter->parameters.Find("_k"));
        QVERIFY(*plotter->parameters.Find("_k") == saved);
        QCOMPARE(Box("edtValue_k")->text(), QStringLiteral("2.25"));
        QCOMPARE(Find<QSpinBox>("spnSpeed_k")->value(), 40);
        // the loaded picture is drawn with it
        QCOMPARE(GlobalK(), 2.25L);
    }

    void damagedExtensionLoadsTheDocumentWithAMessage() {
        Define("y=sin(_k*x)");
        const QString path = folder->filePath("damaged.pvx");
        user->AnswerFile(path);
        MainForm->SaveAsClick();
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray::fromStdString(std::string(curvix::kExtensionMagic)) + "\x01");
        file.close();

        MainForm->NewClick();
        user->AnswerFile(path);
        MainForm->LoadClick();
        QVERIFY2(user->messages.isEmpty(), "no message box");
        QCOMPARE(MainForm->DocumentPath, path);
        QCOMPARE(QString::fromStdString((*plotter->functions)[0]->text),
                 QStringLiteral("y=sin(_k*x)"));
        QCOMPARE(MainForm->StatusBar->PanelText(0),
                 QString::fromLatin1(curvix::kDamagedExtensionMessage));
    }
};

QTEST_MAIN(ParametersWindowTest)
#include "tst_ParametersWindow.moc"
