/*
 * Builds the window of the Nest module and carries a nesting through its life: new, opened,
 * imported, edited, saved, published or sent on. Data holds the document's parts side by side: the
 * NestingController with the nesting and its undo steps, the path, the bytes last read or written,
 * the cutting operations and the saw layouts. Slots change the nesting through the controller,
 * whose signals and undo callback then bring the view, message row, actions and title up to date.
 * Opening and importing read into local objects first and replace the document only on success.
 * Saving, publishing and sending share saveNesting, and a tool button works by swapping the state
 * object of the view.
 */
#include "workshop/nest/NestingFrame.h"

#include <map>
#include <set>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWhatsThis>

#include "base/files/FileTypes.h"
#include "basegui/CursorGuards.h"
#include "workshop/core/display/Theme.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/DrawingDialog.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/nest/CreateSawLayoutDialog.h"
#include "workshop/nest/CuttingOperationsCache.h"
#include "workshop/nest/EditNestingDesignDialog.h"
#include "workshop/nest/NestKeys.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/nest/NestingAlignState.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingDefaultState.h"
#include "workshop/nest/NestingDesignsWidget.h"
#include "workshop/nest/NestingPainter.h"
#include "workshop/nest/NestingPreview3DDialog.h"
#include "workshop/nest/NestingPreviewDialog.h"
#include "workshop/nest/NestingSlabInfoWidget.h"
#include "workshop/nest/NestingTransformStates.h"
#include "workshop/nest/OverlapMessage.h"
#include "workshop/nest/SawLayout.h"
#include "workshop/nest/SawLayoutSettingsWidget.h"
#include "workshop/nest/SelectSlabDialog.h"
#include "workshop/nesting/export/NestedPieces.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabUsersQuestion.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace NestingModule {

namespace {

// Looks up text in the context of NestingFrame, for free functions and lambdas as well as members.
// The context here has to equal the one in the QT_TRANSLATE_NOOP marks: those only let the
// extraction tool find a string, and this call does the translating. With a different context the
// lookup finds nothing and Qt gives back the source text.
QString trFrame(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("NestingModule::NestingFrame", text, disambiguation);
}

// Given to both the open and the save dialog.
const char* const kNestingSuffix = ".dvnx";

// The writer a frame starts with. A failed write comes back as an empty array, which saveNesting
// takes as the sign of failure, so a replacement given to setFileWriter has to keep to that too.
QByteArray writeWithFileWriter(const NestingController& controller, const Tqn::SketchList& sawLayouts,
    const std::vector<Tqn::Property>& properties)
{
    Tqn::Result<QByteArray> written
        = writeNestingFile(controller.currentNesting(), sawLayouts, properties, controller.customItems());
    return written ? std::move(written).valueOr({}) : QByteArray();
}

} // namespace

// Builds one paragraph for each kind of change that occurs, with the slabs concerned listed under
// its heading. Names and codes go together by index. With names A, B, C and codes Deleted,
// CannotRead, Deleted, the text lists B under the unreadable slabs and then A and C under the
// deleted ones. A code that has no heading in the table adds no line, so an empty result means
// there is nothing to tell.
QString slabCheckMessage(const std::vector<QString>& slabNames, const std::vector<SlabStatusChange>& codes)
{
    bool anyReadable = false;
    for (SlabStatusChange code : codes)
        anyReadable = anyReadable || code != SlabStatusChange::CannotRead;
    // When not a single status could be read, one sentence about the list replaces naming each
    // slab. The test for empty codes is needed because anyReadable is false for an empty list too,
    // and a nesting without slabs would otherwise get this message.
    if (!codes.empty() && !anyReadable)
        return trFrame(QT_TRANSLATE_NOOP(
            "NestingModule::NestingFrame", "Cannot update slab statuses.\nThe slab list is inaccessible."));
    // The order of this table is the order of the paragraphs in the message.
    const std::pair<SlabStatusChange, const char*> groups[] = {
        { SlabStatusChange::CannotRead,
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Cannot read the status of the following slabs.") },
        { SlabStatusChange::Deleted,
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "The following slabs have been deleted.") },
        { SlabStatusChange::NoLongerAvailable,
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "The following slabs are no longer available.") },
    };
    QString message;
    for (const auto& [code, heading] : groups) {
        QString lines;
        // Bounded by both lists, so a list that is shorter than the other ends the pairing instead
        // of being read past its end.
        for (size_t i = 0; i < codes.size() && i < slabNames.size(); ++i) {
            if (codes[i] == code)
                lines += QStringLiteral("\n - ") + slabNames[i];
        }
        // A heading is added only over at least one line. The blank line after each paragraph also
        // follows the last one, which is why the overload for a nesting trims its result.
        if (!lines.isEmpty())
            message += trFrame(heading) + lines + QStringLiteral("\n\n");
    }
    return message;
}

namespace {

// The warning of the slabs whose status changed, for the slabs of the nesting in their order.
QString slabCheckMessage(const Tqn::Nesting& nesting, const std::vector<SlabStatusChange>& codes)
{
    // A holder without a slab still adds an empty name: leaving it out would shift the later names
    // against their codes.
    std::vector<QString> names;
    for (const Tqn::Nesting::SlabHolder& placed : nesting.slabs)
        names.push_back(placed->slab ? QString::fromStdString(placed->slab->name) : QString());
    return slabCheckMessage(names, codes).trimmed();
}

} // namespace

// Gives the same warning for a nesting that is not open in a frame, using a controller that lives
// only for this call. An empty string means there is nothing to warn about, and a nesting without
// slabs returns that before any status is asked for.
QString slabStatusWarning(const Tqn::Nesting& nesting, const SlabStatusSource& statuses)
{
    if (nesting.slabs.empty())
        return {};
    // The counts at opening are the last look, as in a nesting opened in Nest.
    NestingController look({}, statuses);
    // The nesting has to be in the controller before the refresh, as the codes are made for the
    // slabs the controller holds.
    look.setNesting(nesting);
    return slabCheckMessage(nesting, look.refreshSlabStatuses());
}

// The state of the frame, in one object behind m_d. Member order matters: members are destroyed in
// reverse, so those declared after the controller, such as the preview dialogs that hold a pointer
// to it, are gone before it is.
struct NestingFrame::Data {
    // Reads m_database of the frame, which therefore has to be set before Data is made. The undo
    // callback can reach the frame while m_d is still null, a case onUndoStateChanged tests for.
    explicit Data(NestingFrame* frame)
        : controller([frame] { frame->onUndoStateChanged(); }, slabStatuses(frame->m_database))
        , writer([this](const NestingController& c, const std::vector<Tqn::Property>& edited) {
            // The layouts are read when the writer runs and not when it is made, so a save writes
            // the ones held at that moment.
            return writeWithFileWriter(c, sawLayouts, edited);
        })
    {
    }

    Workshop::ModuleActionBarWidget* actionBar = nullptr;
    // The four tool buttons are in one exclusive group, so the checked one shows which tool the
    // view is in.
    QPushButton* selectButton = nullptr;
    QPushButton* alignButton = nullptr;
    QPushButton* moveButton = nullptr;
    QPushButton* rotateButton = nullptr;
    QSplitter* verticalSplitter = nullptr;
    QSplitter* horizontalSplitter = nullptr;
    QLabel* messageIcon = nullptr;
    QLabel* messageLabel = nullptr;
    // Set while the message is being shown; a change of the nesting meanwhile marks it stale.
    bool showingMessage = false;
    bool messageStale = false;
    Tqn::Shapes2DWidget* view = nullptr;
    DrawingModule::InstructionBarWidget* instructionBar = nullptr;
    NestingDesignsWidget* designs = nullptr;
    NestingSlabInfoWidget* slabInfo = nullptr;
    QAction* sendAction = nullptr;
    // The "Process in:" label beside the send action; the bar does not own it.
    QPointer<QLabel> processInLabel;
    // What setUpActionBar was last given, for building the bar again.
    Workshop::ModuleFrame* quote = nullptr;
    // Kept here because setUpActionBar runs again when either this or the receiving module
    // changes, and has to know both.
    bool publishAvailable = false;

    NestingController controller;
    // Not always the name of a nesting file: after New it can be just the folder of the last
    // document, and after an import it is the drawing's own path. Code that needs a real file asks
    // isNamedNesting.
    Workshop::ExplorerPath path;
    std::vector<Tqn::Property> properties;
    // Set for changes that are no undo step of the controller: an import, input files followed
    // after a rename, and edited saw layouts. The document counts as modified when either this or
    // the controller says so.
    bool modified = false;
    // The bytes of the file at path as last opened or saved here; empty while the nesting has
    // no file of its own (after New or an import).
    QByteArray fileBytes;
    // True while the instruction bar shows the request to select pieces first. It lets
    // onSelectionChanged take away that text only, and not the instructions of a running tool.
    bool selectionHintShown = false;
    // The designs pane holds a pointer to this object. New, open and import therefore assign a new
    // value into it, which leaves the address as it was.
    CuttingOperationsCache operations;
    AddNestingItemDialog::UnitsQuestion unitsQuestion;
    // Kept beside the nesting and saved with it; dropped when the nesting changes.
    Tqn::SketchList sawLayouts;
    FileWriter writer;
    // Empty by default, in which case pickSlab opens the selection dialog.
    SlabPicker picker;
    // Finds what else uses a slab, for the question in mayPlanSlab. If it is set to an empty
    // function, that question is never asked.
    SlabUsers slabUsers = [](const Tqn::LibraryId& slab) { return SlabInventoryModule::slabUsersOf(slab); };
    // While this is empty, checkNestedPieces has nowhere to look for the drawings and reports the
    // pieces as unchanged.
    DrawingLocator drawingLocator;
    // Made on first use; they go before the controller they follow.
    std::unique_ptr<NestingPreviewDialog> preview;
    std::unique_ptr<NestingPreview3DDialog> preview3D;
    // The action bar's button of Create Saw Layout, flashed when the saw layouts are dropped.
    QToolButton* sawLayoutButton = nullptr;
    std::unique_ptr<Workshop::FlashButton> sawLayoutFlash;
    Notice notice = [](const QPoint& position, const QString& text) { QWhatsThis::showText(position, text); };
};

