#pragma once
// The sketch screen of the field program: the sketches of the shown measurement in a table
// (name, export flags, delete), the sketch editor for the selected one, materials from the
// library, and the exploded view of all sketches. Every change goes straight into the
// measurement's sketch list and marks it modified; the screen keeps its own undo history of
// that list. A history step copies the element records only and shares their sketches, so a
// sketch is made private before it changes and no step ever sees a later edit.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtWidgets/QWidget>

#include "drawing/SketchSelectionDialogs.h"
#include "drawing/SketchWidget.h"
#include "sketch/LibraryItemId.h"
#include "sketch/SketchList.h"

class QGroupBox;
class QItemSelectionModel;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace TqnSD {
class MsrDataModel;
}

namespace FieldDrawing {

class AddAbbreviationPrompt;
class DimPopupMenu;
class SketchExplodedViewWidget;
class TextPopupMenu;

struct ReportSketchFrameClass {
    QGroupBox* groupBox = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* tabSketches = nullptr;
    QWidget* tabExplodedView = nullptr;
    QWidget* sketchListWidget = nullptr;
    QTableWidget* sketchTableWidget = nullptr;
    QPushButton* removeAllSketchesButton = nullptr;
    QPushButton* changeSketchSelectionButton = nullptr;
    QPushButton* showSketchListButton = nullptr;
    SketchWidget* sketchWidget = nullptr;
    QStackedWidget* toolbarStackedWidget = nullptr;
    QWidget* promptPage = nullptr;
    QWidget* editFeaturePage = nullptr;
    QWidget* addAbbreviationPage = nullptr;
    QLabel* sketchPromptLabel = nullptr;
    QPushButton* changeMaterialButton = nullptr;
    QPushButton* infoButton = nullptr;
    QPushButton* editTextButton = nullptr;
    QPushButton* alignTextButton = nullptr;
    QPushButton* moveLeftButton = nullptr;
    QPushButton* moveUpButton = nullptr;
    QPushButton* moveDownButton = nullptr;
    QPushButton* moveRightButton = nullptr;
    QPushButton* sizeDownButton = nullptr;
    QPushButton* sizeUpButton = nullptr;
    AddAbbreviationPrompt* addAbbreviationPrompt = nullptr;
    SketchExplodedViewWidget* explodedViewWidget = nullptr;
    QLabel* explodedViewPromptLabel = nullptr;
};

class ReportSketchFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSketchesTab = 0;
    static constexpr int kExplodedViewTab = 1;
    static constexpr int kPromptPage = 0;
    static constexpr int kEditFeaturePage = 1;
    static constexpr int kAddAbbreviationPage = 2;

    struct UndoStep {
        std::vector<Tqn::SketchList::Element> snapshot;
        int tab = 0;
        int selected = -1;
        int deletedRow = -1;
    };

    // The templater's answers, each a modal dialog unless replaced (tests answer without one).
    // A name for the sketch (the current one offered); nothing when cancelled.
    std::function<std::optional<QString>(const QString& current)> m_renameEntry;
    // Told that a name is taken, before the name is asked for again.
    std::function<void()> m_renameRefused;
    // A material of the active library; an id with item number 0 means cancelled.
    std::function<Tqn::LibraryId()> m_materialChoice;
    // All sketches (true) or the current one, the last choice preselected; nothing when cancelled.
    std::function<std::optional<bool>(int lastChoice)> m_applyChoice;
    // One choice per flag row of the overview; nothing when cancelled.
    std::function<std::optional<std::array<SketchOverviewSelectionDlg::Choice, 3>>()> m_flagsChoice;
    // The material record of an id, read from the active library; null when it has none.
    std::function<std::shared_ptr<Tqn::Material>(const Tqn::LibraryId&)> m_materialLoader;

    explicit ReportSketchFrame(QWidget* parent = nullptr);
    ~ReportSketchFrame() override;

    void bindToolButtons(QObject* toolbarOwner);
    void attachMeasurement(TqnSD::MsrDataModel* measurement);

    ReportSketchFrameClass& form() { return *m_form; }
    DimPopupMenu* dimPopupMenu() const { return m_dimMenu; }
    TextPopupMenu* textPopupMenu() const { return m_textMenu; }
    int selectedRow() const { return m_selected; }
    const std::vector<UndoStep>& history() const { return m_steps; }
    int historyPosition() const { return m_position; }
    TqnSD::MsrDataModel* measurement() const { return m_model; }

public slots:
    void onSketchChanged(const Tqn::Sketch& sketch);
    void setPrompt(const QString& prompt);
    void setPrompt();
    void on_tabWidget_currentChanged(int index);
    void on_showSketchListButton_clicked();
    void on_sketchTableWidget_cellPressed(int row, int column);
    void on_sketchTableWidget_checkBoxClicked(bool checked);
    void on_sketchTableWidget_deleteClicked();
    void on_removeAllSketchesButton_clicked();
    void on_changeSketchSelectionButton_clicked();
    void on_sketchWidget_showFeatureControls();
    void on_sketchWidget_showTextControls(int alignment);
    void on_sketchWidget_showSelectAbbrevationControls(const std::vector<SketchAbbreviation>& abbreviations);
    void on_sketchWidget_showInsertAbbrevationControls(const SketchAbbreviation& abbreviation);
    void onChangeAbbreviation();
    void onToolButtonClicked(bool checked);
    void onUndoButtonClicked();
    void onRedoButtonClicked();
    void onExplodedView_createUndo(int index);
    void onExplodedView_sketchSelected(int index);
    void on_changeMaterialButton_clicked();
    void on_infoButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    enum ToolIndex { Pan, Zoom, ZoomFit, Select, Draw, Delete, Undo, Redo, Dim, Text, ToolCount };

    void setupUi();
    void retranslateUi();
    std::vector<Tqn::SketchList::Element>* elements() const;
    void markModified();
    // How the editor takes the sketch it is given: fitted to the view, or, where it is the one
    // already shown (an undo or a redo of its own edits), in the view as it stands.
    enum class View { Fit, Keep };
    void rebuildTable(int row, View view = View::Fit);
    void selectSketch(int row, View view = View::Fit);
    void recordStep(bool clearSelection);
    // The list given back as the snapshot holds it, with the step's tab and selection.
    void restoreStep(int index, bool undoing, const std::vector<Tqn::SketchList::Element>& snapshot);
    void updateUndoRedoButtons();
    void updateEditButtons();
    void checkToolButton(QAbstractButton* button);
    void uncheckAllToolButtons();
    void showSketchListAgain();
    void showNoSketchesPrompt();
    std::shared_ptr<Tqn::Material> findOrLoadMaterial(const Tqn::LibraryId& id);
    QList<QAbstractButton*> menuButtons() const;

    std::unique_ptr<ReportSketchFrameClass> m_form;
    DimPopupMenu* m_dimMenu = nullptr;
    TextPopupMenu* m_textMenu = nullptr;
    TqnSD::MsrDataModel* m_model = nullptr;
    int m_selected = -1;
    int m_tab = 0;
    std::vector<UndoStep> m_steps;
    int m_position = 0;
    std::array<QPushButton*, ToolCount> m_tools {};
    // The prompts the screen writes itself rather than a tool's: a language change writes them anew.
    enum class OwnPrompt { None, Summary, NoSketches };
    OwnPrompt m_ownPrompt = OwnPrompt::None;
};

} // namespace FieldDrawing
