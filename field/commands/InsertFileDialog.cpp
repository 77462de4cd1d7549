/*
 * Lets the user choose a drawing file, look at it in a private preview measurement and tap two
 * reference points that fix where and in which direction it is inserted. exec() browses before the
 * dialog is shown, and the load fills m_preview, which the embedded drawing frame displays. The
 * dialog has a command stack of its own, on which CommandSelectPoints is the default command and
 * pan and zoom are started by buttons. OK passes only with a loaded contour and two points; after
 * that points(), fileBaseName() and referencedContours() give the caller the result.
 */
#include "commands/InsertFileDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "commands/DrawingCommand.h"
#include "commands/InsertFileImport.h"
#include "commands/ViewCommands.h"
#include "drawing/DrawingFrame.h"
#include "drawing/PointMarker.h"
#include "drawing/SelectionModel.h"
#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

namespace {
namespace insert_file_dialog {

// Texts of the messages and the prompt, under the translation context InsertFileDialog.
// on_fileBrowseButton_clicked and on_okButton_clicked name it in a using declaration, which hides
// the tr the dialog class has from QObject.
QString tr(const char* text)
{
    return QCoreApplication::translate("InsertFileDialog", text);
}

QString formTr(const char* text)
{
    return QCoreApplication::translate("InsertFileDialogClass", text);
}

QToolButton* viewButton(QWidget* parent, const char* name, const char* icon, bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(56, 48);
    b->setIconSize(QSize(32, 32));
    b->setIcon(QIcon(QString::fromLatin1(icon)));
    b->setCheckable(checkable);
    return b;
}

} // namespace insert_file_dialog
} // namespace

// Picks up to two reference points on the preview: a press picks the nearest contour, a press
// on a picked point takes it away again, and a press after two starts over.
class CommandSelectPoints : public DrawingCommand {
public:
    static constexpr size_t kMaxPoints = 2;

    CommandSelectPoints(CmdStack* stack, Tqn::Ipc::ServiceProxies* services, QLabel* prompt)
        : DrawingCommand(stack, services)
        , m_prompt(prompt)
    {
    }

    const std::vector<Ulv::Vec3>& points() const { return m_points; }
    void clearPoints()
    {
        m_points.clear();
        refreshPrompt();
    }

    void paint(QPainter* painter) override
    {
        FieldDrawing::DrawingFrame* view = stack()->drawingView();
        Ulv::Trf3 toScreen;
        if (!painter || !view || !view->layerToScreen(Ulv::Trf3(), toScreen))
            return;
        painter->save();
        painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedMark));
        for (const Ulv::Vec3& p : m_points) {
            const Ulv::Vec3 s = toScreen * p;
            FieldDrawing::drawPointMarker(painter, static_cast<int32_t>(s.x), static_cast<int32_t>(s.y), 0);
        }
        if (m_points.size() == 2) {
            const Ulv::Vec3 a = toScreen * m_points[0];
            const Ulv::Vec3 b = toScreen * m_points[1];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            // Points that fall together on the screen have no direction, and the division below
            // would be by zero.
            if (length > 0.0) {
                const double rx = (b.x - a.x) / length;
                const double ry = (b.y - a.y) / length;
                painter->setPen(Tqn::previewPen(Tqn::PreviewPen::DirectionArrow));
                // The arrow from the first to the second point, in pixels: the shaft ends 20 short
                // of the tip and the head is 15 wide. From (0, 0) to (100, 0) the unit direction
                // is (1, 0), the base is (80, 0) and the head has the corners (80, 7.5), (100, 0)
                // and (80, -7.5).
                const QPointF base(b.x - 20.0 * rx, b.y - 20.0 * ry);
                painter->drawLine(QPointF(a.x, a.y), base);
                const QPointF head[3] = { QPointF(base.x() - 7.5 * ry, base.y() + 7.5 * rx), QPointF(b.x, b.y),
                    QPointF(base.x() + 7.5 * ry, base.y() - 7.5 * rx) };
                painter->drawPolygon(head, 3);
            }
        }
        painter->restore();
    }