// The order of the steps is needed. Data comes first because buildForm fills its pointers, the
// connections need the widgets made there, and the view gets its first state before New puts a
// nesting in. A selection signal sent by the controller leads to onSelectionChanged, which reads
// that state and looks up actions by name.
NestingFrame::NestingFrame(QWidget* parent, CurrentSlabDatabase database)
    : Workshop::FileModuleFrame(QString::fromLatin1("Nest"), parent)
    , m_database(database ? std::move(database) : CurrentSlabDatabase(moduleSlabDatabase))
{
    m_d = std::make_unique<Data>(this);
    setWindowTitle(QCoreApplication::translate("NestingModule::NestingFrame", "Match", "Module name"));
    buildForm();
    Data& d = *m_d;
    connect(&d.controller, &NestingController::updateSelection, this, &NestingFrame::onSelectionChanged);
    connect(&d.controller, &NestingController::updateSlabs, this, &NestingFrame::onSlabsChanged);
    connect(&d.controller, &NestingController::updateProperties, this, &NestingFrame::onPropertyChanged);
    // The loop works because the four signals share one signature. The overload has to be named
    // since QWidget has several update functions. Calls to update are gathered into one paint, so
    // several signals for the same change cost little.
    for (auto signal : { &NestingController::updateView, &NestingController::updateItems,
             &NestingController::updateSlabs, &NestingController::updateSelection })
        connect(&d.controller, signal, d.view, qOverload<>(&QWidget::update));
    // Unlike update, repaint paints before it returns, for a change that has to be seen at once.
    connect(&d.controller, &NestingController::repaintView, d.view, qOverload<>(&QWidget::repaint));
    // A click is used rather than a direct state change, so that the button's checked mark and the
    // view's state move together through on_selectButton_clicked.
    connect(&d.controller, &NestingController::resetEditState, d.selectButton, &QPushButton::click);
    connect(&d.controller, &NestingController::resetEditState, d.view, &Tqn::Shapes2DWidget::zoomToFit);
    connect(d.view, &Tqn::Shapes2DWidget::rulerVisibilityChanged, this, &NestingFrame::onRulerVisibilityChanged);
    d.view->setState(std::make_unique<NestingState>(d.view, &d.controller, d.instructionBar));
    reloadNestSettings();
    onRulerVisibilityChanged();
    on_actionNew_triggered();

    Settings settings;
    // Reads splitter sizes from a comma-separated text, the form saveSettings writes: "200,100"
    // gives 200 and 100. A part that is no number becomes 0. QSplitter takes the sizes as
    // proportions when they do not add up to its real size, so the fallback "100,300" gives the
    // side panes a quarter of the width and the view the rest.
    const auto sizes = [&settings](const char* key, const char* fallback) {
        QList<int> list;
        for (const QString& part :
            settings.value(QString::fromLatin1(key), QString::fromLatin1(fallback)).toString().split(QLatin1Char(',')))
            list.push_back(part.trimmed().toInt());
        return list;
    };
    d.verticalSplitter->setSizes(sizes(Keys::kVerticalSplitter, "200,100"));
    d.horizontalSplitter->setSizes(sizes(Keys::kNestHorizontalSplitter, "100,300"));
}

NestingFrame::~NestingFrame() = default;

