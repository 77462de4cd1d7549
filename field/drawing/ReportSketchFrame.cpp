/*
 * Runs the screen on which a measurement's sketches are listed, edited and laid out as an exploded
 * view. Table, editor and exploded view are filled from the model's list of elements, and the
 * editor hands its changes back through onSketchChanged. Before an edit changes the list,
 * recordStep stores a copy of it, which undo and redo put back through restoreStep. m_selected,
 * the row shown in the editor or -1, is shared by most handlers and set by selectSketch.
 * attachMeasurement must supply a model before the handlers have anything to do.
 */
#include "drawing/ReportSketchFrame.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QMargins>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include "drawing/AddAbbreviationPrompt.h"
#include "drawing/ApplyToSketchDialog.h"
#include "drawing/DimPopupMenu.h"
#include "drawing/ExplodedViewArrangement.h"
#include "drawing/SelectLibraryItemDialog.h"
#include "drawing/SketchExplodedViewWidget.h"
#include "drawing/SketchInfoDialog.h"
#include "drawing/TextPopupMenu.h"
#include "kit/Dialog.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "kit/PromptDlg.h"
#include "library/FieldKeys.h"
#include "library/Library.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"

namespace FieldDrawing {

namespace {
namespace report_sketch_frame {

constexpr int kRowHeight = 48;
// The table's columns are the name in 0, the flags in 1 to 3 and the delete button in 4, so
// kDeleteColumn and kColumnCount have to move along when kFlagColumns changes.
constexpr int kFlagColumns = 3;
constexpr int kDeleteColumn = 4;
constexpr int kColumnCount = 5;
// The on-screen keyboard with every key.
constexpr int kFullKeyboard = 6;
// Indexed from 0 while the table's flag columns start at 1: column 2, for instance, stands for
// kColumnFlags[1], the PdfPage flag. The order has to match the titles set in retranslateUi.
constexpr std::array<uint32_t, kFlagColumns> kColumnFlags { Tqn::SketchList::Element::Export,
    Tqn::SketchList::Element::PdfPage, Tqn::SketchList::Element::ExplodedView };

// Two translation contexts are in use, this one for messages, prompts and column titles and
// formTr's for the fixed labels of tabs and buttons. A text looked up in the wrong context comes
// back untranslated.
QString tr(const char* text)
{
    return QCoreApplication::translate("ReportSketchFrame", text);
}
QString formTr(const char* text)
{
    return QCoreApplication::translate("ReportSketchFrameClass", text);
}

// The table highlights rows only when the frame says so: a tap never selects by itself.
class SketchListSelectionModel : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;
    void select(const QModelIndex&, QItemSelectionModel::SelectionFlags) override { }
    void select(const QItemSelection&, QItemSelectionModel::SelectionFlags) override { }
    // Calls the base class by name, since a plain select would land in the empty overrides above.
    // A negative row clears the highlight; otherwise the range from column 0 to columns - 1
    // replaces the former one.
    void highlightRow(int row, int columns)
    {
        if (row < 0) {
            QItemSelectionModel::select(QItemSelection(), QItemSelectionModel::Clear);
            return;
        }
        const QItemSelection rowSelection(model()->index(row, 0), model()->index(row, columns - 1));
        QItemSelectionModel::select(rowSelection, QItemSelectionModel::ClearAndSelect);
    }
};

QPushButton* makeButton(QWidget* parent, const char* name, const QSize& size)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(size);
    return button;
}

// Equal minimum and maximum sizes pin the button at 48 x 48 pixels. An empty icon path leaves the
// button without a picture, for those that get a text in retranslateUi instead.
QPushButton* makeIconButton(QWidget* parent, const char* name, const QString& icon, int iconSize)
{
    auto* button = makeButton(parent, name, QSize(48, 48));
    button->setMaximumSize(48, 48);
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    button->setIconSize(QSize(iconSize, iconSize));
    return button;
}

// Builds the resource path from the two halves of the alignment flags: AlignBottom | AlignHCenter
// gives :/images/TextAlignBottomCenter.png. Without a matching flag the halves fall back to Top
// and Left, so 0 gives TextAlignTopLeft.
QString alignmentIcon(int alignment)
{
    const char* vertical = (alignment & Qt::AlignBottom) != 0 ? "Bottom"
        : (alignment & Qt::AlignVCenter) != 0                 ? "Middle"
                                                              : "Top";
    const char* horizontal = (alignment & Qt::AlignRight) != 0 ? "Right"
        : (alignment & Qt::AlignHCenter) != 0                  ? "Center"
                                                               : "Left";
    return QStringLiteral(":/images/TextAlign%1%2.png").arg(QLatin1String(vertical), QLatin1String(horizontal));
}

void centreOverMainWindow(QWidget* dialog)
{
    if (QWidget* main = Kit::findMainWindow())
        Kit::centerOverWidget(main, dialog, 0);
}

std::optional<QString> askName(QWidget* parent, const QString& current)
{
    Kit::PromptDlg prompt(parent, tr("Rename sketch"), tr("New sketch name"), kFullKeyboard, current);
    // The keyboard opens at once: the text field takes a press as soon as the loop runs.
    QMouseEvent* press = new QMouseEvent(
        QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::postEvent(prompt.m_lineEdit, press);
    centreOverMainWindow(&prompt);
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    return prompt.text();
}

} // namespace report_sketch_frame
} // namespace

namespace rsf = report_sketch_frame;

