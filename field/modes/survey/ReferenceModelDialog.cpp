/*
 * Runs a wizard that loads a reference model, collects reference points on it and, when enabled,
 * target points, and leaves the outcome as an MsrSurvey for takeSurveyReference. The member m_step
 * steers everything: the page, the instruction, the highlighted header section, the list a picked
 * point goes to and the points drawn. A press on the preview reaches CommandSelectPoints through
 * the command stack, whose callback calls pointPicked, and the frame then repaints through the
 * paintPoints overlay. Loading a model replaces the preview's model, refills both layer boxes and
 * empties both point lists. The frame and the stack hold bare pointers into the dialog, so the
 * destructor takes them apart in a fixed order.
 */
#include "modes/survey/ReferenceModelDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <optional>

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "commands/CmdStack.h"
#include "commands/CommandWindow.h"
#include "commands/DrawingCommand.h"
#include "commands/ViewCommands.h"
#include "core/DeviceFolders.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/Survey.h"
#include "measurement/calibration/MsrCalib.h"
#include "modes/survey/ReferenceModel.h"

namespace FieldModes {

namespace {
namespace reference_model_dialog {

// Texts set by the code and texts of the form live in two translation contexts. A text looked up
// in the wrong one comes back in its source language, so a moved text must keep its function.
QString tr(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("ReferenceModelDialog", text, comment);
}

QString formTr(const char* text)
{
    return QCoreApplication::translate("ReferenceModelDialogClass", text);
}

// The file key is written after each successful load, including the quiet recall at start. The
// method key is written when the reference step is passed.
const QLatin1String kLastFileKey("Survey/lastFileName");
const QLatin1String kLastMethodKey("Survey/lastReferenceMethod");

QToolButton* viewButton(QWidget* parent, const char* name, const char* icon, const char* grey, bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(56, 48);
    b->setIconSize(QSize(32, 32));
    QIcon i(QString::fromLatin1(icon));
    // The grey picture is set for the disabled state, so enabling or disabling the button is
    // enough to switch pictures.
    i.addFile(QString::fromLatin1(grey), QSize(), QIcon::Disabled);
    b->setIcon(i);
    b->setCheckable(checkable);
    return b;
}

QPushButton* rowButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(100, 48);
    b->setAutoDefault(false);
    return b;
}

// The main window the wizard's stack reports to: the first parent that is one.
FieldCommands::CommandWindow* commandWindowOf(QWidget* widget)
{
    // The search starts with the widget itself and climbs its parents. A null widget or a chain
    // without such a window gives null.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* window = dynamic_cast<FieldCommands::CommandWindow*>(w))
            return window;
    return nullptr;
}

} // namespace reference_model_dialog
} // namespace

// The wizard's picking: a press picks the nearest contour of the preview and
// hands the picked point (model coordinates) to the wizard. A corner or a
// centre within the catch distance is the point picked: a finger's tap beside a
// corner would otherwise give a point some millimetres along an edge, which is
// no reference point of the model and moves a target's deviation by as much.
class CommandSelectPoints : public FieldCommands::DrawingCommand {
public:
    // The callback is kept by the command and called during a press, so whatever it captures must
    // outlive the command.
    CommandSelectPoints(FieldCommands::CmdStack* stack, Tqn::Ipc::ServiceProxies* services,
        std::function<void(const Tqn::Point3D&)> callback)
        : FieldCommands::DrawingCommand(stack, services)
        , m_callback(std::move(callback))
    {
    }

protected:
    void onActivate() override { m_view = stack()->drawingView(); }

    void press(const QPoint& at) override
    {
        // The view is asked from the stack again on each press, so a view set after activation is
        // the one used. Without a view or a model the press does nothing.
        m_view = stack()->drawingView();
        if (!m_view || !model())
            return;
        TqnSD::MsrPickContResult pick;
        // A press that hits no contour only beeps: the callback is not called and the point list
        // stays as it was.
        if (!pickAt(pick, at)) {
            warnBeep();
            return;
        }
        Ulv::Vec3 p = pick.pickedPoint();
        // The snap works with the press position in screen pixels and the view's combined
        // transformation. When it finds no target, the picked point on the contour is kept.
        if (const std::optional<Ulv::Vec3> snapped
            = pick.snapTarget(at.x(), at.y(), m_view->display().composite(), kPickRadius, stack()->pickFilter()))
            p = *snapped;
        if (m_callback)
            m_callback({ p.x, p.y, p.z });
        repaint();
    }

private:
    std::function<void(const Tqn::Point3D&)> m_callback;
};