// Creates the widgets and the actions and connects them. The grid has the action bar across both
// columns on top, the tool buttons below it at the left and the splitters beside them. The action
// bar is filled last, because setUpActionBar finds the actions by object name and they have to
// exist by then.
void NestingFrame::buildForm()
{
    Data& d = *m_d;
    setObjectName(QStringLiteral("NestingFrame"));
    resize(600, 400);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    d.actionBar = new Workshop::ModuleActionBarWidget(this);
    d.actionBar->setObjectName(QStringLiteral("actionBarWidget"));
    grid->addWidget(d.actionBar, 0, 0, 1, 2);

    auto* tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("toolButtonsWidget"));
    tools->setStyleSheet(QStringLiteral(
        "#toolButtonsWidget {\nbackground-color: rgb(214, 219, 233);\nborder-right: 1px solid rgb(139, 144, 151);\n}"));
    tools->setAttribute(Qt::WA_StyledBackground);
    auto* toolLayout = new QVBoxLayout(tools);
    toolLayout->setContentsMargins(6, 6, 6, 6);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    // Makes one tool button and adds it to the group and the column. The texts are translated
    // here, so callers pass them marked but untranslated. The tool tip has a second use: startTool
    // passes it on as the heading of the tool's instructions.
    const auto toolButton = [&](const char* name, const char* icon, const char* tip, const char* whatsThis) {
        auto* button = new QPushButton(tools);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(QIcon(QString::fromLatin1(icon)));
        button->setIconSize(QSize(32, 32));
        button->setCheckable(true);
        // A click on a tool leaves the keyboard focus where it was, so keys keep going to the view
        // if it had the focus.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setToolTip(trFrame(tip));
        button->setWhatsThis(trFrame(whatsThis));
        group->addButton(button);
        toolLayout->addWidget(button);
        return button;
    };
    d.selectButton = toolButton("selectButton", ":/images/arrow_cursor.png",
        QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Select / move"),
        QT_TRANSLATE_NOOP(
            "NestingModule::NestingFrame", "Select this tool to be able to select, move and rotate pieces."));
    d.alignButton = toolButton("alignButton", ":/images/align_pieces.png",
        QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Align pieces"),
        QT_TRANSLATE_NOOP("NestingModule::NestingFrame",
            "Select this tool to align the selected pieces to another piece or a slab."));
    d.moveButton
        = toolButton("moveButton", ":/images/move.png", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Move pieces"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame",
                "Select this tool to move the selected pieces with a specified distance."));
    d.rotateButton = toolButton("rotateButton", ":/images/rotate.png",
        QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Rotate pieces"),
        QT_TRANSLATE_NOOP(
            "NestingModule::NestingFrame", "Select this tool to rotate the selected pieces with a specified angle."));
    toolLayout->addStretch(1);
    grid->addWidget(tools, 1, 0);
    // The slots follow clicked and not toggled. A call of click() triggers them as a user's click
    // does, whereas setChecked does not, so on_selectButton_clicked can set its own button without
    // being called again.
    connect(d.selectButton, &QPushButton::clicked, this, &NestingFrame::on_selectButton_clicked);
    connect(d.alignButton, &QPushButton::clicked, this, &NestingFrame::on_alignButton_clicked);
    connect(d.moveButton, &QPushButton::clicked, this, &NestingFrame::on_moveButton_clicked);
    connect(d.rotateButton, &QPushButton::clicked, this, &NestingFrame::on_rotateButton_clicked);

    auto* paneLayout = new QHBoxLayout();
    paneLayout->setContentsMargins(4, 4, 4, 4);
    grid->addLayout(paneLayout, 1, 1);
    d.horizontalSplitter = new QSplitter(Qt::Horizontal, this);
    d.horizontalSplitter->setObjectName(QStringLiteral("paneHorizontalSplitter"));
    d.horizontalSplitter->setHandleWidth(4);
    d.horizontalSplitter->setChildrenCollapsible(false);
    paneLayout->addWidget(d.horizontalSplitter);
    // Being made with the horizontal splitter as parent makes this its first, left pane. The edit
    // frame created further down becomes the right one. The saved sizes rely on that order.
    d.verticalSplitter = new QSplitter(Qt::Vertical, d.horizontalSplitter);
    d.verticalSplitter->setObjectName(QStringLiteral("paneVerticalSplitter"));
    d.verticalSplitter->setHandleWidth(4);
    d.verticalSplitter->setChildrenCollapsible(false);

    // Makes a framed, titled box in the vertical splitter and returns the box for the caller to
    // fill. The order of the calls is the order on screen, designs above slabs, and also the order
    // of the saved heights. The object names have to match the selectors in the frame's style
    // sheet below.
    const auto pane = [&](const char* frameName, const char* boxName, const char* title) {
        auto* frame = new QFrame(d.verticalSplitter);
        frame->setObjectName(QString::fromLatin1(frameName));
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        auto* box = new QGroupBox(trFrame(title), frame);
        box->setObjectName(QString::fromLatin1(boxName));
        box->setFlat(true);
        frameLayout->addWidget(box);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        return box;
    };
    QGroupBox* designsBox
        = pane("designsFrame", "designsGroupBox", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Designs"));
    QGroupBox* slabsBox
        = pane("slabInfoFrame", "slabInfoGroupBox", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Slabs"));
    d.designs = new NestingDesignsWidget(&d.controller, &d.operations, designsBox);
    designsBox->layout()->addWidget(d.designs);
    NestingDesignsWidget* designs = d.designs;
    // The function is stored in the very widget whose pointer it captures, so the pointer is valid
    // for as long as the function can be called through it. The widget also serves as the parent
    // of the editor.
    designs->setDesignEditor(
        [designs](NestingController& controller, int32_t design) { runDesignEditor(controller, design, designs); });
    d.slabInfo = new NestingSlabInfoWidget(&d.controller, slabsBox, m_database);
    d.slabInfo->setWindowTitle(windowTitle());
    slabsBox->layout()->addWidget(d.slabInfo);

    auto* edit = new QFrame(d.horizontalSplitter);
    edit->setObjectName(QStringLiteral("editFrame"));
    edit->setStyleSheet(QStringLiteral(
        "#editFrame {\nborder: 1px solid rgb(160, 160, 160);\nbackground-color: rgb(240, 240, 240);\n}"));
    auto* editLayout = new QVBoxLayout(edit);
    editLayout->setSpacing(0);
    editLayout->setContentsMargins(0, 0, 0, 0);
    auto* messageRow = new QHBoxLayout();
    messageRow->setContentsMargins(6, 6, 6, 6);
    d.messageIcon = new QLabel(edit);
    d.messageIcon->setObjectName(QStringLiteral("messageIconLabel"));
    d.messageIcon->setMaximumSize(24, 24);
    d.messageIcon->setScaledContents(true);
    d.messageIcon->setPixmap(QPixmap(QStringLiteral(":/images/warning.png")));
    // The row keeps the icon's room while no message shows: were the view below to grow and
    // shrink as a message comes and goes, a piece being dragged would jump under the pointer.
    QSizePolicy iconPolicy = d.messageIcon->sizePolicy();
    iconPolicy.setRetainSizeWhenHidden(true);
    d.messageIcon->setSizePolicy(iconPolicy);
    d.messageLabel = new QLabel(edit);
    d.messageLabel->setObjectName(QStringLiteral("messageLabel"));
    d.messageLabel->setWordWrap(true);
    // An empty label would otherwise be lower than the icon. With this minimum of 24 pixels the
    // row keeps its height for an empty and a one-line message alike.
    d.messageLabel->setMinimumHeight(d.messageIcon->maximumHeight());
    messageRow->addWidget(d.messageIcon);
    messageRow->addWidget(d.messageLabel, 1);
    editLayout->addLayout(messageRow);
    d.view = new Tqn::Shapes2DWidget(edit);
    d.view->setObjectName(QStringLiteral("editWidget"));
    d.view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Delivers mouse moves while no button is held as well. Without it the view would hear of the
    // pointer only during a drag.
    d.view->setMouseTracking(true);
    d.view->setFocusPolicy(Qt::StrongFocus);
    editLayout->addWidget(d.view, 1);
    // A child of the view and in no layout, so it lies over the drawing. Its place is set by
    // onRulerVisibilityChanged.
    d.instructionBar = new DrawingModule::InstructionBarWidget(d.view);

    // The panes' headings take the theme's title colour, as the other frames' do.
    setStyleSheet(QStringLiteral(
        "#paneHorizontalSplitter::handle, #paneVerticalSplitter::handle { background-color: transparent; } "
        "#designsFrame, #slabInfoFrame { border: 1px solid rgb(160, 160, 160); } #designsGroupBox, "
        "#slabInfoGroupBox { border: 0px solid red; border-top: 21px solid %1; font-weight: bold; } "
        "#designsGroupBox::title, #slabInfoGroupBox::title {top: 1px; left: 1px; padding-left: 3px; "
        "padding-right: 3px; padding-top: 2px; background-color: transparent; color: white; } ")
                      .arg(Workshop::themeTitleColour().name()));

    // One action as plain data. UnknownKey stands for no shortcut, and the loop below treats
    // Delete and Redo apart from the other keys.
    struct ActionRow {
        const char* name;
        const char* icon;
        const char* text;
        const char* tip;
        const char* whatsThis;
        QKeySequence::StandardKey key;
    };
    // The name is what action() looks for, so it must be unique and match the names used in the
    // rest of the code. Delete appears on two rows, for slabs and for pieces: onSelectionChanged
    // enables each action by its own kind of selection, and Qt does not trigger the shortcut of a
    // disabled action.
    const ActionRow rows[] = {
        { "actionNew", "new", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "New"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Create new nesting"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Create a new nesting."), QKeySequence::New },
        { "actionOpen", "open", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Open"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Open existing nesting"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Open an exising nesting from the Zezadod Ozuz."),
            QKeySequence::Open },
        { "actionSave", "save", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Save"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Save nesting"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Save the nesting to the Zezadod Ozuz."),
            QKeySequence::Save },
        { "actionSaveAs", "save", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Save As..."),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Save nesting under another name"),
            QT_TRANSLATE_NOOP(
                "NestingModule::NestingFrame", "Save the nesting to the Zezadod Ozuz under a name you choose."),
            QKeySequence::UnknownKey },
        { "actionUndo", "undo", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Undo"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Undo last action"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Revert the last change you made."), QKeySequence::Undo },
        { "actionRedo", "redo", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Redo"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Redo last action"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Reapply the last change you reverted."),
            QKeySequence::Redo },
        { "actionAddSlab", "add_slab", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Add\nSlab"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Add new slab to nesting"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Add a new slab to the nesting."),
            QKeySequence::UnknownKey },
        { "actionReplaceSlab", "replace_slab", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Replace\nSlab"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Replace selected slab"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame",
                "Replace the selected slab with a different one. The layout of the pieces on the slab will remain."),
            QKeySequence::UnknownKey },
        { "actionRemoveSlab", "remove_slab", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Remove\nSlab"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Remove selected slab"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame",
                "Remove the selected slab from the nesting. All pieces on the slab will be placed underneath the "
                "nesting."),
            QKeySequence::Delete },
        { "actionEditSlabStatus", "edit_slab_status", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Edit\nStatus"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Edit status of selected slab"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Edit the status of the selected slab."),
            QKeySequence::UnknownKey },
        { "actionAddItem", "add_item", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Add\nPiece"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Add new piece to nesting"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Add new pieces from a file to this nesting."),
            QKeySequence::UnknownKey },
        { "actionRemoveItem", "remove_item", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Remove\nPiece"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Remove selected piece"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Remove the selected piece from the nesting."),
            QKeySequence::Delete },
        { "actionEditCutArea", "edit_cut_area",
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Edit Piece\nCutting Area"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Edit cutting area of selected piece"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame",
                "Opens a dialog where you can edit the cutting area for the selected piece."),
            QKeySequence::UnknownKey },
        { "actionEditDesign", "edit_design", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Edit\nDesign"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Edit design for selected piece"),
            QT_TRANSLATE_NOOP(
                "NestingModule::NestingFrame", "Lay out the pieces on the design that contains the selected piece."),
            QKeySequence::UnknownKey },
        { "actionShowPreview", "preview", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Show\nDesign"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Show preview of designs"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame",
                "Show the designs with the cut slab pieces. You can move and rotate the pieces over the image of the "
                "slab."),
            QKeySequence::UnknownKey },
        { "actionShowPreview3D", "preview_3d", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Show\n3D Design"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Show 3D preview of designs"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Show the designs with the cut slab pieces in 3D."),
            QKeySequence::UnknownKey },
        { "actionCreateSawLayout", "saw_layout", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Create\nSaw Layout"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Create a saw layout for each slab"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Change how you want to saw each slab."),
            QKeySequence::UnknownKey },
        { "actionViewInSlabInventory", "slab_inventory",
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "View\nSlabs"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "List used slabs in Slab Creator"),
            QT_TRANSLATE_NOOP(
                "NestingModule::NestingFrame", "View all slabs used by this match in the Slab Creator module."),
            QKeySequence::UnknownKey },
        { "actionPublish", "publish", QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Publish"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Publish the nesting"),
            QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Export the nesting as a PDf or DXF file."),
            QKeySequence::UnknownKey },
    };
    for (const ActionRow& row : rows) {
        // The frame itself has to be the parent, because action() searches direct children only.
        auto* action = new QAction(
            QIcon(QStringLiteral(":/images/%1.png").arg(QString::fromLatin1(row.icon))), trFrame(row.text), this);
        action->setObjectName(QString::fromLatin1(row.name));
        action->setToolTip(trFrame(row.tip));
        action->setWhatsThis(trFrame(row.whatsThis));
        // Delete keeps Qt's default context, the window the action belongs to, while the other
        // shortcuts below work across the application.
        if (row.key == QKeySequence::Delete) {
            action->setShortcut(QKeySequence(Qt::Key_Delete));
        }
        else if (row.key != QKeySequence::UnknownKey) {
            // Ctrl+Y whatever the platform's own redo key, as the users of the module know it.
            action->setShortcut(
                row.key == QKeySequence::Redo ? QKeySequence(Qt::CTRL | Qt::Key_Y) : QKeySequence(row.key));
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
    }
    // Looks the action up by name, so the loop above must have run. The slots take no argument and
    // leave out the checked flag that triggered sends.
    const auto on = [this](const char* name, auto slot) { connect(action(name), &QAction::triggered, this, slot); };
    on("actionNew", &NestingFrame::on_actionNew_triggered);
    on("actionOpen", &NestingFrame::on_actionOpen_triggered);
    // onSave is overloaded, and the version without a parameter has to be picked by name.
    on("actionSave", qOverload<>(&NestingFrame::onSave));
    on("actionSaveAs", &NestingFrame::onSaveAs);
    on("actionUndo", &NestingFrame::on_actionUndo_triggered);
    on("actionRedo", &NestingFrame::on_actionRedo_triggered);
    on("actionAddSlab", &NestingFrame::on_actionAddSlab_triggered);
    on("actionReplaceSlab", &NestingFrame::on_actionReplaceSlab_triggered);
    on("actionRemoveSlab", &NestingFrame::on_actionRemoveSlab_triggered);
    on("actionAddItem", &NestingFrame::on_actionAddItem_triggered);
    on("actionRemoveItem", &NestingFrame::on_actionRemoveItem_triggered);
    on("actionCreateSawLayout", &NestingFrame::on_actionCreateSawLayout_triggered);
    on("actionViewInSlabInventory", &NestingFrame::on_actionViewInSlabInventory_triggered);
    on("actionPublish", &NestingFrame::on_actionPublish_triggered);
    // Only a checkable action sends toggled. Following toggled rather than triggered lets
    // setChecked open and close the previews as well, which activate and deactivate depend on.
    action("actionShowPreview")->setCheckable(true);
    action("actionShowPreview3D")->setCheckable(true);
    connect(action("actionShowPreview"), &QAction::toggled, this, &NestingFrame::on_actionShowPreview_toggled);
    connect(action("actionShowPreview3D"), &QAction::toggled, this, &NestingFrame::on_actionShowPreview3D_toggled);
    connect(action("actionEditCutArea"), &QAction::triggered, d.designs,
        &NestingDesignsWidget::editSelectedPieceCuttingArea);
    connect(action("actionEditDesign"), &QAction::triggered, d.designs, &NestingDesignsWidget::editSelectedDesign);
    connect(action("actionEditSlabStatus"), &QAction::triggered, d.slabInfo,
        &NestingSlabInfoWidget::editSelectedSlabStatus);
    setUpActionBar(nullptr);
}