ReportSketchFrame::ReportSketchFrame(QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<ReportSketchFrameClass>())
{
    // Has to come first: it creates the widgets that the connections below reach through m_form.
    // It also sets the current tab while nothing is connected yet, so on_tabWidget_currentChanged
    // does not run during construction.
    setupUi();
    m_dimMenu = new DimPopupMenu(this);
    m_textMenu = new TextPopupMenu(this);
    m_dimMenu->hide();
    m_textMenu->hide();

    auto& f = *m_form;
    SketchWidget* editor = f.sketchWidget;
    connect(editor, &SketchWidget::sketchChanged, this, &ReportSketchFrame::onSketchChanged);
    connect(editor, &SketchWidget::setPrompt, this, qOverload<const QString&>(&ReportSketchFrame::setPrompt));
    connect(editor, &SketchWidget::showFeatureControls, this, &ReportSketchFrame::on_sketchWidget_showFeatureControls);
    connect(editor, &SketchWidget::showTextControls, this, &ReportSketchFrame::on_sketchWidget_showTextControls);
    connect(editor, &SketchWidget::showSelectAbbrevationControls, this,
        &ReportSketchFrame::on_sketchWidget_showSelectAbbrevationControls);
    connect(editor, &SketchWidget::showInsertAbbrevationControls, this,
        &ReportSketchFrame::on_sketchWidget_showInsertAbbrevationControls);
    connect(f.moveLeftButton, &QPushButton::clicked, editor, &SketchWidget::moveFeatureLeft);
    connect(f.moveUpButton, &QPushButton::clicked, editor, &SketchWidget::moveFeatureUp);
    connect(f.moveDownButton, &QPushButton::clicked, editor, &SketchWidget::moveFeatureDown);
    connect(f.moveRightButton, &QPushButton::clicked, editor, &SketchWidget::moveFeatureRight);
    connect(f.sizeDownButton, &QPushButton::clicked, editor, &SketchWidget::sizeFeatureDown);
    connect(f.sizeUpButton, &QPushButton::clicked, editor, &SketchWidget::sizeFeatureUp);
    connect(f.editTextButton, &QPushButton::clicked, editor, &SketchWidget::editText);
    connect(f.alignTextButton, &QPushButton::clicked, editor, &SketchWidget::changeTextAlignment);
    connect(
        f.addAbbreviationPrompt, &AddAbbreviationPrompt::abbreviationSelected, editor, &SketchWidget::setAbbreviation);
    connect(f.addAbbreviationPrompt, &AddAbbreviationPrompt::changeAbbreviation, this,
        &ReportSketchFrame::onChangeAbbreviation);
    connect(f.explodedViewWidget, &SketchExplodedViewWidget::createUndo, this,
        &ReportSketchFrame::onExplodedView_createUndo);
    connect(f.explodedViewWidget, &SketchExplodedViewWidget::sketchSelected, this,
        &ReportSketchFrame::onExplodedView_sketchSelected);
    connect(f.tabWidget, &QTabWidget::currentChanged, this, &ReportSketchFrame::on_tabWidget_currentChanged);
    connect(f.showSketchListButton, &QPushButton::clicked, this, &ReportSketchFrame::on_showSketchListButton_clicked);
    connect(
        f.sketchTableWidget, &QTableWidget::cellPressed, this, &ReportSketchFrame::on_sketchTableWidget_cellPressed);
    connect(
        f.removeAllSketchesButton, &QPushButton::clicked, this, &ReportSketchFrame::on_removeAllSketchesButton_clicked);
    connect(f.changeSketchSelectionButton, &QPushButton::clicked, this,
        &ReportSketchFrame::on_changeSketchSelectionButton_clicked);
    connect(f.changeMaterialButton, &QPushButton::clicked, this, &ReportSketchFrame::on_changeMaterialButton_clicked);
    connect(f.infoButton, &QPushButton::clicked, this, &ReportSketchFrame::on_infoButton_clicked);

    // Read once by hand, because the tab was chosen before the signal was connected; recordStep
    // stores m_tab with every step.
    m_tab = f.tabWidget->currentIndex();
    m_selected = -1;
    f.changeMaterialButton->setVisible(false);
    f.infoButton->setVisible(false);
}

ReportSketchFrame::~ReportSketchFrame() = default;