// ---- StepsHeaderModel

StepsHeaderModel::StepsHeaderModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_metrics(QApplication::font())
{
}

int StepsHeaderModel::rowCount(const QModelIndex& parent) const
{
    // The tree has one level: the root has one row and three columns, and a valid parent has
    // neither.
    return parent.isValid() ? 0 : 1;
}

int StepsHeaderModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant StepsHeaderModel::data(const QModelIndex&, int) const
{
    // Only the header is ever shown from this model, so the cells stay empty.
    return QVariant();
}

QVariant StepsHeaderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    using reference_model_dialog::tr;
    // The range test also guards the titles array, which the text lambda indexes with the section.
    if (orientation != Qt::Horizontal || section < 0 || section > 2)
        return QVariant();
    const auto text = [section] {
        // The array keeps the source texts, only marked for translation. They are translated each
        // time the header asks, so a change of language takes effect at the next request.
        static const char* const titles[] = { QT_TRANSLATE_NOOP("ReferenceModelDialog", "1. Select file"),
            QT_TRANSLATE_NOOP("ReferenceModelDialog", "2. Reference points"),
            QT_TRANSLATE_NOOP("ReferenceModelDialog", "3. Target points") };
        return QLatin1Char(' ') + tr(titles[section]);
    };
    switch (role) {
    case Qt::DisplayRole:
        return text();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::SizeHintRole: {
        // The width has four margins around the text and the height three. With a margin of 4 and
        // a text of 80 by 16 the section asks for 96 by 28.
        const int m = QApplication::style()->pixelMetric(QStyle::PM_HeaderMargin);
        const QSize t = m_metrics.size(Qt::TextSingleLine, text());
        return QSize(4 * m + t.width(), 3 * m + t.height());
    }
    case Qt::BackgroundRole:
        // Only the section of the current step is coloured; the empty value leaves the others to
        // the view's own look.
        return section == m_step ? QVariant(QColor(246, 138, 57)) : QVariant();
    case Qt::ForegroundRole:
        return section == m_step ? QVariant(QColor(Qt::white)) : QVariant();
    default:
        return QVariant();
    }
}

// ---- ReferenceModelDialog