// Fills the action bar from scratch and can be called any number of times. A null quote leaves out
// the part that sends the nesting to another module. The actions themselves stay and are only
// added again, except the send action, which takes its icon and texts from quote and is made anew.
void NestingFrame::setUpActionBar(Workshop::ModuleFrame* quote)
{
    Data& d = *m_d;
    Workshop::ModuleActionBarWidget* bar = d.actionBar;
    d.quote = quote;
    bar->clear();
    const auto add = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            bar->addAction(action(name));
    };
    add({ "actionNew", "actionOpen" });
    // Save writes a nesting that has its file into it; its menu names it anew.
    bar->addActionWithMenu(action("actionSave"), { action("actionSaveAs") });
    bar->addSeparator();
    add({ "actionUndo", "actionRedo" });
    bar->addSeparator();
    add({ "actionAddSlab", "actionReplaceSlab", "actionRemoveSlab", "actionEditSlabStatus" });
    bar->addSeparator();
    add({ "actionAddItem", "actionRemoveItem", "actionEditCutArea" });
    bar->addSeparator();
    add({ "actionEditDesign", "actionShowPreview", "actionShowPreview3D" });
    // A new button each time the bar is built: the flashing follows it.
    d.sawLayoutFlash.reset();
    d.sawLayoutButton = bar->addAction(action("actionCreateSawLayout"));
    d.sawLayoutButton->setCheckable(true);
    d.sawLayoutFlash = std::make_unique<Workshop::FlashButton>(d.sawLayoutButton);
    bar->addSeparator();
    add({ "actionViewInSlabInventory" });
    bar->addStretch();
    // Deleting a QAction also takes it out of the widgets that show it. Deleting null does
    // nothing, so the first call needs no test.
    delete d.sendAction;
    d.sendAction = nullptr;
    // The bar's clear leaves the widgets of a placed layout alone.
    delete d.processInLabel;
    // The pointer is a QPointer: if the label was already destroyed elsewhere it reads null and
    // the delete above had no effect.
    d.processInLabel = nullptr;
    if (quote != nullptr) {
        d.sendAction = new QAction(quote->icon(), quote->windowTitle(), this);
        d.sendAction->setObjectName(QStringLiteral("sendToQuoteAction"));
        d.sendAction->setToolTip(
            trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Send nesting to %1")).arg(quote->windowTitle()));
        d.sendAction->setWhatsThis(trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame",
                                               "Save the current nesting file and then send it to the %1 module."))
                                       .arg(quote->windowTitle()));
        connect(d.sendAction, &QAction::triggered, this, &NestingFrame::onSendToQuote);
        auto* processIn = new QLabel(trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Process in:")), bar);
        d.processInLabel = processIn;
        processIn->setObjectName(QStringLiteral("processInLabel"));
        processIn->setAlignment(Qt::AlignRight | Qt::AlignTop);
        processIn->setStyleSheet(QStringLiteral("color: rgb(51, 51, 51);"));
        auto* processInRow = new QHBoxLayout;
        // The upper margin of 38 pixels pushes the label down, as its text is aligned to the top
        // of its space.
        processInRow->setContentsMargins(6, 38, 0, 0);
        processInRow->addWidget(processIn);
        bar->addSeparator();
        bar->boxLayout()->addLayout(processInRow);
        bar->addAction(d.sendAction);
    }
    // The separator is added only together with the action, so the bar does not end in a loose
    // line when publishing is not offered.
    action("actionPublish")->setVisible(d.publishAvailable);
    if (d.publishAvailable) {
        bar->addSeparator();
        add({ "actionPublish" });
    }
}

// Builds the whole bar again with the module last given, so the send action survives the change.
void NestingFrame::setPublishAvailable(bool available)
{
    m_d->publishAvailable = available;
    setUpActionBar(m_d->quote);
}

void NestingFrame::setUnitsQuestion(AddNestingItemDialog::UnitsQuestion question)
{
    m_d->unitsQuestion = std::move(question);
}
// An empty function makes each save fail, since saveNesting then gets no bytes to write.
void NestingFrame::setFileWriter(FileWriter writer)
{
    m_d->writer = std::move(writer);
}
void NestingFrame::setSlabPicker(SlabPicker picker)
{
    m_d->picker = std::move(picker);
}
void NestingFrame::setSlabUsers(SlabUsers users)
{
    m_d->slabUsers = std::move(users);
}

void NestingFrame::setDrawingLocator(DrawingLocator locator)
{
    m_d->drawingLocator = std::move(locator);
}

// With an empty function the dropping of saw layouts is shown by the flashing button alone.
void NestingFrame::setNotice(Notice notice)
{
    m_d->notice = std::move(notice);
}
const Tqn::SketchList& NestingFrame::sawLayouts() const
{
    return m_d->sawLayouts;
}
// The object is replaced each time the action bar is built, so the pointer must not be kept beyond
// that.
const Workshop::FlashButton* NestingFrame::sawLayoutFlash() const
{
    return m_d->sawLayoutFlash.get();
}

QIcon NestingFrame::icon() const
{
    return QIcon(QStringLiteral(":/images/slabmatch.png"));
}

NestingController* NestingFrame::controller() const
{
    return &m_d->controller;
}
// Gives a reference that can be changed even from a const frame. The object stays the same for the
// frame's life, but its contents are replaced by new, open and import.
CuttingOperationsCache& NestingFrame::operations() const
{
    return m_d->operations;
}
const Workshop::ExplorerPath& NestingFrame::path() const
{
    return m_d->path;
}
const std::vector<Tqn::Property>& NestingFrame::fileProperties() const
{
    return m_d->properties;
}
NestingDesignsWidget* NestingFrame::designsWidget() const
{
    return m_d->designs;
}
NestingSlabInfoWidget* NestingFrame::slabInfoWidget() const
{
    return m_d->slabInfo;
}
Tqn::Shapes2DWidget* NestingFrame::view() const
{
    return m_d->view;
}
QLabel* NestingFrame::messageLabel() const
{
    return m_d->messageLabel;
}

// Finds an action by the name given to it in buildForm, and returns null for an unknown name or
// before the actions are made. Most callers use the result unchecked, so a renamed action has to
// be renamed in each of those calls too.
QAction* NestingFrame::action(const char* objectName) const
{
    return findChild<QAction*>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
}

// Prepares the frame before it is shown, and does nothing while it is visible. Stored preview
// choices are applied by setChecked, which sends toggled on a change, so a stored true opens the
// dialog at once. The final click puts the view back into the select tool.
void NestingFrame::activate()
{
    if (isVisible())
        return;
    // Pieces keep the tools they were planned with: records the library refresh replaced
    // are handed to the pieces that hold them.
    m_d->controller.replaceCuttingOperations(m_d->operations.rebuild());
    {
        Settings settings;
        action("actionShowPreview")
            ->setChecked(settings.value(QLatin1String(Keys::kShowPreviewDialog), false).toBool());
        action("actionShowPreview3D")
            ->setChecked(settings.value(QLatin1String(Keys::kShowPreview3DDialog), false).toBool());
    }
    emit updateWindowTitle(windowTitleText());
    m_d->selectButton->click();
}

// Returns false when the user cancels or the save does not go through, and has then changed none
// of the preview settings or actions.
bool NestingFrame::deactivate()
{
    if (!maybeSave())
        return false;
    // The choices are stored before the actions are unchecked. In the opposite order both would be
    // stored as false and the previews would never come back with the module.
    Settings settings;
    settings.setValue(QLatin1String(Keys::kShowPreviewDialog), action("actionShowPreview")->isChecked());
    settings.setValue(QLatin1String(Keys::kShowPreview3DDialog), action("actionShowPreview3D")->isChecked());
    action("actionShowPreview")->setChecked(false);
    action("actionShowPreview3D")->setChecked(false);
    return true;
}