void ReportSketchFrame::setupUi()
{
    auto& f = *m_form;
    setObjectName(QStringLiteral("ReportSketchFrame"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    f.groupBox = new QGroupBox(this);
    f.groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(f.groupBox);
    auto* groupLayout = new QVBoxLayout(f.groupBox);
    groupLayout->setContentsMargins(2, 2, 2, 2);
    f.tabWidget = new QTabWidget(f.groupBox);
    f.tabWidget->setObjectName(QStringLiteral("tabWidget"));
    groupLayout->addWidget(f.tabWidget);

    f.tabSketches = new QWidget();
    f.tabSketches->setObjectName(QStringLiteral("tabSketches"));
    auto* sketchesLayout = new QVBoxLayout(f.tabSketches);
    auto* upper = new QHBoxLayout();
    sketchesLayout->addLayout(upper, 1);

    f.sketchListWidget = new QWidget(f.tabSketches);
    f.sketchListWidget->setObjectName(QStringLiteral("sketchListWidget"));
    auto* listLayout = new QVBoxLayout(f.sketchListWidget);
    listLayout->setContentsMargins(0, 0, 0, 0);
    f.sketchTableWidget = new QTableWidget(f.sketchListWidget);
    f.sketchTableWidget->setObjectName(QStringLiteral("sketchTableWidget"));
    listLayout->addWidget(f.sketchTableWidget);
    auto* listButtons = new QHBoxLayout();
    f.removeAllSketchesButton = rsf::makeButton(f.sketchListWidget, "removeAllSketchesButton", QSize(0, 48));
    f.changeSketchSelectionButton = rsf::makeButton(f.sketchListWidget, "changeSketchSelectionButton", QSize(0, 48));
    listButtons->addWidget(f.removeAllSketchesButton);
    listButtons->addWidget(f.changeSketchSelectionButton);
    listLayout->addLayout(listButtons);
    upper->addWidget(f.sketchListWidget);

    f.showSketchListButton = rsf::makeButton(f.tabSketches, "showSketchListButton", QSize(48, 0));
    f.showSketchListButton->setMaximumWidth(48);
    f.showSketchListButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    upper->addWidget(f.showSketchListButton);

    f.sketchWidget = new SketchWidget(f.tabSketches);
    f.sketchWidget->setObjectName(QStringLiteral("sketchWidget"));
    f.sketchWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    upper->addWidget(f.sketchWidget, 1);

    f.toolbarStackedWidget = new QStackedWidget(f.tabSketches);
    f.toolbarStackedWidget->setObjectName(QStringLiteral("toolbarStackedWidget"));
    sketchesLayout->addWidget(f.toolbarStackedWidget);

    f.promptPage = new QWidget();
    f.promptPage->setObjectName(QStringLiteral("promptPage"));
    auto* promptLayout = new QHBoxLayout(f.promptPage);
    // A prompt that wraps onto a second line in a longer language needs the page's whole height.
    const QMargins promptMargins = promptLayout->contentsMargins();
    promptLayout->setContentsMargins(promptMargins.left(), 0, promptMargins.right(), 0);
    f.sketchPromptLabel = new QLabel(f.promptPage);
    f.sketchPromptLabel->setObjectName(QStringLiteral("sketchPromptLabel"));
    f.sketchPromptLabel->setWordWrap(true);
    // Sketch and material names are the templater's and the library's text, never markup.
    f.sketchPromptLabel->setTextFormat(Qt::PlainText);
    promptLayout->addWidget(f.sketchPromptLabel, 1);
    f.changeMaterialButton = rsf::makeButton(f.promptPage, "changeMaterialButton", QSize(120, 48));
    f.infoButton = rsf::makeButton(f.promptPage, "infoButton", QSize(120, 48));
    promptLayout->addWidget(f.changeMaterialButton);
    promptLayout->addWidget(f.infoButton);
    // The stack's pages are chosen by index, so the three addWidget calls have to keep the order
    // kPromptPage, kEditFeaturePage, kAddAbbreviationPage.
    f.toolbarStackedWidget->addWidget(f.promptPage);

    f.editFeaturePage = new QWidget();
    f.editFeaturePage->setObjectName(QStringLiteral("editFeaturePage"));
    auto* featureLayout = new QHBoxLayout(f.editFeaturePage);
    featureLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.editTextButton = rsf::makeIconButton(f.editFeaturePage, "editTextButton", QString(), 32);
    f.alignTextButton = rsf::makeIconButton(
        f.editFeaturePage, "alignTextButton", QStringLiteral(":/images/TextAlignTopLeft.png"), 32);
    f.moveLeftButton
        = rsf::makeIconButton(f.editFeaturePage, "moveLeftButton", QStringLiteral(":/images/ArrowLeft.png"), 24);
    f.moveUpButton = rsf::makeIconButton(f.editFeaturePage, "moveUpButton", QStringLiteral(":/images/ArrowUp.png"), 24);
    f.moveDownButton
        = rsf::makeIconButton(f.editFeaturePage, "moveDownButton", QStringLiteral(":/images/ArrowDown.png"), 24);
    f.moveRightButton
        = rsf::makeIconButton(f.editFeaturePage, "moveRightButton", QStringLiteral(":/images/ArrowRight.png"), 24);
    f.sizeDownButton = rsf::makeIconButton(f.editFeaturePage, "sizeDownButton", QString(), 24);
    f.sizeUpButton = rsf::makeIconButton(f.editFeaturePage, "sizeUpButton", QString(), 24);
    for (QPushButton* b : { f.editTextButton, f.alignTextButton, f.moveLeftButton, f.moveUpButton, f.moveDownButton,
             f.moveRightButton, f.sizeDownButton, f.sizeUpButton })
        featureLayout->addWidget(b);
    f.toolbarStackedWidget->addWidget(f.editFeaturePage);

    f.addAbbreviationPage = new QWidget();
    f.addAbbreviationPage->setObjectName(QStringLiteral("addAbbreviationPage"));
    auto* abbreviationLayout = new QHBoxLayout(f.addAbbreviationPage);
    abbreviationLayout->setContentsMargins(0, 0, 0, 0);
    f.addAbbreviationPrompt = new AddAbbreviationPrompt(f.addAbbreviationPage);
    f.addAbbreviationPrompt->setObjectName(QStringLiteral("addAbbreviationPrompt"));
    abbreviationLayout->addWidget(f.addAbbreviationPrompt);
    f.toolbarStackedWidget->addWidget(f.addAbbreviationPage);
    f.toolbarStackedWidget->setCurrentIndex(kPromptPage);

    f.tabExplodedView = new QWidget();
    f.tabExplodedView->setObjectName(QStringLiteral("tabExplodedView"));
    auto* explodedLayout = new QVBoxLayout(f.tabExplodedView);
    f.explodedViewWidget = new SketchExplodedViewWidget(f.tabExplodedView);
    f.explodedViewWidget->setObjectName(QStringLiteral("explodedViewWidget"));
    explodedLayout->addWidget(f.explodedViewWidget, 1);
    f.explodedViewPromptLabel = new QLabel(f.tabExplodedView);
    f.explodedViewPromptLabel->setObjectName(QStringLiteral("explodedViewPromptLabel"));
    f.explodedViewPromptLabel->setTextFormat(Qt::PlainText);
    f.explodedViewPromptLabel->setWordWrap(true);
    explodedLayout->addWidget(f.explodedViewPromptLabel);

    // The order of these two calls gives the tabs their indices and has to agree with kSketchesTab
    // and kExplodedViewTab.
    f.tabWidget->addTab(f.tabSketches, QString());
    f.tabWidget->addTab(f.tabExplodedView, QString());
    f.tabWidget->setCurrentIndex(kSketchesTab);

    QTableWidget* table = f.sketchTableWidget;
    table->setColumnCount(rsf::kColumnCount);
    // Of the 400 pixels the three flag columns take 210 and the delete column 50, which leaves the
    // stretched name column at most 140. Longer names end in an ellipsis.
    table->setFixedWidth(400);
    table->setShowGrid(false);
    table->verticalHeader()->setVisible(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setTextElideMode(Qt::ElideRight);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // A view does not delete the selection model it gets a replacement for, so the old one is
    // fetched first and deleted once the new one is in place. selectSketch casts the table's
    // selection model to SketchListSelectionModel without a check and relies on this replacement.
    QItemSelectionModel* old = table->selectionModel();
    table->setSelectionModel(new rsf::SketchListSelectionModel(table->model(), table));
    delete old;
    table->setStyleSheet(QStringLiteral("QTableWidget::item{ selection-background-color: #3399FF}"));
    QHeaderView* header = table->horizontalHeader();
    header->setHighlightSections(false);
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c <= rsf::kFlagColumns; ++c)
        table->setColumnWidth(c, 70);
    table->setColumnWidth(rsf::kDeleteColumn, 50);
    retranslateUi();
}

void ReportSketchFrame::retranslateUi()
{
    auto& f = *m_form;
    f.tabWidget->setTabText(kSketchesTab, rsf::formTr("Sketches"));
    f.tabWidget->setTabText(kExplodedViewTab, rsf::formTr("Exploded view"));
    f.removeAllSketchesButton->setText(rsf::formTr("Remove all"));
    f.changeSketchSelectionButton->setText(rsf::formTr("Change selection..."));
    // isHidden is true only when the list itself was put away. isVisible would also be false while
    // the frame or its tab is not on screen, and the arrow would then point the wrong way.
    f.showSketchListButton->setText(f.sketchListWidget->isHidden() ? QStringLiteral(">>") : QStringLiteral("<<"));
    f.changeMaterialButton->setText(rsf::formTr("Material..."));
    f.infoButton->setText(rsf::formTr("Info"));
    f.editTextButton->setText(QStringLiteral("..."));
    f.sizeDownButton->setText(QStringLiteral("-"));
    f.sizeUpButton->setText(QStringLiteral("+"));
    f.sketchTableWidget->setHorizontalHeaderLabels(
        { QString(), rsf::tr("Export"), rsf::tr("PDF\npage"), rsf::tr("Expl\nView"), QString() });
    // The flag columns are 70 pixels wide: their two-line titles ("Страница" / "PDF") fit there in
    // a smaller size of the program's font. The titles carry it themselves, since the table's
    // style sheet paints them in the application's font, whatever the header was given.
    QFont titleFont;
    titleFont.setPointSize(9);
    for (int c = 0; c < f.sketchTableWidget->columnCount(); ++c) {
        if (QTableWidgetItem* title = f.sketchTableWidget->horizontalHeaderItem(c))
            title->setFont(titleFont);
    }
}

// The prompt is renewed only while its page is showing, because setPrompt switches the toolbar to
// that page and would otherwise take the feature or abbreviation controls away.
void ReportSketchFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // A tool's prompt comes again with the tool's next step; the screen's own would not.
        if (m_form->toolbarStackedWidget->currentIndex() == kPromptPage) {
            if (m_ownPrompt == OwnPrompt::Summary)
                setPrompt();
            else if (m_ownPrompt == OwnPrompt::NoSketches)
                showNoSketchesPrompt();
        }
    }
    QWidget::changeEvent(event);
}