protected:
    // Takes the view without asking for a model, unlike the pair commands, so it is not finished
    // when the view has none yet; the constructor sets the model after making this the default
    // command. press tests for the model itself.
    void onActivate() override { m_view = stack()->drawingView(); }

    void press(const QPoint& at) override
    {
        m_view = stack()->drawingView();
        if (!m_view || !model())
            return;
        TqnSD::MsrPickContResult pick;
        if (!pickAt(pick, at)) {
            warnBeep();
            return;
        }
        // Cleared only after a successful pick, so a press into empty space keeps both points.
        // Since the clearing comes before the search below, a press on B while A and B are held
        // leaves B alone, whereas a press on A while only A is held leaves none.
        if (m_points.size() >= kMaxPoints)
            m_points.clear();
        const Ulv::Vec3 point = pick.pickedPoint();
        bool removed = false;
        for (auto it = m_points.begin(); it != m_points.end(); ++it) {
            // The same snapped point picked again is found by distance, not by equality. The loop
            // must end after the erase, which makes the iterator invalid.
            if (it->distance(point) < 1e-4) {
                m_points.erase(it);
                removed = true;
                break;
            }
        }
        if (!removed)
            m_points.push_back(point);
        refreshPrompt();
        repaint();
    }

private:
    void refreshPrompt()
    {
        if (!m_prompt)
            return;
        if (m_points.empty())
            m_prompt->setText(insert_file_dialog::tr("Select the first reference point for location."));
        else if (m_points.size() == 1)
            m_prompt->setText(insert_file_dialog::tr("Select the second point for direction."));
        else
            m_prompt->setText(insert_file_dialog::tr("Press 'ok' to continue or reselect the first point."));
    }

    QLabel* m_prompt;
    std::vector<Ulv::Vec3> m_points;
};

