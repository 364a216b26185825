#pragma once
// Drives the real modal windows (file dialogs, message boxes) the way a user would: each step
// runs once the modal window it waits for is up, from a timer of the modal window's own loop,
// so that a test can see what the program shows before anything is answered.

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    ModalScript() {
        connect(&timer, &QTimer::timeout, this, &ModalScript::Poll);
        timer.start(10);
    }

    // The next step runs on the next modal window shown.
    void Then(Step step) { steps.push_back(std::move(step)); }

    bool Done() const { return steps.empty(); }

    // What a file dialog shows, and the user's answer: a name typed into its name box and Enter.
    static void TypeName(QWidget* modal, const QString& name) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        // A user typing has the focus in the name box, and the dialog then drops what its lists
        // hold selected; otherwise a file the dialog selects once its folder has been read (the
        // one named the last time) would be taken instead of the name typed.
        for (auto* list : dialog->findChildren<QAbstractItemView*>())
            list->clearSelection();
        if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            box->setFocus(Qt::OtherFocusReason);
            box->setText(name);
        }
        static_cast<QDialog*>(dialog)->accept(); // what Enter in the name box does
    }

    static void Close(QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->done(QMessageBox::No);
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (steps.empty() || !modal || modal == busy || !modal->isVisible())
            return;
        // A window is answered once per showing; the same dialog shown again is a new step.
        busy = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            connect(
                dialog, &QDialog::finished, this, [this] { busy = nullptr; },
                Qt::SingleShotConnection);
        Step step = std::move(steps.front());
        steps.pop_front();
        step(modal);
    }

    QTimer timer;
    std::deque<Step> steps;
    QWidget* busy = nullptr;
};