// Null without a measurement, so callers check it first. The pointer leads into the model's own
// list, and writing through it changes the measurement without an undo step; recordStep has to be
// called before.
std::vector<Tqn::SketchList::Element>* ReportSketchFrame::elements() const
{
    return m_model ? &m_model->archiveSketches().elements : nullptr;
}

void ReportSketchFrame::markModified()
{
    m_model->setChanged(true);
    if (TqnSD::MsrAttrList* attributes = m_model->attrList())
        attributes->setChanged(true);
}

// The seven tools that sit in the two popup menus instead of in m_tools; whatever applies to all
// tool buttons has to go through both sets.
QList<QAbstractButton*> ReportSketchFrame::menuButtons() const
{
    const auto& d = m_dimMenu->form();
    const auto& t = m_textMenu->form();
    return { d.horButton, d.verButton, d.alignedButton, d.radiusButton, d.angleButton, t.textButton,
        t.abbreviationButton };
}

// Looks the toolbar's buttons up by object name below toolbarOwner. A button that is not found, or
// a null owner, leaves a null in m_tools, which is why each use of an entry is guarded.
void ReportSketchFrame::bindToolButtons(QObject* toolbarOwner)
{
    // The names have to stand in the order of the tool enumerators, since the position in this
    // array is the index into m_tools: the third name is the button found later as
    // m_tools[ZoomFit].
    static constexpr std::array<const char*, ToolCount> kNames { "sketchViewPanButton", "sketchViewZoomButton",
        "sketchViewZoomFitButton", "sketchViewSelectButton", "sktDrawButton", "sktDeleteButton", "sketchUndoButton",
        "sketchRedoButton", "sketchDimButton", "sketchTextButton" };
    for (size_t i = 0; i < kNames.size(); ++i)
        m_tools[i] = toolbarOwner ? toolbarOwner->findChild<QPushButton*>(QLatin1String(kNames[i])) : nullptr;
    if (auto* dim = qobject_cast<Kit::PopupButton*>(m_tools[Dim])) {
        dim->setPopupMenu(m_dimMenu);
        dim->setCheckable(true);
    }
    if (auto* text = qobject_cast<Kit::PopupButton*>(m_tools[Text])) {
        text->setPopupMenu(m_textMenu);
        text->setCheckable(true);
    }
    // Dim and Text are left out, since the entries of their menus are the buttons that start a
    // tool.
    QList<QAbstractButton*> tools = menuButtons();
    for (int i : { Pan, Zoom, Select, Draw, Delete })
        if (m_tools[i])
            tools.append(m_tools[i]);
    for (QAbstractButton* b : tools)
        connect(b, &QAbstractButton::clicked, this, &ReportSketchFrame::onToolButtonClicked);
    if (m_tools[ZoomFit])
        connect(m_tools[ZoomFit], &QPushButton::clicked, m_form->sketchWidget, &SketchWidget::zoomToFit);
    if (m_tools[Undo])
        connect(m_tools[Undo], &QPushButton::clicked, this, &ReportSketchFrame::onUndoButtonClicked);
    if (m_tools[Redo])
        connect(m_tools[Redo], &QPushButton::clicked, this, &ReportSketchFrame::onRedoButtonClicked);
    updateUndoRedoButtons();
}

// Attaching the same measurement again keeps the undo steps; another one drops them, as their
// snapshots are copies of the former measurement's list. Either way the sketch tab opens with row
// 0 selected, if there is one.
void ReportSketchFrame::attachMeasurement(TqnSD::MsrDataModel* measurement)
{
    if (measurement != m_model) {
        m_steps.clear();
        m_position = 0;
        m_model = measurement;
        m_selected = -1;
        updateUndoRedoButtons();
    }
    m_form->tabWidget->setCurrentIndex(kSketchesTab);
    m_form->toolbarStackedWidget->setCurrentIndex(kPromptPage);
    rebuildTable(0);
}

// Fills the table afresh from the list and then selects row. Cells and cell widgets belong to the
// table, which deletes the old ones as new ones take their place.
void ReportSketchFrame::rebuildTable(int row, View view)
{
    auto& f = *m_form;
    QTableWidget* table = f.sketchTableWidget;
    const auto* list = elements();
    if (!list || list->empty()) {
        table->setRowCount(0);
        selectSketch(-1);
        f.explodedViewWidget->setSketches(nullptr, {});
        return;
    }
    table->setRowCount(static_cast<int>(list->size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const auto& element = (*list)[static_cast<size_t>(r)];
        table->setRowHeight(r, rsf::kRowHeight);
        table->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(element.name)));
        for (int c = 0; c < rsf::kFlagColumns; ++c) {
            auto* box = new QCheckBox();
            box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 24px; height: 24px; left: 18px; }"));
            box->setChecked((element.flags & rsf::kColumnFlags[static_cast<size_t>(c)]) != 0);
            // Listens to clicked and not to toggled: setChecked does not emit clicked, so setting
            // a box by code records no undo step.
            connect(box, &QCheckBox::clicked, this, &ReportSketchFrame::on_sketchTableWidget_checkBoxClicked);
            table->setCellWidget(r, c + 1, box);
        }
        auto* remove = new QPushButton();
        remove->setIcon(QIcon(QStringLiteral(":/images/DeleteBlack.png")));
        remove->setIconSize(QSize(24, 24));
        remove->setStyleSheet(QStringLiteral("QPushButton {border-style: outset; border-width: 0px;}"));
        connect(remove, &QPushButton::clicked, this, &ReportSketchFrame::on_sketchTableWidget_deleteClicked);
        table->setCellWidget(r, rsf::kDeleteColumn, remove);
    }
    selectSketch(row, view);
}