// Qt's parent tree owns the widgets; m_form only points to them. The order at the end matters: the
// stack comes before the commands that take its pointer, the view goes into the stack before the
// default command, and the frame gets the model last, once its pens and a layer are set up.
InsertFileDialog::InsertFileDialog(QWidget* parent, Tqn::Ipc::ServiceProxies* services, CommandWindow* window)
    : Kit::Dialog(parent)
    , m_form(std::make_unique<InsertFileDialogForm>())
    , m_services(services)
    , m_preview(std::make_unique<TqnSD::MsrDataModel>(u"", 0, false))
{
    using namespace insert_file_dialog;
    setObjectName(QStringLiteral("InsertFileDialogClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(716, 585);
    InsertFileDialogForm& f = *m_form;
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(formTr("Insert 2D File"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(group);
    auto* column = new QVBoxLayout(group);
    auto* fileRow = new QHBoxLayout();
    f.fileLabel = new QLabel(formTr("File:"), group);
    f.fileLabel->setObjectName(QStringLiteral("fileLabel"));
    fileRow->addWidget(f.fileLabel);
    f.fileEdit = new QLineEdit(group);
    f.fileEdit->setObjectName(QStringLiteral("fileEdit"));
    f.fileEdit->setReadOnly(true);
    fileRow->addWidget(f.fileEdit);
    f.fileBrowseButton = new QPushButton(QStringLiteral("..."), group);
    f.fileBrowseButton->setObjectName(QStringLiteral("fileBrowseButton"));
    f.fileBrowseButton->setFixedSize(56, 48);
    f.fileBrowseButton->setAutoDefault(false);
    fileRow->addWidget(f.fileBrowseButton);
    column->addLayout(fileRow);
    f.promptLabel = new QLabel(tr("Select the first reference point for location."), group);
    f.promptLabel->setObjectName(QStringLiteral("promptLabel"));
    f.promptLabel->setWordWrap(true);
    column->addWidget(f.promptLabel);
    auto* viewRow = new QHBoxLayout();
    viewRow->setSpacing(2);
    viewRow->setContentsMargins(2, 2, 2, 2);
    f.panButton = viewButton(group, "panButton", ":/images/Pan.png", true);
    f.zoomButton = viewButton(group, "zoomButton", ":/images/Zoom.png", true);
    f.zoomFitButton = viewButton(group, "zoomFitButton", ":/images/ZoomFit.png", false);
    viewRow->addWidget(f.panButton);
    viewRow->addWidget(f.zoomButton);
    viewRow->addWidget(f.zoomFitButton);
    viewRow->addStretch();
    column->addLayout(viewRow);
    f.drawingFrame = new FieldDrawing::DrawingFrame(group);
    f.drawingFrame->setObjectName(QStringLiteral("drawingFrame"));
    f.drawingFrame->setFrameShape(QFrame::StyledPanel);
    f.drawingFrame->setFrameShadow(QFrame::Sunken);
    f.drawingFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(f.drawingFrame, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    f.okButton = new QPushButton(formTr("OK"), group);
    f.okButton->setObjectName(QStringLiteral("okButton"));
    f.cancelButton = new QPushButton(formTr("Cancel"), group);
    f.cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* b : { f.okButton, f.cancelButton }) {
        b->setFixedWidth(100);
        b->setMinimumHeight(48);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);

    connect(f.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(f.okButton, &QPushButton::clicked, this, &InsertFileDialog::on_okButton_clicked);
    // The result matters only to exec(). Leaving the browser at once keeps the loaded file and its
    // points.
    connect(f.fileBrowseButton, &QPushButton::clicked, this, [this] { on_fileBrowseButton_clicked(); });
    connect(f.panButton, &QToolButton::clicked, this, &InsertFileDialog::on_panButton_clicked);
    connect(f.zoomButton, &QToolButton::clicked, this, &InsertFileDialog::on_zoomButton_clicked);
    connect(f.zoomFitButton, &QToolButton::clicked, this, &InsertFileDialog::on_zoomFitButton_clicked);

    f.drawingFrame->setDisplayElemPoints(true);
    m_stack = std::make_unique<CmdStack>(this, window);
    m_select = std::make_unique<CommandSelectPoints>(m_stack.get(), services, f.promptLabel);
    m_pan = std::make_unique<CommandPan>(m_stack.get());
    m_zoom = std::make_unique<CommandZoom>(m_stack.get());
    m_pan->addButton(f.panButton);
    m_zoom->addButton(f.zoomButton);
    m_stack->setDrawingView(f.drawingFrame);
    m_stack->setDefaultCommand(m_select.get());
    f.drawingFrame->setCommandStack(m_stack.get());

    if (m_services && m_services->encoders)
        if (const std::shared_ptr<TqnSD::MsrCalib> calib = m_services->encoders->loadCalibration(true))
            m_preview->pens().assign(calib->penList());
    if (m_preview->pens().count() > 0)
        m_preview->setPenIndex(0);
    m_preview->layers().addLayer(u"");
    f.drawingFrame->clearHighlight();
    f.drawingFrame->setModel(m_preview.get(), true);
    f.drawingFrame->update();
}

InsertFileDialog::~InsertFileDialog()
{
    // The frame is a child widget and outlives the members: the QWidget destructor deletes it
    // after m_stack and m_preview are gone. Both pointers are taken out of it here so that it
    // cannot reach into destroyed objects.
    if (m_form->drawingFrame) {
        m_form->drawingFrame->setCommandStack(nullptr);
        m_form->drawingFrame->setModel(nullptr, true);
    }
}

const std::vector<Ulv::Vec3>& InsertFileDialog::points() const
{
    return m_select->points();
}

int InsertFileDialog::exec()
{
    // The dialog is not shown until a file has been loaded; leaving the browser rejects without it
    // ever appearing. The browser and the message boxes hang on parentWidget(), as this dialog is
    // not visible yet at that time.
    if (!on_fileBrowseButton_clicked())
        return QDialog::Rejected;
    return Kit::Dialog::exec();
}

void InsertFileDialog::message(const QString& title, const QString& text)
{
    Kit::MsgBox::warning(parentWidget(), title, text, Kit::MsgBox::Ok);
}

bool InsertFileDialog::on_fileBrowseButton_clicked()
{
    using insert_file_dialog::tr;
    // Each round offers the browser again until a file loads (true) or the browser is left without
    // a choice (false). An unknown suffix, a declined size warning and a failed load all lead to
    // another round.
    for (;;) {
        Kit::BrowseDlg browser(parentWidget(), false);
        browser.setWindowTitle(tr("Select File"));
        browser.m_caption = tr("Select File");
        browser.setNameFilters(
            { { tr("Tracelon Files"), QStringLiteral(".tqn8") }, { tr("DXF Files"), QStringLiteral(".dxf") } });
        if (m_services && m_services->settings)
            browser.m_baseDir = m_services->settings->getProjectDir();
        if (browser.browse() != 1)
            return false;
        const QFileInfo chosen = browser.m_selected;
        const QString path = chosen.filePath();
        const QString suffix = chosen.suffix();
        if (suffix != QLatin1String("tqn8") && suffix != QLatin1String("dxf"))
            continue;
        std::unique_ptr<QProgressDialog> progressBox;
        Tqn::DxfLoader::Progress progress;
        if (suffix == QLatin1String("dxf") && chosen.size() > kLargeDxfBytes) {
            const QString size = QString::number(std::llround(static_cast<double>(chosen.size()) / 1048576.0));
            const int answer = Kit::MsgBox::warning(parentWidget(), insert_file_dialog::formTr("Insert 2D File"),
                tr("The size of the selected file is %1 MB.").arg(size) + QLatin1Char('\n')
                    + tr("Performance may suffer when opening this file."),
                tr("Open anyway"), tr("Cancel"), QString(), 1, 1);
            if (answer != 0)
                continue;
            progressBox = std::make_unique<QProgressDialog>(
                tr("Loading the dxf file..."), tr("Cancel"), 0, 1000, parentWidget());
            progressBox->setWindowModality(Qt::WindowModal);
            progressBox->setMinimumDuration(0);
            const double total = static_cast<double>(chosen.size());
            QProgressDialog* box = progressBox.get();
            // Maps the bytes read to thousandths: 20 of 50 million bytes give 400. The cap at 999
            // matters because a QProgressDialog resets and hides itself at its maximum, while the
            // loader may still be working. processEvents lets a click on Cancel arrive, and false
            // is returned from then on. box is a bare pointer, so progressBox must live until the
            // load returns.
            progress = [box, total](int64_t bytes) {
                box->setValue(static_cast<int>(std::min(999.0, 1000.0 * static_cast<double>(bytes) / total)));
                QCoreApplication::processEvents();
                return !box->wasCanceled();
            };
        }
        // The points belong to the drawing being replaced, so they go before the load; a load that
        // fails leaves none either.
        m_select->clearPoints();
        const InsertFileLoad load = loadInsertFileReporting(path, *m_preview, progress);
        const InsertFileStatus status = load.status;
        progressBox.reset();
        if (status == InsertFileStatus::Loaded) {
            // Only the last folder and the name are shown, such as Kitchen/top.dxf; fileBaseName()
            // reads the name back from this text.
            m_form->fileEdit->setText(chosen.dir().dirName() + QLatin1Char('/') + chosen.fileName());
            m_form->drawingFrame->display().resetView();
            m_form->drawingFrame->update();
            // What the preview lacks of the file is said before the points are picked on it.
            if (!load.leftOut.isEmpty())
                message(tr("Not all of the file was imported"), load.leftOut);
            return true;
        }
        // An empty text means that this status gets no message: the browser simply opens again.
        // What was left out is added only to a text that exists.
        QString text = insertFileMessage(status);
        if (!text.isEmpty() && !load.leftOut.isEmpty())
            text += QLatin1Char('\n') + load.leftOut;
        if (!text.isEmpty())
            message(tr("Invalid File"), text);
        m_form->drawingFrame->update();
    }
}

void InsertFileDialog::on_panButton_clicked()
{
    m_stack->startCommand(m_pan.get(), false);
}

void InsertFileDialog::on_zoomButton_clicked()
{
    m_stack->startCommand(m_zoom.get(), false);
}

void InsertFileDialog::on_zoomFitButton_clicked()
{
    if (m_form->drawingFrame->model()) {
        m_form->drawingFrame->display().resetView();
        m_form->drawingFrame->update();
    }
}

void InsertFileDialog::on_okButton_clicked()
{
    using insert_file_dialog::tr;
    const auto& layers = m_preview->layers();
    // The order carries the test: the count is checked before index 0 is used, and the polygon
    // before its contour. Exactly one layer is required, and only its first polygon is looked at.
    const bool usable
        = layers.count() == 1 && layers[0].count() > 0 && layers[0].polyAt(0) && layers[0].polyAt(0)->contour();
    if (!usable) {
        message(tr("Nothing to import"),
            tr("The selected file does not contain any data.\nSelect a different file to import."));
        return;
    }
    // With this test before accept(), an accepted dialog holds exactly two points, the location
    // first and the direction second.
    if (m_select->points().size() != 2) {
        message(tr("No reference points"),
            tr("Select the two reference points that are required\nto insert the file in your measurement."));
        return;
    }
    accept();
}

QString InsertFileDialog::fileBaseName() const
{
    // Drops the folder and the last suffix only: Kitchen/top.v2.dxf gives top.v2. The result is
    // empty while no file has been loaded.
    return QFileInfo(m_form->fileEdit->text()).completeBaseName();
}

std::vector<std::unique_ptr<Ulv::Contour>> InsertFileDialog::referencedContours() const
{
    // Any other number of points gives an empty list. The caller owns the contours returned below,
    // where the namespace is written out because the member of the same name would otherwise hide
    // the free function.
    if (m_select->points().size() != 2)
        return {};
    return FieldCommands::referencedContours(*m_preview, m_select->points()[0], m_select->points()[1]);
}

} // namespace FieldCommands