// The dialog is made the first time the action is checked and afterwards only shown and hidden.
// Closing it by its window button sends finished, which toggles the action, which runs this slot
// again with false: the dialog is already hidden and the text goes back to "Show".
void NestingFrame::on_actionShowPreview_toggled(bool checked)
{
    Data& d = *m_d;
    QAction* toggle = action("actionShowPreview");
    if (!d.preview) {
        d.preview = std::make_unique<NestingPreviewDialog>(this, &d.controller);
        // Closing the dialog by its window button unchecks the action.
        connect(d.preview.get(), &QDialog::finished, toggle, &QAction::toggle);
    }
    d.preview->setVisible(checked);
    toggle->setText(checked ? trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Hide\nDesign"))
                            : trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Show\nDesign")));
}

void NestingFrame::on_actionShowPreview3D_toggled(bool checked)
{
    Data& d = *m_d;
    QAction* toggle = action("actionShowPreview3D");
    if (!d.preview3D) {
        // Lasts only as long as the dialog is being built. Later toggles show the kept dialog
        // without a wait cursor.
        Tqn::WaitCursorGuard wait;
        d.preview3D = std::make_unique<NestingPreview3DDialog>(this, &d.controller);
        connect(d.preview3D.get(), &QDialog::finished, toggle, &QAction::toggle);
    }
    d.preview3D->setVisible(checked);
    toggle->setText(checked ? trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Hide\n3D Design"))
                            : trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Show\n3D Design")));
}

// Null until the preview has been opened for the first time, as is the 3D one.
QDialog* NestingFrame::previewDialog() const
{
    return m_d->preview.get();
}

QDialog* NestingFrame::preview3DDialog() const
{
    return m_d->preview3D.get();
}

// Writes the sizes in the form the constructor reads, so sizes of 200 and 100 become "200,100".
void NestingFrame::saveSettings()
{
    const auto joined = [](const QList<int>& sizes) {
        QStringList parts;
        for (int size : sizes)
            parts << QString::number(size);
        return parts.join(QLatin1Char(','));
    };
    Settings settings;
    settings.setValue(QString::fromLatin1(Keys::kVerticalSplitter), joined(m_d->verticalSplitter->sizes()));
    settings.setValue(QString::fromLatin1(Keys::kNestHorizontalSplitter), joined(m_d->horizontalSplitter->sizes()));
}

// The pages belong to the given parent. Only changes on the general page are followed here,
// through onSettingsChanged.
Workshop::SettingsPageList NestingFrame::settingsPages(QWidget* parent)
{
    auto* general = new NestingSettingsWidget(parent);
    connect(general, &NestingSettingsWidget::setttingsChanged, this, &NestingFrame::onSettingsChanged);
    return { { general, trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "General")) },
        { new SawLayoutSettingsWidget(parent),
            trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Saw Layout")) } };
}

bool NestingFrame::isModified() const
{
    return m_d->modified || m_d->controller.isModified();
}

// Gives the file's name without folder and last extension, with a star added while there are
// unsaved changes. "Jobs/Top.dvnx" gives "Top", and "Top*" once changed. Only the last dot counts,
// so "Jobs/Top.v2.dvnx" gives "Top.v2". A path with no slash or one that ends in a slash names no
// file and gives "Untitled".
QString NestingFrame::windowTitleText() const
{
    const QString& path = m_d->path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString text;
    // A nesting made of a drawing or a DXF file is no file of that name until it is saved: its
    // path is where its first save starts.
    if (slash < 0 || slash == path.size() - 1 || Tqn::fileKindOfName(path) != Tqn::FileKind::Nesting) {
        text = trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Untitled"));
    }
    else {
        text = path.mid(slash + 1);
        const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            text.truncate(dot);
    }
    if (isModified())
        text += QLatin1Char('*');
    return text;
}

// True means the caller may replace or leave the current nesting: there was nothing to save, it
// has been saved, or the user gave the changes up. Cancel, and a save that fails or is cancelled
// on its way, return false, and the caller has to stop without touching the document.
bool NestingFrame::maybeSave()
{
    if (!isModified())
        return true;
    QMessageBox box(QMessageBox::Question, windowTitle(), Workshop::saveChangesQuestion(windowTitleText()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return onSave();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void NestingFrame::showCritical(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

// ---- files

void NestingFrame::on_actionNew_triggered()
{
    if (!maybeSave())
        return;
    Data& d = *m_d;
    // Keeps the folder of the last document as the starting place of the next save.
    // "Root/Jobs/Top.dvnx" becomes "Root/Jobs/", while "Root/Top.dvnx", with a single slash,
    // becomes "Root" without one. A path that already ends in a slash stays as it is.
    const qsizetype slash = d.path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0 && slash != d.path.size() - 1)
        d.path = slash == d.path.indexOf(QLatin1Char('/')) ? d.path.left(slash) : d.path.left(slash + 1);
    d.properties.clear();
    d.operations = CuttingOperationsCache();
    d.modified = false;
    d.fileBytes.clear();
    // Emptied before the new nesting is set, so that an undo callback during setNesting finds no
    // layouts to drop and shows no notice about them.
    d.sawLayouts = {};
    d.controller.setNesting(Tqn::Nesting());
    // Called directly so that the title and the undo actions match the cleared flags, whatever the
    // controller reported itself.
    onUndoStateChanged();
}

void NestingFrame::on_actionOpen_triggered()
{
    if (!maybeSave())
        return;
    ExplorerModule::OpenFileDialog dialog(recentFiles(), QString::fromLatin1(kNestingSuffix),
        trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Open nesting")), this);
    const int result = dialog.exec();
    // The dialog's list of recent files is taken over before its result is looked at, so changes
    // to it survive a cancel.
    setRecentFiles(dialog.recentFiles());
    // The result can be ignored because openFile shows its own error message.
    if (result == QDialog::Accepted)
        (void)openFile(dialog.selectedPath(), dialog.selectedFileData());
}

// Replaces the document with the one in bytes. Everything is read into local objects first, so a
// file that cannot be read leaves the open nesting and its undo steps as they were. The caller has
// to ask maybeSave beforehand, as this does not ask about unsaved changes.
bool NestingFrame::openFile(const Workshop::ExplorerPath& path, const QByteArray& bytes)
{
    Tqn::WaitCursorGuard wait;
    Tqn::Nesting nesting;
    std::vector<Tqn::Property> properties;
    std::vector<Tqn::CustomItem> customItems;
    std::vector<Tqn::CuttingOperationPtr> operations;
    Tqn::SketchList sawLayouts;
    const Tqn::Result<void> read = readNestingFile(
        bytes, slabPictures(m_database), { &nesting, &sawLayouts, &properties, &customItems, &operations });
    if (!read) {
        // Without this the wait cursor would stay on while the user reads the message.
        wait.release();
        QString native = path;
        if (native.endsWith(QLatin1Char('/')))
            native.chop(1);
        showCritical(read.failure()
                         .under(trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Cannot open file '%1'."))
                                    .arg(Workshop::toNativePath(native)))
                         .message);
        return false;
    }
    Data& d = *m_d;
    // The operations are in place before the nesting is set, so whatever answers the controller's
    // signals finds the tools of the new nesting and not those of the old one.
    d.operations = CuttingOperationsCache(std::move(operations));
    d.path = path;
    d.properties = std::move(properties);
    d.modified = false;
    d.fileBytes = bytes;
    d.controller.setNesting(std::move(nesting));
    d.controller.setCustomItems(std::move(customItems));
    // Stored only after setNesting. An undo callback during the exchange could otherwise drop the
    // layouts that were just read.
    d.sawLayouts = std::move(sawLayouts);
    addRecentFile(path);
    d.view->zoomToFit();
    // The short delay lets the window draw the nesting before a message covers it. With the frame
    // as context, Qt drops the timer if the frame is destroyed first.
    QTimer::singleShot(100, this, &NestingFrame::showSlabStatusWarning);
    // Once the nesting shows, and only while it is still the one opened.
    QTimer::singleShot(0, this, [this, path] {
        // The path was copied when the file was opened. If another document has taken its place
        // before the timer fires, the check is left out.
        if (m_d->path == path)
            (void)checkNestedPieces(false);
    });
    onUndoStateChanged();
    return true;
}

// Follows a rename from one path to another. renamedPath gives a new path only when the rename
// concerns the one asked about, so a nesting unrelated to it stays unmodified. A rename of the
// nesting's own file changes m_d->path alone and does not count as a change of the document.
void NestingFrame::documentRenamed(const Workshop::ExplorerPath& from, const Workshop::ExplorerPath& to)
{
    if (const std::optional<Workshop::ExplorerPath> moved = Workshop::renamedPath(m_d->path, from, to))
        m_d->path = *moved;
    // The drawings the pieces came from follow too: the item list names them where they are
    // now. The nesting's file still names the old places, which no undo step shows: the next
    // save stores the new ones.
    const bool followed
        = m_d->controller.followRenamedFiles([&](const std::string& file) -> std::optional<std::string> {
              const std::optional<Workshop::ExplorerPath> moved
                  = Workshop::renamedPath(QString::fromStdString(file), from, to);
              return moved ? std::optional(moved->toStdString()) : std::nullopt;
          });
    if (followed) {
        m_d->modified = true;
        emit updateWindowTitle(windowTitleText());
    }
}

// Starts a new nesting from a drawing or similar file. The dialog works on a cache of its own, so
// an error or a cancel leaves the current nesting and its operations alone. As with openFile,
// unsaved changes have to be dealt with by the caller.
bool NestingFrame::importFile(const Workshop::ExplorerPath& path, const QByteArray& bytes)
{
    Tqn::WaitCursorGuard wait;
    CuttingOperationsCache fresh;
    AddNestingItemDialog dialog(this, &fresh, true);
    if (m_d->unitsQuestion)
        dialog.setUnitsQuestion(m_d->unitsQuestion);
    const Tqn::Result<void> loaded = dialog.setFile(path, bytes);
    wait.release();
    if (!loaded) {
        showCritical(loaded.message());
        return false;
    }
    dialog.hideFileChooser();
    dialog.setWindowTitle(trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Open File")));
    if (dialog.execute() != QDialog::Accepted)
        return false;
    Tqn::WaitCursorGuard working;
    Data& d = *m_d;
    d.operations = std::move(fresh);
    // The path is the imported file's, which gives the first save its starting place. As fileBytes
    // is emptied below, isNamedNesting is false and that save opens the dialog instead of writing
    // over the imported file.
    d.path = path;
    d.properties.clear();
    d.modified = true;
    d.fileBytes.clear();
    d.sawLayouts = {};
    // The input file is shared by the pieces made from it and holds its path in native form.
    auto file = std::make_shared<const Tqn::NestingInputFile>(
        Tqn::NestingInputFile { Workshop::toNativePath(dialog.filePath()).toStdString() });
    d.controller.createNesting(file, dialog.selectedItems(), dialog.slabs());
    d.controller.setCustomItems(dialog.customItems());
    d.view->zoomToFit();
    onUndoStateChanged();
    return true;
}

bool NestingFrame::onSave()
{
    return onSave(nullptr);
}

// Out receives the bytes that were written, and is left alone when the save fails or is cancelled.
// It may be null.
bool NestingFrame::onSave(QByteArray* out)
{
    return saveNesting(out, true, false);
}

// Tells whether a save can go straight back into the file. The path has to name a file of the
// nesting kind, and bytes must be known from opening or saving it here. The last test rules out a
// path that was never read or written by this frame.
bool NestingFrame::isNamedNesting() const
{
    return Workshop::hasFileNamePart(m_d->path) && Tqn::fileKindOfName(m_d->path) == Tqn::FileKind::Nesting
        && !m_d->fileBytes.isEmpty();
}

bool NestingFrame::onSaveAs()
{
    return saveNesting(nullptr, true, true);
}

// The one way a nesting gets written. It checks the slabs if asked, writes over the opened file
// where that is possible, opens the dialog otherwise, and only after success updates the path,
// flags and bytes. False covers failure and cancel alike, and leaves the document modified.
// Publishing passes false for checkSlabs, and Save As passes true for chooseName to get the dialog
// in any case.
bool NestingFrame::saveNesting(QByteArray* out, bool checkSlabs, bool chooseName)
{
    if (checkSlabs && !checkSlabStatusesBeforeSave())
        return false;
    Data& d = *m_d;
    QByteArray written;
    // Run by the dialog when it needs the contents, with the properties as edited there. It
    // captures written by reference and sets it only for bytes that were really made, so after a
    // success it holds what the last run produced.
    const auto contents = [&d, &written](const std::vector<Tqn::Property>& properties) {
        ExplorerModule::SaveFileDialog::FileContents result;
        result.bytes = d.writer ? d.writer(d.controller, properties) : QByteArray();
        // Empty bytes are a failed write: the dialog tells the user and writes nothing, and
        // the document stays modified.
        if (result.bytes.isEmpty())
            return result;
        result.thumbnail = makeNestingThumbnail(d.controller.currentNesting());
        for (const Tqn::Nesting::SlabHolder& placed : d.controller.currentNesting().slabs) {
            // An item of 0 marks a slab that does not come from the database, so there is no id to
            // hand on.
            if (placed->slab && placed->slab->id.item != 0)
                result.slabIds.push_back(placed->slab->id.toByteArray());
        }
        written = result.bytes;
        return result;
    };
    ExplorerModule::SaveFileDialog dialog(1, contents, QString::fromLatin1(kNestingSuffix), d.path, d.properties,
        trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Save Nesting")), this);
    dialog.setOpenedFile(d.path, d.fileBytes);
    // A nesting opened from its file or saved to it is saved there again, as any program saves
    // a named document; the dialog comes only for a first save, or when the user keeps the
    // copy another program wrote meanwhile and saves under another name.
    using InPlace = ExplorerModule::SaveFileDialog::InPlace;
    // Declined stands for two cases: the file was not to be written in place at all, or the user
    // chose another name. Both go on to the dialog in the next line. Failed returns without it,
    // and any other result means the file has been written.
    const InPlace inPlace = isNamedNesting() && !chooseName ? dialog.saveOverOpenedFile() : InPlace::Declined;
    if (inPlace == InPlace::Failed || (inPlace == InPlace::Declined && dialog.exec() != QDialog::Accepted))
        return false;
    d.path = dialog.selectedPath();
    d.properties = dialog.properties();
    // Has to come before onUndoStateChanged at the end. That drops the saw layouts while the
    // controller counts as modified, so in the other order a save would throw away the very
    // layouts it had written.
    d.controller.markSaved();
    d.modified = false;
    d.fileBytes = written;
    if (out)
        *out = written;
    addRecentFile(d.path);
    emit updateWindowTitle(windowTitleText());
    // Sent after the path, flags and bytes are set, so a listener that asks the frame gets the
    // saved state.
    emit fileSaved(d.path);
    onUndoStateChanged();
    return true;
}

// ---- slabs and pieces

Tqn::Slab NestingFrame::pickSlab()
{
    // Returns the chosen slab, or a default one whose id.item is 0 when the user cancels, the slab
    // cannot be loaded, none is left or its use is declined. Callers test that id alone, as
    // messages have been shown here already.
    std::optional<Tqn::Slab> chosen;
    if (m_d->picker) {
        chosen = m_d->picker(this);
    }
    else {
        SelectSlabDialog dialog(this);
        if (dialog.exec() == QDialog::Accepted) {
            Tqn::WaitCursorGuard wait;
            chosen = dialog.selectedSlab();
        }
    }
    if (!chosen)
        return {};
    if (chosen->id.item == 0) {
        showCritical(
            trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Cannot load the slab from the database.")));
        return {};
    }
    SlabInventoryModule::SlabDatabase* database = m_database();
    const Tqn::SlabStatus counts = database ? database->cache().statusCounts(chosen->id) : Tqn::SlabStatus();
    // A slab record can stand for several equal slabs. Those available and reserved may be used,
    // less the ones this nesting already holds. With 2 available, 1 reserved and 2 placed, 3 - 2 =
    // 1 is left and may be added; after that 0 is left and the next is refused. Wide signed
    // numbers let the result go below zero, as when 2 are placed but only 1 is still to be had.
    int64_t free = int64_t(counts.available) + counts.reserved;
    for (const Tqn::Nesting::SlabHolder& placed : m_d->controller.currentNesting().slabs) {
        if (placed->slab && placed->slab->id == chosen->id)
            --free;
    }
    // The question about other users comes only after the count has passed, so the user is not
    // asked about a slab that would be refused anyway.
    if (free > 0)
        return mayPlanSlab(this, *chosen) ? *chosen : Tqn::Slab();
    const QString name = QString::fromStdString(chosen->name);
    // Only the wording depends on this: with exactly one slab in all, sold ones included, speaking
    // of "all available slabs" would make no sense.
    if (int64_t(counts.available) + counts.reserved + counts.sold == 1)
        showCritical(
            trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame",
                        "The nesting already contains slab '%1'.\nEach Slab can only be added once to a nesting."))
                .arg(name));
    else
        showCritical(trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame",
                                 "The nesting already contains all available slabs of '%1'."))
                         .arg(name));
    return {};
}

// Asks whether a slab may be planned here although it is used elsewhere. The parent is passed in
// because the Add Piece dialog asks through this too, and the question has to appear over that
// dialog. A slab outside the database is accepted without asking.
bool NestingFrame::mayPlanSlab(QWidget* parent, const Tqn::Slab& slab)
{
    if (slab.id.item == 0 || !m_d->slabUsers)
        return true;
    return SlabInventoryModule::confirmSlabUse(parent, windowTitle(), SlabInventoryModule::SlabUse::Plan,
        QString::fromStdString(slab.name), SlabInventoryModule::otherSlabUsers(m_d->slabUsers(slab.id), m_d->path));
}

void NestingFrame::on_actionAddSlab_triggered()
{
    const Tqn::Slab slab = pickSlab();
    if (slab.id.item == 0)
        return;
    // The snapshot is taken once the slab is known and before the nesting changes. A cancelled
    // choice therefore leaves no empty undo step, and undo returns to the state before the slab
    // was added. The other slots that change slabs or pieces keep the same order.
    m_d->controller.pushSnapshot();
    m_d->controller.addSlab(slab);
    m_d->view->zoomToFit();
}

void NestingFrame::on_actionReplaceSlab_triggered()
{
    const int32_t index = m_d->controller.selectedSlabIndex();
    if (index < 0)
        return;
    const Tqn::Slab slab = pickSlab();
    if (slab.id.item == 0)
        return;
    m_d->controller.pushSnapshot();
    // Unlike adding and removing, this keeps the current zoom.
    m_d->controller.replaceSlab(slab, index);
}

void NestingFrame::on_actionRemoveSlab_triggered()
{
    const int32_t index = m_d->controller.selectedSlabIndex();
    if (index < 0)
        return;
    m_d->controller.pushSnapshot();
    m_d->controller.removeSlab(index);
    m_d->view->zoomToFit();
}

void NestingFrame::on_actionAddItem_triggered()
{
    // Works on the nesting's own operations, unlike importFile with its fresh cache, because the
    // new pieces join those already here.
    AddNestingItemDialog dialog(this, &m_d->operations, true);
    if (m_d->unitsQuestion)
        dialog.setUnitsQuestion(m_d->unitsQuestion);
    dialog.setSlabCheck([this](QWidget* parent, const Tqn::Slab& slab) { return mayPlanSlab(parent, slab); });
    dialog.setWindowTitle(trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Add Piece")));
    if (dialog.execute() != QDialog::Accepted)
        return;
    // No snapshot is taken in this slot. The view is fitted only when addToNesting reports true.
    if (addToNesting(m_d->controller, dialog))
        m_d->view->zoomToFit();
}

void NestingFrame::on_actionRemoveItem_triggered()
{
    if (m_d->controller.selectedItems().empty())
        return;
    m_d->controller.pushSnapshot();
    m_d->controller.removeSelectedItems();
}

void NestingFrame::on_actionCreateSawLayout_triggered()
{
    Data& d = *m_d;
    // Layouts that exist are opened for further editing. Only when there are none are they
    // computed from the nesting, after the choices dialog if it has not been shown yet. Cancelling
    // that dialog ends the command with nothing made.
    if (d.sawLayouts.elements.empty()) {
        if (!CreateSawLayoutDialog::hasBeenShown()) {
            CreateSawLayoutDialog choices(this);
            if (choices.exec() != QDialog::Accepted)
                return;
        }
        Tqn::WaitCursorGuard wait;
        d.sawLayouts = SawLayout::createSawLayouts(d.controller.currentNesting());
    }
    const DrawingModule::DrawingWidgetOptions options = SawLayout::editorOptions();
    DrawingModule::DrawingDialog editor(&options, this, Keys::kSawLayoutEditor);
    editor.setWindowTitle(trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Create Saw Layout")));
    // Takes the name from the title and cuts off the star that marks unsaved changes, so the star
    // does not end up in the document's name.
    QString nestingName = windowTitleText();
    if (nestingName.endsWith(QLatin1Char('*')))
        nestingName.chop(1);
    editor.documentName
        = trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Saw layouts of %1")).arg(nestingName);
    editor.validate = SawLayout::validateLeftovers;
    // Called by the editor while exec below is running. Layouts are not part of the controller's
    // undo steps, so the frame's own flag has to record the change. Leaving the editor without
    // saving does not set it.
    editor.save = [this](const DrawingModule::DrawingData& document) {
        m_d->sawLayouts = SawLayout::layoutsOfDocument(document);
        m_d->modified = true;
        emit updateWindowTitle(windowTitleText());
    };
    editor.makeLeftover = SawLayout::makeLeftover;
    editor.history().reset(SawLayout::editorDocument(d.sawLayouts));
    editor.drawingWidget()->reset(true);
    editor.exec();
}

// Removes layouts that no longer fit the changed nesting and points the user to the button that
// makes them again. They are emptied before the notice is shown, so a further undo callback
// meanwhile finds none and does not announce it twice.
void NestingFrame::dropSawLayouts()
{
    Data& d = *m_d;
    d.sawLayouts = {};
    if (!d.sawLayoutButton)
        return;
    const QPoint at = d.sawLayoutButton->pos() + d.sawLayoutButton->rect().center();
    if (d.notice)
        d.notice(mapToGlobal(at),
            trFrame(QT_TRANSLATE_NOOP(
                "NestingModule::NestingFrame", "Saw Layout of slabs removed because the nesting is modified.")));
    d.sawLayoutFlash->restart();
}

void NestingFrame::on_actionUndo_triggered()
{
    m_d->controller.undo();
}
void NestingFrame::on_actionRedo_triggered()
{
    m_d->controller.redo();
}

// Returns whether the save may go on. Statuses are read anew and announced through the
// controller's signal, so that what shows them can follow even if the user then cancels. Without a
// change to report no question is asked. Ignore is the default button, so Enter continues the
// save.
bool NestingFrame::checkSlabStatusesBeforeSave()
{
    NestingController& c = m_d->controller;
    if (c.currentNesting().slabs.empty())
        return true;
    const std::vector<SlabStatusChange> codes = c.refreshSlabStatuses();
    emit c.updateSlabStatuses();
    const QString message = slabCheckMessage(c.currentNesting(), codes);
    if (message.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ignore | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Ignore);
    return box.exec() == QMessageBox::Ignore;
}

// Shows at most one warning after opening. If each database slab's status comes from the cache,
// the list could not be reached, and that is said once. If at least one came from elsewhere, the
// slabs with an unknown status are listed as deleted. A nesting without database slabs gives no
// message.
void NestingFrame::showSlabStatusWarning()
{
    const NestingController& c = m_d->controller;
    bool any = false;
    bool allFromCache = true;
    QString deleted;
    for (const Tqn::Nesting::SlabHolder& placed : c.currentNesting().slabs) {
        if (!placed->slab || placed->slab->id.item == 0)
            continue;
        const SlabStatusEntry entry = c.slabStatus(placed->slab->id);
        any = true;
        allFromCache = allFromCache && entry.source == SlabStatusEntry::FromCache;
        if (entry.source == SlabStatusEntry::Unknown)
            deleted += QStringLiteral("\n - ") + QString::fromStdString(placed->slab->name);
    }
    if (any && allFromCache) {
        QMessageBox::warning(this, windowTitle(),
            trFrame(QT_TRANSLATE_NOOP(
                "NestingModule::NestingFrame", "Cannot connect to slab list.\nSlab statuses may be outdated.")));
        return;
    }
    if (!deleted.isEmpty())
        QMessageBox::warning(this, windowTitle(),
            trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "The following slabs have been deleted."))
                + deleted);
}

// Compares the nested pieces with their drawings and lets the user decide. The answer tells the
// caller how to go on: Unchanged and AsNested let a publish continue, while TakenAgain and
// Cancelled stop it. After opening a file, the answer is not used.
NestingFrame::PieceCheck NestingFrame::checkNestedPieces(bool beforePublish)
{
    Data& d = *m_d;
    // The drawings where the explorer finds them now; a root out of reach says nothing.
    if (!d.drawingLocator)
        return PieceCheck::Unchanged;
    const NestedPieceCheck check = NestingModule::checkNestedPieces(d.controller.currentNesting(), d.drawingLocator);
    if (check.empty())
        return PieceCheck::Unchanged;
    QString text = trFrame(QT_TRANSLATE_NOOP(
                       "NestingModule::NestingFrame", "These pieces are not as their drawings hold them now:"))
        + QLatin1Char('\n') + check.lines() + QStringLiteral("\n\n");
    if (check.canTakeAgain())
        text += trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame",
            "Take the pieces again from their drawings: a changed piece takes its place as it lies, a piece no longer "
            "in its drawing goes, and the drawing's other pieces in use are added beside the slabs."));
    else
        text += trFrame(QT_TRANSLATE_NOOP(
            "NestingModule::NestingFrame", "Make the pieces again in Draw to nest them as their drawing is now."));
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::NoButton, this);
    // Stays null when the pieces cannot be taken from their drawings again, and the button is then
    // missing.
    QPushButton* again = check.canTakeAgain()
        ? box.addButton(
            trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Take Pieces Again")), QMessageBox::AcceptRole)
        : nullptr;
    QPushButton* asNested
        = box.addButton(beforePublish ? trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Publish As Nested"))
                                      : trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Keep As Nested")),
            beforePublish ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    QPushButton* cancel = beforePublish ? box.addButton(QMessageBox::Cancel) : nullptr;
    box.setDefaultButton(again != nullptr ? again : asNested);
    // Escape and the window's close button need a defined meaning. Before a publish they cancel
    // it; after opening there is no Cancel, so they mean keeping the pieces.
    box.setEscapeButton(cancel != nullptr ? static_cast<QAbstractButton*>(cancel) : asNested);
    box.exec();
    if (box.clickedButton() == asNested)
        return PieceCheck::AsNested;
    // The null test comes first: clickedButton can be null as well, and two null pointers would
    // compare as a click on the missing button.
    if (again == nullptr || box.clickedButton() != again)
        return PieceCheck::Cancelled;
    takePiecesAgain(check);
    return PieceCheck::TakenAgain;
}

// Sorts the differences into pieces to replace, to remove and to add, and hands them to the
// controller as a single undo step. The entries are built completely before the snapshot, because
// n refers to the controller's current nesting and should not be read after that has moved on.
void NestingFrame::takePiecesAgain(const NestedPieceCheck& check)
{
    Data& d = *m_d;
    const Tqn::Nesting& n = d.controller.currentNesting();
    const CuttingOperationsCache& cache = d.operations;
    // Gives a contour the operation that the cache holds for its profile. A contour without a
    // profile gets none from here.
    const Tqn::OperationLookup lookup = [&cache](const Tqn::SketchContour::DisplayInfoPtr& info) {
        return info && info->profile ? cache.operationForProfile(*info->profile) : Tqn::CuttingOperationPtr();
    };
    // A piece is cut as its item was: with the item's default operation.
    const auto entry = [&](const DrawingShape& shape, const Tqn::CuttingOperationPtr& operation) {
        auto made = std::make_shared<const Tqn::NestingItemShape>(shape.name, shape.sketch, shape.solid);
        auto area
            = std::make_shared<const Tqn::NestingCuttingArea>(made->sketch(), made->thickness(), operation, lookup);
        return PieceEntry { std::move(made), std::move(area) };
    };
    // The index has to be one of the current nesting's items. An item without a cutting area has
    // no operation, and gives null.
    const auto operationOf = [&n](int32_t item) {
        const Tqn::NestingCuttingAreaPtr& area = n.items[static_cast<size_t>(item)]->cuttingArea;
        return area ? area->defaultOperation() : Tqn::CuttingOperationPtr();
    };
    std::vector<std::pair<int32_t, PieceEntry>> replaced;
    std::set<int32_t> removed;
    std::map<std::string, Tqn::CuttingOperationPtr> operationOfFile;
    for (const NestedPieceCheck::Piece& piece : check.changed) {
        // A piece of a drawing can lie in the nesting more than once. Each copy is handled by
        // itself and keeps the default operation it had.
        for (int32_t item : piece.items) {
            if (piece.why == NestedPieceCheck::Piece::Why::PieceChanged && piece.now)
                replaced.emplace_back(item, entry(*piece.now, operationOf(item)));
            else if (piece.why == NestedPieceCheck::Piece::Why::PieceGone) {
                removed.insert(item);
                // emplace keeps the first entry, so new pieces of a file take the operation of its
                // first piece found gone.
                operationOfFile.emplace(piece.file, operationOf(item));
            }
        }
    }
    std::vector<std::pair<Tqn::NestingInputFilePtr, std::vector<PieceEntry>>> added;
    for (const auto& [file, shapes] : check.notNested) {
        std::vector<PieceEntry> entries;
        // For a file that lost no piece, the index operator adds a null operation and the new
        // pieces start without a default one.
        for (const DrawingShape& shape : shapes)
            entries.push_back(entry(shape, operationOfFile[file]));
        added.emplace_back(
            std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { file }), std::move(entries));
    }
    d.controller.pushSnapshot();
    d.controller.retakePieces(replaced, removed, added);
}

void NestingFrame::on_actionPublish_triggered()
{
    const Tqn::Nesting& n = m_d->controller.currentNesting();
    if (n.slabs.empty() && n.items.empty()) {
        showCritical(trFrame(QT_TRANSLATE_NOOP(
            "NestingModule::NestingFrame", "Nothing to publish.\nAdd something or open an existing file.")));
        return;
    }
    // Pieces their drawings no longer hold are published only when the user says so; taken
    // again, they are the user's to look over before a publish.
    const PieceCheck pieces = checkNestedPieces(true);
    // After taking pieces again the publish ends here, and the user starts it anew when satisfied.
    if (pieces == PieceCheck::TakenAgain || pieces == PieceCheck::Cancelled)
        return;
    // The slabs are checked by the publish run itself, as for a nesting published from the
    // explorer: a check here too would say the same twice.
    if (!isModified() || saveNesting(nullptr, false, false))
        emit publish(m_d->path);
}

// Takes the bytes from memory where it can. Otherwise the nesting is saved first and the bytes of
// that save are sent. If the save does not succeed, nothing is sent.
void NestingFrame::onSendToQuote()
{
    // A nesting saved and unchanged since is its file already: asking for a name again would
    // only offer to replace the file just written.
    if (!isModified() && !m_d->fileBytes.isEmpty()) {
        emit openInQuote(m_d->path, m_d->fileBytes);
        return;
    }
    QByteArray bytes;
    if (onSave(&bytes))
        emit openInQuote(m_d->path, bytes);
}

void NestingFrame::on_actionViewInSlabInventory_triggered()
{
    // The receiver is given only a path, so the file there has to hold the current nesting first.
    if (!isModified() || onSave())
        emit openSlabInventory(m_d->path);
}

// ---- following the controller

void NestingFrame::onSelectionChanged()
{
    // A changed selection ends a running align, move or rotate tool, since its state was started
    // for the pieces selected before. The click goes through the select button so that the button
    // shows it too.
    Data& d = *m_d;
    if (dynamic_cast<const NestingDefaultState*>(&d.view->state()) == nullptr)
        d.selectButton->click();
    if (d.selectionHintShown) {
        d.instructionBar->setInputWidget(nullptr);
        d.instructionBar->hide();
        d.selectionHintShown = false;
    }
    const bool slab = d.controller.selectedSlabIndex() >= 0;
    for (const char* name : { "actionReplaceSlab", "actionRemoveSlab", "actionEditSlabStatus" })
        action(name)->setEnabled(slab);
    action("actionRemoveItem")->setEnabled(!d.controller.selectedItems().empty());
    const bool one = d.controller.selectedItemIndex() >= 0;
    action("actionEditCutArea")->setEnabled(one);
    action("actionEditDesign")->setEnabled(one);
}

// Viewing slabs and making saw layouts need at least one slab from the database. The id item of 0
// that other slabs have does not count.
void NestingFrame::onSlabsChanged()
{
    bool fromDatabase = false;
    for (const Tqn::Nesting::SlabHolder& placed : m_d->controller.currentNesting().slabs)
        fromDatabase = fromDatabase || (placed->slab && placed->slab->id.item != 0);
    action("actionViewInSlabInventory")->setEnabled(fromDatabase);
    action("actionCreateSawLayout")->setEnabled(fromDatabase);
}

void NestingFrame::onPropertyChanged()
{
    Data& d = *m_d;
    // Showing the message may move the view under a dragging pointer, which moves the piece
    // and changes the nesting again before this call ends: the change is noted, and the
    // message is made again from the nesting as it then is, so that the last one shown is
    // true. A few rounds settle it; the view's room no longer changes with the message.
    if (d.showingMessage) {
        d.messageStale = true;
        return;
    }
    // A typical run: round 0 sets a text, the view moves, and the nested call only sets
    // messageStale. Round 1 reads the nesting again, sets the text, no call comes in and the loop
    // ends. The limit of 4 rounds guarantees an end even if each message moved a piece again.
    d.showingMessage = true;
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        d.messageStale = false;
        const Tqn::Nesting& n = d.controller.currentNesting();
        QString text = overlapMessage(
            n, trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Some pieces are overlapping.")));
        // Overlap comes first: that pieces lie off the slabs is told only when none overlap.
        if (text.isEmpty() && !n.allItemsOnSlabs())
            text = trFrame(QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Some pieces are not placed on a slab."));
        d.messageLabel->setText(text);
        d.messageIcon->setVisible(!text.isEmpty());
        if (!d.messageStale)
            break;
    }
    d.showingMessage = false;
}

// Called by the controller's undo callback, and directly wherever the path or the flags change.
// Saw layouts belong to the nesting as it was saved or opened, so they are dropped as soon as the
// controller counts as modified.
void NestingFrame::onUndoStateChanged()
{
    if (!m_d)
        return;
    const NestingController& c = m_d->controller;
    if (!m_d->sawLayouts.elements.empty() && c.isModified())
        dropSawLayouts();
    // Undo needs an earlier snapshot and redo a later one. With 3 snapshots and index 1 both are
    // enabled; at index 2 redo is not, as 2 + 1 is not below 3. The actions are tested for null
    // because a call can come before buildForm has made them.
    if (QAction* undo = action("actionUndo"))
        undo->setEnabled(c.currentIndex() != 0);
    if (QAction* redo = action("actionRedo"))
        redo->setEnabled(c.currentIndex() + 1 < c.snapshotCount());
    emit updateWindowTitle(windowTitleText());
}

void NestingFrame::onSettingsChanged()
{
    reloadNestSettings();
    update();
    m_d->view->update();
}

// Keeps the instruction bar clear of the rulers: it lies 2 pixels from the corner, or 2 + 19 = 21
// while they show. isHidden is used and not isVisible, because the constructor calls this before
// the frame is on screen, when isVisible is false for a ruler that will show.
void NestingFrame::onRulerVisibilityChanged()
{
    const int r = !m_d->view->horizontalRuler()->isHidden() ? 19 : 0;
    m_d->instructionBar->move(2 + r, 2 + r);
}

// Returns the view to plain selecting. The cast relies on the view holding a NestingState at all
// times, which the constructor sees to. The new state is built from the old one, which has to
// exist until then; setState gets it only when it is finished.
void NestingFrame::on_selectButton_clicked()
{
    Data& d = *m_d;
    d.selectionHintShown = false;
    d.selectButton->setChecked(true);
    const auto& current = static_cast<const NestingState&>(d.view->state());
    d.view->setState(std::make_unique<NestingDefaultState>(current, QString()));
}

// Starts align for kind 0, move for 1 and rotate for any other value. These tools work on selected
// pieces, so with nothing selected the select tool comes back and the bar shows the hint instead.
void NestingFrame::startTool(QPushButton* button, const char* hint, int kind)
{
    Data& d = *m_d;
    if (d.controller.selectedItems().empty()) {
        d.selectButton->click();
        d.instructionBar->showInstruction(
            DrawingModule::InstructionBarWidget::Error, button->toolTip(), QString(), trFrame(hint));
        // Set only after the click above, because that click runs on_selectButton_clicked, which
        // clears the flag. In the other order the hint would stay when a piece is selected.
        d.selectionHintShown = true;
        return;
    }
    const auto& current = static_cast<const NestingState&>(d.view->state());
    QPushButton* select = d.selectButton;
    // Given to the tool's state to call when it is done. The click that returns to selecting is
    // put off to the event loop: made at once, it would replace the state while that state's own
    // code is still running.
    FinishTool finish = [select]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> {
        QTimer::singleShot(0, select, &QPushButton::click);
        return nullptr;
    };
    std::unique_ptr<Tqn::Shapes2DWidget::State> next;
    if (kind == 0)
        next = std::make_unique<NestingAlignState>(current, button->toolTip(), finish);
    else if (kind == 1)
        next = std::make_unique<NestingMoveState>(current, button->toolTip(), finish);
    else
        next = std::make_unique<NestingRotateState>(current, button->toolTip(), finish);
    d.view->setState(std::move(next));
    d.selectionHintShown = false;
}

void NestingFrame::on_alignButton_clicked()
{
    startTool(m_d->alignButton, QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Select the pieces to align."), 0);
}
void NestingFrame::on_moveButton_clicked()
{
    startTool(m_d->moveButton, QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Select the pieces to move."), 1);
}
void NestingFrame::on_rotateButton_clicked()
{
    startTool(m_d->rotateButton, QT_TRANSLATE_NOOP("NestingModule::NestingFrame", "Select the pieces to rotate."), 2);
}

// Escape goes to the view's state, which decides what to give up, and is then taken as handled.
// Other keys go on to the base class.
void NestingFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (auto* state = dynamic_cast<NestingState*>(&m_d->view->state())) {
            state->onEscape();
            return;
        }
    }
    Workshop::FileModuleFrame::keyPressEvent(event);
}

} // namespace NestingModule