// Makes row the current sketch for table, editor and buttons; -1 or a row past the end means none.
// Keep swaps the sketch in the editor under the present view, any other view value loads it as a
// new one. Pressed tool buttons are released in either case.
void ReportSketchFrame::selectSketch(int row, View view)
{
    auto& f = *m_form;
    const auto* list = elements();
    if (!list || row >= static_cast<int>(list->size()))
        row = -1;
    static_cast<rsf::SketchListSelectionModel*>(f.sketchTableWidget->selectionModel())
        ->highlightRow(row, rsf::kColumnCount);
    f.removeAllSketchesButton->setEnabled(true);
    f.changeSketchSelectionButton->setEnabled(true);
    // Has to be set before the calls below, because updateEditButtons and setPrompt read the row
    // from m_selected.
    m_selected = row;
    if (list && row != -1) {
        const auto& element = (*list)[static_cast<size_t>(row)];
        if (view == View::Keep)
            f.sketchWidget->replaceSketch(*element.sketch);
        else
            f.sketchWidget->setSketch(*element.sketch);
        updateEditButtons();
    }
    else {
        f.sketchWidget->clearSketch();
        if (list && !list->empty()) {
            setPrompt();
        }
        else {
            showNoSketchesPrompt();
            f.removeAllSketchesButton->setEnabled(false);
            f.changeSketchSelectionButton->setEnabled(false);
        }
    }
    f.changeMaterialButton->setVisible(m_selected != -1);
    f.infoButton->setVisible(m_selected != -1);
    uncheckAllToolButtons();
}

// Stores the list as it is now, so it has to be called before a change and not after it.
// clearSelection records -1 in place of the row, which marks a step made in the list and not in
// one sketch; restoreStep then works out the row itself.
void ReportSketchFrame::recordStep(bool clearSelection)
{
    auto* list = elements();
    if (!list)
        return;
    markModified();
    // Steps from m_position on had been undone; a new change drops them and they can no longer be
    // redone.
    m_steps.resize(static_cast<size_t>(m_position));
    // The last value is the deleted row, which on_sketchTableWidget_deleteClicked fills in
    // afterwards; -1 means that nothing was deleted.
    m_steps.push_back({ *list, m_tab, clearSelection ? -1 : m_selected, -1 });
    ++m_position;
    updateUndoRedoButtons();
}

// Redo needs a snapshot after the one at m_position. With two stored steps it is open at position
// 0 and closed at 1.
void ReportSketchFrame::updateUndoRedoButtons()
{
    if (m_tools[Undo])
        m_tools[Undo]->setEnabled(m_position > 0);
    if (m_tools[Redo])
        m_tools[Redo]->setEnabled(m_position < static_cast<int>(m_steps.size()) - 1);
}

// Goes back one step. Steps hold the list before each change, so the state after the latest change
// exists only in the model until the first undo stores it as well.
void ReportSketchFrame::onUndoButtonClicked()
{
    if (m_position <= 0 || !m_model)
        return;
    if (m_position == static_cast<int>(m_steps.size())) {
        // The present state has no step yet: it becomes one, so that redo can come back to it.
        const bool clear = m_steps.back().selected == -1;
        // Undo by itself leaves the modified flags as they are, also through this step.
        const bool changed = m_model->isChanged();
        TqnSD::MsrAttrList* attributes = m_model->attrList();
        const bool attributesChanged = attributes && attributes->isChanged();
        recordStep(clear);
        m_model->setChanged(changed);
        if (attributes)
            attributes->setChanged(attributesChanged);
        // recordStep has moved past the state it stored; this goes back onto it, and the decrement
        // below then reaches the state before the change. After a single edit m_position runs 1,
        // 2, 1, 0, and the two steps are the list before and after.
        --m_position;
    }
    --m_position;
    restoreStep(m_position, true, m_steps[static_cast<size_t>(m_position)].snapshot);
    updateUndoRedoButtons();
}

void ReportSketchFrame::onRedoButtonClicked()
{
    if (m_position >= static_cast<int>(m_steps.size()) - 1 || !m_model)
        return;
    // Step m_position says where the change was made, its tab, row and deletion, while the step
    // after it holds the list as that change left it.
    restoreStep(m_position, false, m_steps[static_cast<size_t>(m_position) + 1].snapshot);
    ++m_position;
    updateUndoRedoButtons();
}

// Puts snapshot into the model and brings tab, table and editor in line with step index. The two
// are passed apart because redo takes its list from the following step.
void ReportSketchFrame::restoreStep(int index, bool undoing, const std::vector<Tqn::SketchList::Element>& snapshot)
{
    auto& f = *m_form;
    const UndoStep step = m_steps[static_cast<size_t>(index)];
    // The sketch the editor shows, as the list holds it before the step: it comes back under its
    // name (a step of its own edits) or as the same sketch (a rename); whatever else the step puts
    // at its row (a sketch a deletion's undo or redo moves there) is another sketch.
    std::optional<Tqn::SketchList::Element> shown;
    if (f.tabWidget->currentIndex() == kSketchesTab && m_selected >= 0
        && m_selected < static_cast<int>(elements()->size()))
        shown = (*elements())[static_cast<size_t>(m_selected)];
    *elements() = snapshot;
    // Changing the tab runs on_tabWidget_currentChanged at once, which reads the list, so the
    // snapshot has to be in place by now.
    f.tabWidget->setCurrentIndex(step.tab);
    // When this tab is already open no signal comes, so the restored list is handed over here.
    if (step.tab == kExplodedViewTab)
        f.explodedViewWidget->setSketches(elements(), {});
    // The sketch the editor shows stays where the templater sees it: only another sketch is fitted.
    const int count = static_cast<int>(elements()->size());
    const auto viewFor = [&](int row) {
        if (!shown || row < 0 || row >= count)
            return View::Fit;
        const Tqn::SketchList::Element& restored = (*elements())[static_cast<size_t>(row)];
        return restored.name == shown->name || restored.sketch == shown->sketch ? View::Keep : View::Fit;
    };
    if (step.selected >= 0) {
        rebuildTable(step.selected, viewFor(step.selected));
    }
    else {
        // A deletion shifts the rows below it. With row 2 of three selected, deleting row 0 moves
        // the selection to 1; undo adds one and is back at 2, redo takes it off again.
        if (step.deletedRow >= 0 && m_selected >= step.deletedRow)
            m_selected += undoing ? 1 : -1;
        // After an undone Remove all m_selected is -1, and the clamp turns it into the first row.
        const int row = count == 0 ? -1 : std::clamp(m_selected, 0, count - 1);
        rebuildTable(row, viewFor(row));
        if (f.sketchListWidget->isHidden())
            showSketchListAgain();
    }
    uncheckAllToolButtons();
}