ReferenceModelDialog::ReferenceModelDialog(
    Tqn::Ipc::ServiceProxies* services, const std::array<bool, 4>& flags, QWidget* parent)
    : Kit::Dialog(parent)
    , m_form(std::make_unique<ReferenceModelDialogForm>())
    , m_header(std::make_unique<StepsHeaderModel>())
    , m_services(services)
    , m_targetsEnabled(flags[0])
{
    using namespace reference_model_dialog;
    using reference_model_dialog::tr;
    // The form has to exist first, since everything below fills, configures or connects its
    // widgets.
    buildForm();
    ReferenceModelDialogForm& f = *m_form;

    // The inclinometer method needs a calibrated gravity sensor.
    bool inclinoCalibrated = false;
    // The flag stays false when there are no services, no encoder service or no calibration, and
    // the two-point method is then not offered even if its flag is set.
    if (m_services && m_services->encoders)
        if (const std::shared_ptr<TqnSD::MsrCalib> calib = m_services->encoders->loadCalibration(true))
            inclinoCalibrated = !calib->hasDefaultGravity();
    if (flags[1])
        f.methodComboBox->addItem(tr("4 points"), FourPoints);
    if (flags[2] && inclinoCalibrated)
        f.methodComboBox->addItem(tr("2 points and inclino"), TwoPointsInclino);
    if (flags[3])
        f.methodComboBox->addItem(tr("3-2-1 alignment"), Connect321);
    Kit::setComboItemHeight(f.methodComboBox);
    const QSettings settings;
    // The setting holds the method's kind, not its row, because the rows depend on the flags and
    // the calibration. With only two methods offered, 4 points and 3-2-1, a stored 3 is found at
    // row 1. A method no longer offered gives -1 and the first row is taken; an empty box stays
    // without a selection.
    const int stored = f.methodComboBox->findData(settings.value(kLastMethodKey, -1).toInt());
    f.methodComboBox->setCurrentIndex(stored >= 0 ? stored : 0);

    f.stepsHeader->setModel(m_header.get());
    // Polishing applies the style and its fonts. It must come before the metrics are read, and
    // those before the height is fixed below, because the size hint is computed from them.
    f.stepsHeader->ensurePolished();
    m_header->setFontMetrics(QFontMetrics(f.stepsHeader->viewport()->font()));
    f.stepsHeader->setSectionResizeMode(QHeaderView::ResizeToContents);
    f.stepsHeader->setStretchLastSection(true);
    // Without target points the third section is hidden, and lastStep makes the second step the
    // final one.
    f.stepsHeader->setSectionHidden(TargetStep, !m_targetsEnabled);
    f.stepsHeader->setFixedHeight(f.stepsHeader->sizeHint().height());

    FieldDrawing::DrawingFrame* frame = f.drawingFrame;
    frame->m_persistSettings = false;
    frame->setDisplayCompensatedContour(true);
    frame->setDisplayElemPoints(true);
    frame->setDisplaySelection(true);
    frame->setDisplayRawData(false);
    frame->setDisplayZLines(false);
    frame->setDisplayOrigin(false);
    frame->setDisplayDimensions(false);
    frame->setDisplayMchOrigin(false);
    frame->setDisplayZeroPlane(false);
    frame->setDisplayCtProfiles(false);
    frame->setDisplaySelRawPointSeq(false);
    frame->setDisplayIdentifyFirstContour(false);

    // The stack is created before the commands because each of them is given a pointer to it.
    m_stack = std::make_unique<FieldCommands::CmdStack>(this, commandWindowOf(parent));
    m_select = std::make_unique<CommandSelectPoints>(
        m_stack.get(), services, [this](const Tqn::Point3D& p) { pointPicked(p); });
    m_pan = std::make_unique<FieldCommands::CommandPan>(m_stack.get());
    m_zoom = std::make_unique<FieldCommands::CommandZoom>(m_stack.get());
    m_rotate = std::make_unique<FieldCommands::CommandRotate>(m_stack.get(), false);
    m_pan->addButton(f.panButton);
    m_zoom->addButton(f.zoomButton);
    m_rotate->addButton(f.rotateButton);
    m_stack->setDrawingView(frame);
    // Picking is the default command; panning, zooming and rotating are started by their buttons.
    m_stack->setDefaultCommand(m_select.get());
    // The frame may already have a command stack, whose commands are ended before the frame is
    // given this one.
    if (auto* previous = dynamic_cast<FieldCommands::CmdStack*>(frame->commandStack()))
        previous->cancelAll();
    frame->setCommandStack(m_stack.get());
    // The overlay captures the dialog and reads its point lists at each paint, so the destructor
    // has to remove it.
    frame->m_overlay = [this](QPainter* painter) { paintPoints(painter); };

    // Connected only after the method box is filled, so its first selection does not run the slot;
    // updatePage at the end sets the first instruction.
    connect(f.methodComboBox, &QComboBox::currentIndexChanged, this, &ReferenceModelDialog::updateInstruction);
    connect(f.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(f.fileBrowseButton, &QPushButton::clicked, this, &ReferenceModelDialog::on_fileBrowseButton_clicked);
    connect(f.panButton, &QToolButton::clicked, this, &ReferenceModelDialog::on_panButton_clicked);
    connect(f.zoomButton, &QToolButton::clicked, this, &ReferenceModelDialog::on_zoomButton_clicked);
    connect(f.rotateButton, &QToolButton::clicked, this, &ReferenceModelDialog::on_rotateButton_clicked);
    connect(f.zoomFitButton, &QToolButton::clicked, this, &ReferenceModelDialog::on_zoomFitButton_clicked);
    connect(f.backButton, &QPushButton::clicked, this, &ReferenceModelDialog::on_backButton_clicked);
    connect(f.okButton, &QPushButton::clicked, this, &ReferenceModelDialog::on_okButton_clicked);
    connect(f.referenceSelectionComboBox, &QComboBox::currentIndexChanged, this,
        &ReferenceModelDialog::on_referenceSelectionComboBox_currentIndexChanged);
    connect(f.targetSelectionComboBox, &QComboBox::currentIndexChanged, this,
        &ReferenceModelDialog::on_targetSelectionComboBox_currentIndexChanged);

    // The last model is recalled quietly: no question for a large file and no message for one that
    // cannot be opened. When nothing loads the wizard still opens, and its first step asks for a
    // model.
    const QString last = rememberedModel();
    if (!last.isEmpty())
        loadModel(last, true);
    updatePage();
}

ReferenceModelDialog::~ReferenceModelDialog()
{
    // Running commands end while the view and the model are still there.
    m_stack->cancelAll();
    if (m_form->drawingFrame) {
        // The frame is a child widget and is destroyed by the base class only after this class's
        // members are gone. It must therefore let go of the overlay, the stack and the model here,
        // or it would be left with pointers to destroyed objects.
        m_form->drawingFrame->m_overlay = nullptr;
        m_form->drawingFrame->setCommandStack(nullptr);
        m_form->drawingFrame->setModel(nullptr, true);
    }
    // The commands go before the stack they are on.
    m_select.reset();
    m_pan.reset();
    m_zoom.reset();
    m_rotate.reset();
    m_stack.reset();
}

void ReferenceModelDialog::buildForm()
{
    using namespace reference_model_dialog;
    using reference_model_dialog::tr;
    ReferenceModelDialogForm& f = *m_form;
    setObjectName(QStringLiteral("ReferenceModelDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(750, 580);
    auto* outer = new QVBoxLayout(this);
    f.groupBox = new QGroupBox(formTr("Import model"), this);
    f.groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(f.groupBox);
    auto* column = new QVBoxLayout(f.groupBox);

    // The header stands above the pages and belongs to all steps, as do the instruction row, the
    // preview and the buttons; only the stacked widget changes.
    f.stepsHeader = new QHeaderView(Qt::Horizontal, f.groupBox);
    f.stepsHeader->setObjectName(QStringLiteral("stepsHeader"));
    column->addWidget(f.stepsHeader);

    // The pages must be added in the order of the steps, because updatePage uses m_step directly
    // as the page index.
    f.stackedWidget = new QStackedWidget(f.groupBox);
    f.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    column->addWidget(f.stackedWidget);

    f.filePage = new QWidget(f.stackedWidget);
    f.filePage->setObjectName(QStringLiteral("filePage"));
    auto* fileRow = new QHBoxLayout(f.filePage);
    f.fileLabel = new QLabel(formTr("File:"), f.filePage);
    f.fileLabel->setObjectName(QStringLiteral("fileLabel"));
    f.fileEdit = new QLineEdit(f.filePage);
    f.fileEdit->setObjectName(QStringLiteral("fileEdit"));
    // The path can change only through loadModel, so the field names the model that is loaded and
    // not one merely typed in.
    f.fileEdit->setReadOnly(true);
    f.fileBrowseButton = new QPushButton(QStringLiteral("..."), f.filePage);
    f.fileBrowseButton->setObjectName(QStringLiteral("fileBrowseButton"));
    f.fileBrowseButton->setFixedSize(56, 48);
    f.fileBrowseButton->setAutoDefault(false);
    fileRow->addWidget(f.fileLabel);
    fileRow->addWidget(f.fileEdit, 1);
    fileRow->addWidget(f.fileBrowseButton);
    f.stackedWidget->addWidget(f.filePage);

    f.referencePage = new QWidget(f.stackedWidget);
    f.referencePage->setObjectName(QStringLiteral("referencePage"));
    auto* referenceRow = new QHBoxLayout(f.referencePage);
    f.referenceSelectionLabel = new QLabel(formTr("Selection:"), f.referencePage);
    f.referenceSelectionLabel->setObjectName(QStringLiteral("referenceSelectionLabel"));
    f.referenceSelectionComboBox = new QComboBox(f.referencePage);
    f.referenceSelectionComboBox->setObjectName(QStringLiteral("referenceSelectionComboBox"));
    f.referenceSelectionComboBox->setMinimumWidth(100);
    f.methodLabel = new QLabel(formTr("Method:"), f.referencePage);
    f.methodLabel->setObjectName(QStringLiteral("methodLabel"));
    f.methodComboBox = new QComboBox(f.referencePage);
    f.methodComboBox->setObjectName(QStringLiteral("methodComboBox"));
    referenceRow->addWidget(f.referenceSelectionLabel);
    referenceRow->addWidget(f.referenceSelectionComboBox, 1);
    referenceRow->addWidget(f.methodLabel);
    referenceRow->addWidget(f.methodComboBox, 1);
    f.stackedWidget->addWidget(f.referencePage);

    f.targetsPage = new QWidget(f.stackedWidget);
    f.targetsPage->setObjectName(QStringLiteral("targetsPage"));
    auto* targetsRow = new QHBoxLayout(f.targetsPage);
    f.targetsLabel = new QLabel(formTr("Selection:"), f.targetsPage);
    f.targetsLabel->setObjectName(QStringLiteral("targetsLabel"));
    f.targetSelectionComboBox = new QComboBox(f.targetsPage);
    f.targetSelectionComboBox->setObjectName(QStringLiteral("targetSelectionComboBox"));
    f.targetSelectionComboBox->setMinimumWidth(100);
    targetsRow->addWidget(f.targetsLabel);
    targetsRow->addWidget(f.targetSelectionComboBox, 1);
    f.stackedWidget->addWidget(f.targetsPage);

    auto* instructionRow = new QHBoxLayout();
    f.instructionLabel = new QLabel(f.groupBox);
    f.instructionLabel->setObjectName(QStringLiteral("instructionLabel"));
    f.instructionLabel->setWordWrap(true);
    instructionRow->addWidget(f.instructionLabel, 1);
    f.panButton = viewButton(f.groupBox, "panButton", ":/images/Pan.png", ":/images/PanGrey.png", true);
    f.zoomButton = viewButton(f.groupBox, "zoomButton", ":/images/Zoom.png", ":/images/ZoomGrey.png", true);
    f.rotateButton = viewButton(f.groupBox, "rotateButton", ":/images/Rotate.png", ":/images/RotateGrey.png", true);
    // Fitting is done at once and has no lasting state, so this button is not checkable, unlike
    // the three beside it.
    f.zoomFitButton
        = viewButton(f.groupBox, "zoomFitButton", ":/images/ZoomFit.png", ":/images/ZoomFitGrey.png", false);
    for (QToolButton* b : { f.panButton, f.zoomButton, f.rotateButton, f.zoomFitButton })
        instructionRow->addWidget(b);
    column->addLayout(instructionRow);

    f.drawingFrame = new FieldDrawing::DrawingFrame(f.groupBox);
    f.drawingFrame->setObjectName(QStringLiteral("drawingFrame"));
    f.drawingFrame->setFrameShape(QFrame::StyledPanel);
    f.drawingFrame->setFrameShadow(QFrame::Sunken);
    f.drawingFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stretch factor gives the preview the spare height of the dialog.
    column->addWidget(f.drawingFrame, 1);

    auto* buttons = new QHBoxLayout();
    f.backButton = rowButton(f.groupBox, "backButton", formTr("Back"));
    f.okButton = rowButton(f.groupBox, "okButton", formTr("Next"));
    f.cancelButton = rowButton(f.groupBox, "cancelButton", formTr("Cancel"));
    buttons->addWidget(f.backButton);
    buttons->addStretch();
    buttons->addWidget(f.okButton);
    buttons->addWidget(f.cancelButton);
    column->addLayout(buttons);

    QWidget* order[] = { f.fileEdit, f.fileBrowseButton, f.referenceSelectionComboBox, f.methodComboBox,
        f.targetSelectionComboBox, f.backButton, f.okButton, f.cancelButton };
    // Each widget is linked to the one before it, so eight entries make seven links. Qt skips
    // those on hidden pages when Tab is pressed.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

std::unique_ptr<TqnSD::MsrSurvey> ReferenceModelDialog::takeSurveyReference()
{
    // Ownership moves to the caller, and a second call gives null. With target points enabled the
    // survey already exists once the reference step is passed, so a result that is not null does
    // not by itself mean the dialog was accepted.
    return std::move(m_result);
}

void ReferenceModelDialog::message(const QString& title, const QString& text)
{
    Kit::MsgBox::warning(this, title, text, Kit::MsgBox::Ok);
}

QString ReferenceModelDialog::rememberedModel()
{
    // Empty when no model was ever loaded; the constructor then skips the recall.
    return QSettings().value(reference_model_dialog::kLastFileKey).toString();
}

bool ReferenceModelDialog::loadModel(const QString& path, bool quiet)
{
    using namespace reference_model_dialog;
    using reference_model_dialog::tr;
    // Left empty in a quiet load, which makes loadReferenceModel decline a file above the size
    // limit instead of asking.
    LargeFileQuestion ask;
    if (!quiet)
        ask = [this](int64_t bytes) {
            // Bytes are shown as whole megabytes of 1048576: 15000000 bytes are 14.3 and appear as
            // 14.
            const QString size = QString::number(std::llround(static_cast<double>(bytes) / 1048576.0));
            // Only the answer 0, the first button, opens the file.
            return Kit::MsgBox::warning(this, tr("Select reference model"),
                       tr("The size of the selected file is %1 MB.").arg(size) + QLatin1Char('\n')
                           + tr("Performance may suffer when opening this file."),
                       tr("Open anyway"), tr("Cancel"), QString(), 1, 1)
                == 0;
        };
    ReferenceModelLoad load = loadReferenceModel(path, ask);
    // Nothing is said, since either the user has just refused the file or the load is a quiet one.
    // As with any other failed load, the former model, its points and the remembered path stay.
    if (load.status == ReferenceModelStatus::Declined)
        return false;
    if (load.status != ReferenceModelStatus::Loaded || !load.model) {
        // A model that the program's start cleared from a project folder says where it went, also
        // when the last one is recalled.
        if (!QFileInfo::exists(path) && FieldCore::removedByCleanUp(path))
            message(tr("Select reference model"),
                tr("\"%1\" was removed when the program started: it lay in a project folder where no measurement "
                   "bears its name.\nPut it there again under a name that holds the name of its measurement.")
                    .arg(QFileInfo(path).fileName()));
        else if (!quiet)
            message(tr("Select reference model"), tr("Cannot open file."));
        return false;
    }
    // Stored only once the file has loaded, so a failed attempt does not replace the last usable
    // path.
    QSettings().setValue(kLastFileKey, path);
    ReferenceModelDialogForm& f = *m_form;
    // The preview lets go of the old model before it is destroyed.
    f.drawingFrame->clearHighlight();
    if (f.drawingFrame->selection())
        f.drawingFrame->selection()->clear();
    // This has to come before the assignment below, which destroys the old model the frame still
    // points to.
    f.drawingFrame->setModel(nullptr, true);
    m_reference = std::move(load.model);
    f.fileEdit->setText(path);
    f.drawingFrame->setModel(m_reference.get(), true);
    f.drawingFrame->update();

    // Both boxes offer the same layers, each with its index in the model as item data; -1 marks
    // manual picking.
    const std::vector<ReferenceLayerEntry> usable = usableReferenceLayers(*m_reference);
    for (QComboBox* combo : { f.referenceSelectionComboBox, f.targetSelectionComboBox }) {
        // Clearing the box and adding its first item both change the current index, so once the
        // slots are connected they run here. They find no layer, as the index is -1 or the item
        // data is -1, and merely empty the point list. Rows added later leave the manual row
        // selected.
        combo->clear();
        combo->addItem(tr("(manual)", "manual selection"), -1);
        for (const ReferenceLayerEntry& entry : usable)
            combo->addItem(entry.name, entry.index);
        Kit::setComboItemHeight(combo);
    }
    // The points lie on the old model and mean nothing on the new one.
    m_referencePoints.clear();
    m_targetPoints.clear();
    f.drawingFrame->display().resetView();
    f.drawingFrame->update();
    // What the model lacks of its file is said before points are picked on it.
    if (!quiet && !load.leftOut.isEmpty())
        message(tr("Select reference model"), load.leftOut);
    return true;
}

void ReferenceModelDialog::on_fileBrowseButton_clicked()
{
    using namespace reference_model_dialog;
    using reference_model_dialog::tr;
    Kit::BrowseDlg browser(this, false);
    browser.setWindowTitle(tr("Select reference model"));
    browser.m_caption = tr("Select reference model");
    browser.setNameFilters(
        { { tr("Tracelon files"), QStringLiteral(".tqn8") }, { tr("DXF files"), QStringLiteral(".dxf") } });
    // Without a settings service the browser keeps its own starting folder.
    if (m_services && m_services->settings)
        browser.m_baseDir = m_services->settings->getProjectDir();
    // Leaving the browser without a choice keeps the current model and its points.
    if (browser.browse() != 1)
        return;
    loadModel(browser.m_selected.filePath(), false);
}

void ReferenceModelDialog::on_panButton_clicked()
{
    // The stack receives a bare pointer and the dialog keeps the command, here and for zoom and
    // rotate.
    m_stack->startCommand(m_pan.get(), false);
}

void ReferenceModelDialog::on_zoomButton_clicked()
{
    m_stack->startCommand(m_zoom.get(), false);
}

void ReferenceModelDialog::on_rotateButton_clicked()
{
    m_stack->startCommand(m_rotate.get(), false);
}

void ReferenceModelDialog::on_zoomFitButton_clicked()
{
    if (m_form->drawingFrame->model()) {
        m_form->drawingFrame->display().resetView();
        m_form->drawingFrame->update();
    }
}

void ReferenceModelDialog::on_backButton_clicked()
{
    // Going back discards nothing: both point lists and the selections stay. The survey made in
    // the reference step also stays until that step is passed again and replaces it.
    if (m_step > FileStep)
        --m_step;
    updatePage();
}

bool ReferenceModelDialog::lastStep() const
{
    // Decides the text of the OK button. It has to agree with on_okButton_clicked, which accepts
    // the dialog in exactly these two cases.
    return m_step == TargetStep || (m_step == ReferenceStep && !m_targetsEnabled);
}

void ReferenceModelDialog::on_okButton_clicked()
{
    using namespace reference_model_dialog;
    using reference_model_dialog::tr;
    ReferenceModelDialogForm& f = *m_form;
    if (m_step == FileStep) {
        // The later steps dereference m_reference without a test, so this step must not be left
        // without a model.
        if (!m_reference) {
            message(tr("No reference model"), tr("Please open a reference model."));
            return;
        }
        m_step = ReferenceStep;
        updatePage();
        return;
    }
    if (m_step == ReferenceStep) {
        // An empty method box has index -1 and is read as method 0, whose point count of 0 leads
        // to the message below.
        const int method = f.methodComboBox->currentIndex() >= 0 ? f.methodComboBox->currentData().toInt() : 0;
        const int32_t n = referenceMethodPointCount(method);
        if (n == 0) {
            message(tr("Invalid selection"), tr("Select a reference method."));
            return;
        }
        // The count must be exact: three points with the two-point method give "Please select 2
        // points." The surplus has to be removed before going on.
        switch (checkReferencePoints(m_referencePoints, method, *m_reference)) {
        case ReferencePointCheck::WrongCount:
            message(tr("Invalid selection"), tr("Please select %1 points.").arg(n));
            return;
        case ReferencePointCheck::TooClose:
            message(tr("Invalid selection"), tr("Selected points are too close together."));
            return;
        case ReferencePointCheck::Ok:
            break;
        }
        // A new survey is made each time this step is passed, so the result always matches the
        // points and the method as they are now.
        auto survey = std::make_unique<TqnSD::MsrSurvey>();
        survey->method = makeReferenceMethod(method, m_referencePoints);
        if (!survey->method)
            return;
        QSettings().setValue(kLastMethodKey, method);
        m_result = std::move(survey);
        // Without target points the survey is complete here and its target list is left as it was
        // created.
        if (!m_targetsEnabled) {
            accept();
            return;
        }
        m_step = TargetStep;
        updatePage();
        return;
    }
    if (m_targetPoints.empty()) {
        message(tr("Invalid selection"), tr("Please select at least 1 point."));
        return;
    }
    // The survey comes from the reference step; without one there is nothing to add the target
    // points to.
    if (!m_result)
        return;
    // Target points enter the survey only at this moment. Until then they are kept in the dialog,
    // so picking, removing and going back never touch the result.
    for (const Tqn::Point3D& p : m_targetPoints)
        TqnSD::toggleTargetPoint(m_result->targetPoints, p);
    accept();
}

void ReferenceModelDialog::fillFromSelection(QComboBox* combo, std::vector<Tqn::Point3D>& points)
{
    // The list is emptied first, so the manual row (-1) or no row at all leaves it empty. Choosing
    // a layer replaces picked points with all the points of that layer: a rectangle's four corners
    // fit the four-point method but fail the count of the other two.
    points.clear();
    if (m_reference && combo->currentIndex() >= 0) {
        const int layer = combo->currentData().toInt();
        if (layer >= 0)
            points = referenceLayerPoints(*m_reference, layer);
    }
    m_form->drawingFrame->update();
}

void ReferenceModelDialog::on_referenceSelectionComboBox_currentIndexChanged(int)
{
    fillFromSelection(m_form->referenceSelectionComboBox, m_referencePoints);
}

void ReferenceModelDialog::on_targetSelectionComboBox_currentIndexChanged(int)
{
    fillFromSelection(m_form->targetSelectionComboBox, m_targetPoints);
}

void ReferenceModelDialog::pointPicked(const Tqn::Point3D& point)
{
    // Picks count only while the box stands on the manual row (0) or has no row (-1); with a layer
    // chosen the list is fixed. In the file step a pick changes nothing. Picking a point that is
    // already in the list removes it, and the numbers of those after it drop by one.
    if (m_step == ReferenceStep && m_form->referenceSelectionComboBox->currentIndex() <= 0)
        toggleReferencePoint(m_referencePoints, point);
    else if (m_step == TargetStep && m_form->targetSelectionComboBox->currentIndex() <= 0)
        toggleReferencePoint(m_targetPoints, point);
    m_form->drawingFrame->update();
}

void ReferenceModelDialog::updateInstruction()
{
    using reference_model_dialog::tr;
    // The text stays empty in the file step, which clears the label when the user goes back to it.
    QString text;
    if (m_step == ReferenceStep) {
        // The wanted number of points follows the method, which is why this also runs when the
        // method box changes and not only on a change of step.
        const int method
            = m_form->methodComboBox->currentIndex() >= 0 ? m_form->methodComboBox->currentData().toInt() : 0;
        switch (method) {
        case FourPoints:
            text = tr("Select 4 reference points.");
            break;
        case TwoPointsInclino:
            text = tr("Select 2 reference points.");
            break;
        case Connect321:
            text = tr("Select 3 reference points.");
            break;
        default:
            text = tr("Select a reference method.");
            break;
        }
    }
    else if (m_step == TargetStep)
        text = tr("Select target points.");
    m_form->instructionLabel->setText(text);
}

// Has to run after every change of m_step, since the widgets do not follow that member by
// themselves.
void ReferenceModelDialog::updatePage()
{
    using reference_model_dialog::formTr;
    ReferenceModelDialogForm& f = *m_form;
    updateInstruction();
    f.okButton->setText(lastStep() ? formTr("OK") : formTr("Next"));
    f.backButton->setEnabled(m_step != FileStep);
    // The old step is read before it is overwritten, because both its section and the new one must
    // be redrawn. The range has to run upwards: going back from step 2 to step 1 reports sections
    // 1 to 2.
    const int old = m_header->currentStep();
    m_header->setCurrentStep(m_step);
    f.stepsHeader->headerDataChanged(Qt::Horizontal, std::min(old, m_step), std::max(old, m_step));
    f.stackedWidget->setCurrentIndex(m_step);
    // The overlay draws another list in another colour after a change of step, so the preview is
    // repainted even though its model is the same.
    f.drawingFrame->update();
}

void ReferenceModelDialog::paintPoints(QPainter* painter) const
{
    if (!painter || m_step == FileStep)
        return;
    // The points are in model coordinates, so the identity stands in for a layer's plane. When the
    // frame can give no transformation, nothing is drawn.
    Ulv::Trf3 toScreen;
    if (!m_form->drawingFrame->layerToScreen(Ulv::Trf3(), toScreen))
        return;
    const std::vector<Tqn::Point3D>& points = m_step == ReferenceStep ? m_referencePoints : m_targetPoints;
    // The painter belongs to the frame, so its pen is put back at the end.
    const QPen previous = painter->pen();
    painter->setPen(QPen(m_step == ReferenceStep ? QColor(Qt::blue) : QColor(Qt::red), 3));
    for (size_t k = 0; k < points.size(); ++k) {
        // Only the centre is transformed; the radius of 6 is in screen units, so the circles keep
        // their size at any zoom.
        const Ulv::Vec3 s = toScreen * Ulv::Vec3(points[k].x, points[k].y, points[k].z);
        const QPointF at(s.x, s.y);
        painter->drawEllipse(at, 6.0, 6.0);
        // The number is the place in the list counted from 1, which is also the order in which the
        // alignment method receives the points. A point at (100, 50) has its number start at (85,
        // 45), to the left and above.
        painter->drawText(at + QPointF(-15.0, -5.0), QString::number(k + 1));
    }
    painter->setPen(previous);
}

} // namespace FieldModes
