#pragma once
// The "Functions" window: the list of the document's functions, in plotting order, and the
// definition and plotting settings of the current one. Every change is written straight into
// the functions; the picture follows at once (automatic redraw) or on "&Draw".

#include <QDialog>
#include <cstdint>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class ColourSwatch;
class CaptionDelegate;

namespace curvix {
class MathFunc;
}

class TFuncEditor : public QDialog {
    Q_OBJECT
public:
    // The layout rules are stated for the outer size of a window with the classic dialog frame,
    // which is this much larger than the client area.
    static constexpr int kFrameWidth = 8;
    static constexpr int kFrameHeight = 27;

    explicit TFuncEditor(QWidget* parent = nullptr);
    ~TFuncEditor() override;

    // Rebuilds the list from the plot view's functions and shows the first of them.
    void RefreshList();

    std::int32_t CurrentIndex();
    curvix::MathFunc* CurrentFunction();
    void RefreshControls();

    void ListView1Change();
    // Ends an in-place edit of item `index` with `text`; answers the caption the item keeps.
    QString ListView1Edited(int index, const QString& text);
    void ListView1Exit();
    void PopupFunctionsPopup();
    void fnAddClick();
    // Adds the derivative (pmDifferentiate) or the integral (pmIntegrate) of the selected one.
    void fnAddDerivedClick(int modifier);
    void fnDeleteClick();
    void fnMoveUpClick();
    void fnMoveDownClick();
    void Memo1Change();
    void Memo1Exit();
    void Shape1MouseDown();
    void chkErrorLineClick();
    void chkWhereClick(QAbstractButton* button);
    void edtExit(QLineEdit* box);
    void rdgPlotModifierClick(int item);
    void sbAutoRedrawClick();
    void DrawClick();
    void BtnCloseClick();
    void FormResize();

    std::int32_t CurrentIndexState() const { return currentIndex; }
    bool RedrawPending() const { return redrawPending; }
    bool CaptionEditOpen() const;

    QLabel* Label1;
    QLabel* Label2;
    QTreeWidget* ListView1;
    QPlainTextEdit* Memo1;
    // Below the definition: why it does not compile; hidden while it compiles.
    QLabel* lblCompileProblem;
    QGroupBox* GroupBox1;
    QRadioButton* radPlotWhere0;
    QRadioButton* radPlotWhere1;
    QLineEdit* edtDomainMin;
    QLabel* Label3;
    QLineEdit* edtDomainMax;
    QRadioButton* radPlotWhere2;
    ColourSwatch* Shape1;
    QCheckBox* chkErrorLine;
    QGroupBox* rdgPlotModifier;
    QButtonGroup* rdgPlotModifierItems;
    QLineEdit* edtC;
    QToolButton* sbAutoRedraw;
    QPushButton* Draw;
    QPushButton* BtnClose;
    QMenu* PopupFunctions;
    QAction* fnAdd;
    QAction* fnAddDerivative;
    QAction* fnAddIntegral;
    QAction* fnDelete;
    QAction* fnMoveUp;
    QAction* fnMoveDown;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CaptionDelegate;

    void CreateControls();
    void ConnectHandlers();
    void FormShow();
    void FormClose();
    bool ListView1KeyDown(int key);
    // Every edit of a function: the document is modified, the picture follows and the Edit menu
    // can take it back under the name what.
    void RecordChange(const QString& what);
    int FirstSelectedIndex() const;
    int SelectedCount() const;
    void SelectOnly(int index);
    void ShowEmptyState();
    void ShowFunction(const curvix::MathFunc& function);
    void EnableDependentBoxes();
    void ShowCompileProblem();
    bool MemoIsActive() const;

    // How much wider than designed the font in use makes the error-line box; the box then grows
    // to the left, so that its right edge keeps its place.
    int errorLineOverflow = 0;

    std::int32_t currentIndex = -1;
    bool redrawPending = false;
    // Set while the editor itself writes into the memo or restructures the list, so that its
    // own changes are not taken for the user's.
    bool refreshing = false;
    CaptionDelegate* captionDelegate;
    QWidget* openCaptionEditor = nullptr;
};