void ReportSketchFrame::showSketchListAgain()
{
    m_form->sketchListWidget->show();
    m_form->showSketchListButton->setText(QStringLiteral("<<"));
    // Waits for the event loop, so that the layout has given the editor its new width before the
    // sketch is fitted to it.
    QTimer::singleShot(0, m_form->sketchWidget, &SketchWidget::zoomToFit);
}

// Select works on features alone, while Delete also has use for drawings, so a sketch with
// drawings only enables just Delete.
void ReportSketchFrame::updateEditButtons()
{
    const auto* list = elements();
    if (!list || m_selected < 0)
        return;
    const Tqn::Sketch& sketch = *(*list)[static_cast<size_t>(m_selected)].sketch;
    if (m_tools[Select])
        m_tools[Select]->setEnabled(!sketch.features.empty());
    if (QPushButton* del = m_tools[Delete]) {
        const bool enable = !sketch.features.empty() || !sketch.drawings.empty();
        // The click goes through onToolButtonClicked and so cancels the running tool. It has to
        // come before the button is disabled, as a disabled button ignores click().
        if (!enable && del->isChecked())
            del->click();
        del->setEnabled(enable);
    }
}

// setChecked does not emit clicked, so this changes only how the buttons look and cancels no tool
// in the editor.
void ReportSketchFrame::uncheckAllToolButtons()
{
    for (QPushButton* b : m_tools)
        if (b)
            b->setChecked(false);
    for (QAbstractButton* b : menuButtons())
        b->setChecked(false);
}

// Keeps one tool pressed at a time by hand, since the buttons are spread over the toolbar and two
// menus. Null releases all of them.
void ReportSketchFrame::checkToolButton(QAbstractButton* button)
{
    uncheckAllToolButtons();
    if (button)
        button->setChecked(true);
}

// An empty prompt with a sketch selected is replaced by a summary of the sketch's name and, on a
// second line, its material. m_ownPrompt remembers that this text is the screen's own, so that
// changeEvent can build it again in another language. Each call also switches the toolbar to the
// prompt page.
void ReportSketchFrame::setPrompt(const QString& prompt)
{
    auto& f = *m_form;
    f.toolbarStackedWidget->setCurrentIndex(kPromptPage);
    const auto* list = elements();
    m_ownPrompt = OwnPrompt::None;
    if (prompt.isEmpty() && list && m_selected >= 0) {
        m_ownPrompt = OwnPrompt::Summary;
        const auto& element = (*list)[static_cast<size_t>(m_selected)];
        const auto& material = element.sketch->material;
        const QString materialName = material ? QString::fromStdString(material->name) : rsf::tr("(no material)");
        // One arg call with all three texts fills the places in a single pass, so a sketch name
        // that itself contains %3 is not replaced by the material.
        f.sketchPromptLabel->setText(
            QStringLiteral("%1: %2\n%3").arg(rsf::tr("Sketch"), QString::fromStdString(element.name), materialName));
    }
    else {
        f.sketchPromptLabel->setText(prompt);
    }
}

void ReportSketchFrame::setPrompt()
{
    setPrompt(QString());
}

void ReportSketchFrame::showNoSketchesPrompt()
{
    setPrompt(rsf::tr("No sketches, you can create them in the Edit screen."));
    // Set after setPrompt, which resets m_ownPrompt to None.
    m_ownPrompt = OwnPrompt::NoSketches;
}

// Serves the toolbar's tools and those in the menus alike and tells them apart by sender. Without
// a measurement or a selected sketch the press is taken back.
void ReportSketchFrame::onToolButtonClicked(bool checked)
{
    auto* sender = qobject_cast<QPushButton*>(this->sender());
    if (!sender)
        return;
    if (!m_model || m_selected < 0) {
        sender->setChecked(false);
        return;
    }
    SketchWidget* editor = m_form->sketchWidget;
    // A second press on the active tool ends it. cancelTool may return a button, which is then the
    // one to show as pressed.
    if (!checked) {
        QAbstractButton* next = editor->cancelTool();
        if (next)
            next->setChecked(true);
        return;
    }
    checkToolButton(sender);
    const auto& d = m_dimMenu->form();
    const auto& t = m_textMenu->form();
    // The three linear dimensions share one tool and differ in the direction passed: (1, 0) for
    // horButton, (0, 1) for verButton and the zero vector, which names no direction, for
    // alignedButton.
    if (sender == m_tools[Pan])
        editor->startPan(sender);
    else if (sender == m_tools[Zoom])
        editor->startZoom(sender);
    else if (sender == m_tools[Select])
        editor->startSelect(sender);
    else if (sender == m_tools[Draw])
        editor->startDraw(sender);
    else if (sender == m_tools[Delete])
        editor->startDelete(sender);
    else if (sender == d.horButton)
        editor->startDimension(sender, { 1.0, 0.0 });
    else if (sender == d.verButton)
        editor->startDimension(sender, { 0.0, 1.0 });
    else if (sender == d.alignedButton)
        editor->startDimension(sender, { 0.0, 0.0 });
    else if (sender == d.radiusButton)
        editor->startRadius(sender);
    else if (sender == d.angleButton)
        editor->startAngle(sender);
    else if (sender == t.textButton)
        editor->startText(sender);
    else if (sender == t.abbreviationButton)
        editor->startAbbreviation(sender);
}

// Takes the editor's changed sketch back into the list. The undo step is recorded first, while the
// list still holds the former sketch, and with the row, so that undo returns to this sketch.
void ReportSketchFrame::onSketchChanged(const Tqn::Sketch& sketch)
{
    auto* list = elements();
    if (!list || m_selected < 0)
        return;
    recordStep(false);
    Tqn::Sketch& target = m_model->archiveSketches().mutableSketch(static_cast<size_t>(m_selected));
    target.contours = sketch.contours;
    target.cutouts = sketch.cutouts;
    target.features = sketch.features;
    target.drawings = sketch.drawings;
    target.material = sketch.material;
    updateEditButtons();
}

// The same page serves features and texts, so both handlers set the visibility of the two text
// buttons each time.
void ReportSketchFrame::on_sketchWidget_showFeatureControls()
{
    auto& f = *m_form;
    f.sketchPromptLabel->clear();
    f.toolbarStackedWidget->setCurrentIndex(kEditFeaturePage);
    f.editTextButton->setVisible(false);
    f.alignTextButton->setVisible(false);
}

void ReportSketchFrame::on_sketchWidget_showTextControls(int alignment)
{
    auto& f = *m_form;
    f.sketchPromptLabel->clear();
    f.toolbarStackedWidget->setCurrentIndex(kEditFeaturePage);
    f.editTextButton->setVisible(true);
    f.alignTextButton->setVisible(true);
    f.alignTextButton->setIcon(QIcon(rsf::alignmentIcon(alignment)));
    // Keeps the icon's path readable on the button, since a QIcon does not give back the path it
    // was made from.
    f.alignTextButton->setProperty("alignmentIcon", rsf::alignmentIcon(alignment));
}

void ReportSketchFrame::on_sketchWidget_showSelectAbbrevationControls(
    const std::vector<SketchAbbreviation>& abbreviations)
{
    auto& f = *m_form;
    f.sketchPromptLabel->clear();
    f.addAbbreviationPrompt->showSelectControls(abbreviations);
    f.toolbarStackedWidget->setCurrentIndex(kAddAbbreviationPage);
}

void ReportSketchFrame::on_sketchWidget_showInsertAbbrevationControls(const SketchAbbreviation& abbreviation)
{
    auto& f = *m_form;
    f.sketchPromptLabel->clear();
    f.addAbbreviationPrompt->showInsertControls(abbreviation);
    f.toolbarStackedWidget->setCurrentIndex(kAddAbbreviationPage);
}

void ReportSketchFrame::onChangeAbbreviation()
{
    // Hands over the menu's button as a press on it would, but without going through
    // onToolButtonClicked and its check for a selected sketch.
    m_form->sketchWidget->startAbbreviation(m_textMenu->form().abbreviationButton);
}

// Keeps m_tab current for recordStep and switches the tools off outside the sketch tab. Coming
// back to the sketches reloads the editor from the list, which steps taken in the other tab may
// have changed.
void ReportSketchFrame::on_tabWidget_currentChanged(int index)
{
    auto& f = *m_form;
    m_tab = index;
    for (QPushButton* b : m_tools) {
        if (!b)
            continue;
        b->setChecked(false);
        b->setEnabled(index == kSketchesTab);
    }
    // The loop has just set Undo and Redo like the other tools, yet they work on both tabs and
    // depend on the stored steps alone.
    updateUndoRedoButtons();
    if (index == kSketchesTab) {
        selectSketch(m_selected);
        return;
    }
    QString text;
    std::vector<Tqn::SketchBoundingRect> boxes;
    if (m_model) {
        Tqn::SketchList& list = m_model->archiveSketches();
        boxes = FieldDrawing::arrangeExplodedView(list);
        const bool anyShown = std::any_of(list.elements.begin(), list.elements.end(),
            [](const Tqn::SketchList::Element& e) { return (e.flags & FieldDrawing::kExplodedViewFlag) != 0; });
        if (list.elements.empty())
            text = rsf::tr("No sketches, you can create them in the Edit screen.");
        else if (!anyShown)
            text = rsf::tr("No sketches selected for exploded view.");
    }
    f.explodedViewWidget->setSketches(elements(), boxes);
    f.explodedViewPromptLabel->setText(text);
}

void ReportSketchFrame::on_showSketchListButton_clicked()
{
    auto& f = *m_form;
    if (!f.sketchListWidget->isHidden()) {
        f.sketchListWidget->hide();
        f.showSketchListButton->setText(QStringLiteral(">>"));
        QTimer::singleShot(0, f.sketchWidget, &SketchWidget::zoomToFit);
    }
    else {
        showSketchListAgain();
    }
}

// The first press on a name selects the sketch, a press on the selected one renames it. The flag
// and delete columns are left to their own widgets.
void ReportSketchFrame::on_sketchTableWidget_cellPressed(int row, int column)
{
    auto* list = elements();
    if (column != 0 || !list || row < 0 || row >= static_cast<int>(list->size()))
        return;
    if (row != m_selected) {
        selectSketch(row);
        return;
    }
    const std::string current = (*list)[static_cast<size_t>(row)].name;
    QString offered = QString::fromStdString(current);
    // Asks until the name is free or the templater gives up. Cancelling, an empty name and the
    // present name end the loop without an undo step; a name in use is offered again for
    // correction.
    for (;;) {
        const std::optional<QString> answer = m_renameEntry ? m_renameEntry(offered) : rsf::askName(this, offered);
        if (!answer)
            return;
        const std::string name = answer->toStdString();
        if (answer->isEmpty() || name == current)
            return;
        const bool taken = std::any_of(
            list->begin(), list->end(), [&name](const Tqn::SketchList::Element& e) { return e.name == name; });
        if (!taken) {
            // Recorded without a row, so undoing a rename also brings the list back if it is
            // hidden.
            recordStep(true);
            (*elements())[static_cast<size_t>(row)].name = name;
            if (QTableWidgetItem* item = m_form->sketchTableWidget->item(row, 0))
                item->setText(*answer);
            if (m_tab == kSketchesTab)
                setPrompt();
            return;
        }
        if (m_renameRefused)
            m_renameRefused();
        else
            Kit::MsgBox::critical(
                this, rsf::tr("Rename failed"), rsf::tr("The name is already used."), Kit::MsgBox::Ok);
        offered = *answer;
    }
}

// The box is found by comparing it with each cell's widget, because row numbers shift when
// sketches are deleted and a box does not know its own.
void ReportSketchFrame::on_sketchTableWidget_checkBoxClicked(bool checked)
{
    QTableWidget* table = m_form->sketchTableWidget;
    if (!elements())
        return;
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 1; c <= rsf::kFlagColumns; ++c) {
            if (table->cellWidget(r, c) != sender())
                continue;
            recordStep(true);
            auto& element = (*elements())[static_cast<size_t>(r)];
            const uint32_t flag = rsf::kColumnFlags[static_cast<size_t>(c - 1)];
            element.flags = checked ? (element.flags | flag) : (element.flags & ~flag);
            return;
        }
}

void ReportSketchFrame::on_sketchTableWidget_deleteClicked()
{
    QTableWidget* table = m_form->sketchTableWidget;
    auto* list = elements();
    if (!list)
        return;
    for (int i = 0; i < table->rowCount(); ++i) {
        if (table->cellWidget(i, rsf::kDeleteColumn) != sender())
            continue;
        const int count = static_cast<int>(list->size());
        recordStep(true);
        // recordStep stored -1 here; restoreStep needs the row to shift the selection back.
        m_steps.back().deletedRow = i;
        list->erase(list->begin() + i);
        table->removeRow(i);
        // Follows the selected sketch to its new row. Of three rows with row 2 selected, deleting
        // row 0 leaves 1; deleting row 2 itself gives 2, clamped to 1, the new last row.
        int s = m_selected;
        if (i < s)
            --s;
        selectSketch(count < 2 ? -1 : std::clamp(s, 0, count - 2));
        return;
    }
}

void ReportSketchFrame::on_removeAllSketchesButton_clicked()
{
    if (!m_model)
        return;
    recordStep(true);
    elements()->clear();
    m_form->sketchTableWidget->setRowCount(0);
    selectSketch(-1);
}

// Sets or clears the flags of all sketches at once, with one choice per flag. No value in choices
// means that the dialog was cancelled.
void ReportSketchFrame::on_changeSketchSelectionButton_clicked()
{
    using Choice = SketchOverviewSelectionDlg::Choice;
    std::optional<std::array<Choice, 3>> choices;
    if (m_flagsChoice) {
        choices = m_flagsChoice();
    }
    else {
        SketchOverviewSelectionDlg dialog(this);
        if (dialog.exec() == QDialog::Accepted)
            choices = std::array<Choice, 3> { dialog.choice(0), dialog.choice(1), dialog.choice(2) };
    }
    if (!choices || !m_model)
        return;
    // Nothing to change leaves no undo step and no modified mark behind.
    if (std::all_of(choices->begin(), choices->end(), [](Choice c) { return c == Choice::NoChange; }))
        return;
    recordStep(true);
    for (auto& element : *elements())
        for (size_t row = 0; row < choices->size(); ++row) {
            const uint32_t flag = SketchOverviewSelectionDlg::kRowFlags[row];
            if ((*choices)[row] == Choice::SelectAll)
                element.flags |= flag;
            else if ((*choices)[row] == Choice::SelectNone)
                element.flags &= ~flag;
        }
    rebuildTable(m_selected);
}

// A material some sketch already uses is shared, and the library is not opened for it. Otherwise
// the record is read from the active library, and null comes back when that cannot be opened.
// Needs a measurement, as the list is read unchecked.
std::shared_ptr<Tqn::Material> ReportSketchFrame::findOrLoadMaterial(const Tqn::LibraryId& id)
{
    for (const auto& element : *elements())
        if (element.sketch->material && element.sketch->material->id == id)
            return element.sketch->material;
    if (m_materialLoader)
        return m_materialLoader(id);
    std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary();
    if (!library)
        return nullptr;
    return std::make_shared<Tqn::Material>(library->materialRecord(id));
}

void ReportSketchFrame::on_changeMaterialButton_clicked()
{
    auto* list = elements();
    if (!list || m_selected < 0)
        return;
    const Tqn::LibraryId id
        = m_materialChoice ? m_materialChoice() : FieldDrawing::SelectLibraryItemDialog::selectMaterial(this);
    // An item number of 0 means that no material was chosen.
    if (id.item == 0)
        return;
    QSettings settings;
    // The last answer is handed to the dialog, and the new one is saved only once the dialog is
    // accepted.
    const int last = settings.value(QLatin1String(Field::Keys::kApplySketchOption), 0).toInt();
    std::optional<bool> toAll;
    if (m_applyChoice) {
        toAll = m_applyChoice(last);
    }
    else {
        ApplyToSketchDialog dialog(this, last);
        rsf::centreOverMainWindow(&dialog);
        if (dialog.exec() == QDialog::Accepted)
            toAll = dialog.applyToAll();
    }
    if (!toAll)
        return;
    settings.setValue(QLatin1String(Field::Keys::kApplySketchOption),
        *toAll ? ApplyToSketchDialog::kAllSketches : ApplyToSketchDialog::kCurrentSketch);
    const std::shared_ptr<Tqn::Material> material = findOrLoadMaterial(id);
    // Leaves before recordStep, so a material that cannot be loaded adds no undo step.
    if (!material)
        return;
    recordStep(false);
    Tqn::SketchList& sketches = m_model->archiveSketches();
    // Skips a sketch that already has this material, so mutableSketch is called only for sketches
    // that really change.
    const auto give = [&](size_t index) {
        const auto& current = sketches.elements[index].sketch->material;
        if (!current || current->id != id)
            sketches.mutableSketch(index).material = material;
    };
    if (*toAll) {
        for (size_t i = 0; i < sketches.elements.size(); ++i)
            give(i);
    }
    else {
        give(static_cast<size_t>(m_selected));
    }
    // The editor shows the sketch with it, where the templater sees it: each later edit hands the
    // editor's copy back.
    m_form->sketchWidget->replaceSketch(*sketches.elements[static_cast<size_t>(m_selected)].sketch);
    uncheckAllToolButtons();
    setPrompt();
}

void ReportSketchFrame::on_infoButton_clicked()
{
    const auto* list = elements();
    if (!list || m_selected < 0)
        return;
    SketchInfoDialog dialog(this, *(*list)[static_cast<size_t>(m_selected)].sketch);
    rsf::centreOverMainWindow(&dialog);
    dialog.exec();
}

// The snapshot holds the list as it is when the signal arrives, so the widget has to emit it
// before it moves the sketch. The flag is set after the snapshot; undoing the move therefore puts
// the former flags back too.
void ReportSketchFrame::onExplodedView_createUndo(int index)
{
    auto* list = elements();
    if (!list || index < 0 || index >= static_cast<int>(list->size()))
        return;
    recordStep(false);
    (*elements())[static_cast<size_t>(index)].flags |= FieldDrawing::kPlacedByHandFlag;
}

// An index outside the list, such as -1, means that nothing is selected and clears the label.
void ReportSketchFrame::onExplodedView_sketchSelected(int index)
{
    const auto* list = elements();
    if (index < 0 || !list || index >= static_cast<int>(list->size())) {
        m_form->explodedViewPromptLabel->clear();
        return;
    }
    m_form->explodedViewPromptLabel->setText(
        rsf::tr("Selected sketch: %1").arg(QString::fromStdString((*list)[static_cast<size_t>(index)].name)));
}

} // namespace FieldDrawing
