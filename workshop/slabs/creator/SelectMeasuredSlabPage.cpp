/*
 * Reads a measurement or DXF drawing into the creator's layers and lets the user pick the one that
 * outlines the slab and the one that holds its target points. checkFile() tests a path for the
 * browse widget; onFileChanged() reads the file, hands its contours to the creator and refills
 * both combo boxes. Layer i stands at row i + 1 of each box and row 0 means no choice, which the
 * handlers, the preview and incompleteMessage() rely on. The choices live in the creator as a
 * contour, points and usage flags, so each handler clears the old choice before it sets a new one.
 */
#include "workshop/slabs/creator/SelectMeasuredSlabPage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "formats/DxfImporter.h"
#include "icons/Icons.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrToSketch.h"
#include "sketch/Sketch.h"
#include "workshop/core/frame/BrowseExternalFileWidget.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/slabs/CurvePainter.h"
#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/creator/CreatorWidgets.h"
#include "workshop/slabs/creator/SlabCreator.h"

namespace SlabInventoryModule {

namespace {

// The least width and height the contours' common box must have for the preview to draw them: a
// box of 300 x 0.5 leaves the preview white.
constexpr double kMinPreviewExtent = 1.0;

// The ending alone decides, in either case: "SLAB.TQN8" counts as a measurement whatever it
// contains. Loading shows whether it can be read.
bool isMeasurement(const QString& path)
{
    return path.endsWith(QLatin1String(".tqn8"), Qt::CaseInsensitive);
}

bool isDxf(const QString& path)
{
    return path.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive);
}

// Paths and names come from files: shown as they are, never as rich text.
void showCritical(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, parent->windowTitle(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Gives the factor that turns drawing units into millimetres: 25.4 for inches, so 10 inches become
// 254, and 1.0 for any other answer. Millimetres is the default button, so Enter picks 1.0.
double askDrawingUnits(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, parent->windowTitle(), question, QMessageBox::NoButton, parent);
    QPushButton* millimetres = box.addButton(SelectMeasuredSlabPage::tr("Millimetres"), QMessageBox::AcceptRole);
    QPushButton* inches = box.addButton(SelectMeasuredSlabPage::tr("Inches"), QMessageBox::RejectRole);
    box.setDefaultButton(millimetres);
    box.exec();
    return box.clickedButton() == inches ? 25.4 : 1.0;
}

// Draws the creator's layers, read afresh at each paint, so the page has only to call update()
// after a change. It keeps a reference, so the creator must outlive it. The callback gets a layer
// index and tells whether that layer is to stand out.
class PreviewWidget : public QWidget {
public:
    PreviewWidget(const SlabCreator& creator, std::function<bool(size_t)> highlighted, QWidget* parent)
        : QWidget(parent)
        , m_creator(creator)
        , m_highlighted(std::move(highlighted))
    {
        setObjectName(QStringLiteral("previewWidget"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const std::vector<SlabCreator::MeasuredLayer>& layers = m_creator.layers();
        // A first pass unites the boxes of all layers, as the scale has to be known before
        // anything is drawn. Layers with an empty box are passed over, and the first real box is
        // taken as it is instead of extending the empty one.
        Tqn::BoundingBox2D all;
        for (const SlabCreator::MeasuredLayer& layer : layers) {
            const Tqn::BoundingBox2D box = layer.curve.boundingBox();
            if (box.isEmpty())
                continue;
            if (all.isEmpty())
                all = box;
            else
                all.extend(box);
        }
        // Put as "not large enough" instead of "too small", so that a NaN extent, for which every
        // comparison is false, also ends here.
        if (layers.empty() || !(all.width() >= kMinPreviewExtent && all.height() >= kMinPreviewExtent))
            return;
        const Tqn::Transformation2D fit = Tqn::fitToViewTransformation(width(), height(), all, 5);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        const CurvePainter curves(painter, fit);
        for (size_t i = 0; i < layers.size(); ++i) {
            QPen pen = painter.pen();
            const bool strong = m_highlighted(i);
            // Chosen layers are drawn solid and thick, the others thin and dashed, so the choice
            // shows without relying on colour. The colour matches the layer's swatch in the combo
            // boxes, as both come from layerColour().
            pen.setWidth(strong ? 6 : 2);
            pen.setStyle(strong ? Qt::SolidLine : Qt::DashLine);
            pen.setColor(layerColour(i));
            painter.setPen(pen);
            curves.drawCurves(layers[i].curve);
        }
    }

private:
    const SlabCreator& m_creator;
    std::function<bool(size_t)> m_highlighted;
};

// Both choices start with the same row: no contour for the outline, none for the targets.
QString noneRow()
{
    return SelectMeasuredSlabPage::tr("(none)", "Option indicating 'no contour'");
}

QLabel* warningIcon(QWidget* parent, const char* objectName)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(QLatin1String(objectName));
    icon->setPixmap(Tqn::Icons::icon(QStringLiteral(":/images/warning.png")).pixmap(20, 20));
    icon->setFixedSize(20, 20);
    return icon;
}

} // namespace

// A chain of n pieces has n + 1 vertices, hence the loop up to and including size(): three pieces
// in a row give four points. In a closed chain the last point is the start again. An empty chain
// has no vertex to ask for and gives an empty list.
std::vector<Tqn::Point2D> chainPoints(const Tqn::CompositeCurve2D& chain)
{
    std::vector<Tqn::Point2D> points;
    if (chain.isEmpty())
        return points;
    points.reserve(chain.size() + 1);
    for (size_t i = 0; i <= chain.size(); ++i)
        points.push_back(chain.vertex(i));
    return points;
}

QColor layerColour(size_t index)
{
    // Qt's colours from red to dark yellow are twelve consecutive enum values, past black, white
    // and the greys. The remainder keeps within them: layer 6 is dark red and layer 12 is red
    // again. A larger divisor would reach Qt::transparent and hide a layer.
    return QColor(static_cast<Qt::GlobalColor>(Qt::red + static_cast<int>(index % 12)));
}

SelectMeasuredSlabPage::SelectMeasuredSlabPage(
    SlabCreator* creator, int fileTypes, bool useTargetPoints, QWidget* parent)
    : CreateSlabWizardPage(parent)
    , m_creator(creator)
    , m_useTargetPoints(useTargetPoints)
{
    setObjectName(QStringLiteral("SelectMeasuredSlabPageClass"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeTitleLabel(tr("Load the measurement of the slab"), this));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 6);
    auto* pathLabel = new QLabel(tr("Measurement:"), this);
    pathLabel->setObjectName(QStringLiteral("pathLabel"));
    m_browse = new Workshop::BrowseExternalFileWidget(this);
    m_browse->setObjectName(QStringLiteral("browseWidget"));
    grid->addWidget(pathLabel, 0, 0);
    grid->addWidget(m_browse, 0, 1, 1, 3);

    m_contourLabel = new QLabel(tr("Slab outline:"), this);
    m_contourLabel->setObjectName(QStringLiteral("contourLabel"));
    m_contour = new QComboBox(this);
    m_contour->setObjectName(QStringLiteral("contourComboBox"));
    m_contour->setMinimumWidth(80);
    m_contour->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_contour->setWhatsThis(tr("Select the layer which contains the outline/contour of the slab."));
    m_contourIcon = warningIcon(this, "contourIconLabel");
    m_contourWarning = new QLabel(tr("The contour must be closed and non-intersecting."), this);
    m_contourWarning->setObjectName(QStringLiteral("contourWarningLabel"));
    grid->addWidget(m_contourLabel, 1, 0);
    grid->addWidget(m_contour, 1, 1);
    grid->addWidget(m_contourIcon, 1, 2);
    grid->addWidget(m_contourWarning, 1, 3);

    m_targetsLabel = new QLabel(tr("Target points:"), this);
    m_targetsLabel->setObjectName(QStringLiteral("targetPointsLabel"));
    m_targets = new QComboBox(this);
    m_targets->setObjectName(QStringLiteral("targetPointsComboBox"));
    m_targets->setMinimumWidth(80);
    m_targets->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_targets->setWhatsThis(tr("Select the layer which contains the 4 target points of the slab."));
    m_targetsIcon = warningIcon(this, "targetPointsIconLabel");
    m_targetsWarning = new QLabel(tr("The contour must have exactly %1 points.").arg(kTargetPointCount), this);
    m_targetsWarning->setObjectName(QStringLiteral("targetPointsWarningLabel"));
    grid->addWidget(m_targetsLabel, 2, 0);
    grid->addWidget(m_targets, 2, 1);
    grid->addWidget(m_targetsIcon, 2, 2);
    grid->addWidget(m_targetsWarning, 2, 3);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    m_previewGroup = new QGroupBox(tr("Preview"), this);
    m_previewGroup->setObjectName(QStringLiteral("previewGroup"));
    auto* previewLayout = new QHBoxLayout(m_previewGroup);
    previewLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_preview = new PreviewWidget(
        *m_creator,
        [this](size_t i) {
            // A layer stands out when either box has chosen it. Without target points their box is
            // not filled and stays at index -1, which matches no layer.
            const int row = static_cast<int>(i) + 1;
            return m_contour->currentIndex() == row || m_targets->currentIndex() == row;
        },
        m_previewGroup);
    previewLayout->addWidget(m_preview);
    layout->addWidget(m_previewGroup, 1);

    // The validator reads the file without a question to the user; the units are asked for when
    // onFileChanged() reads it.
    m_browse->setValidator(&SelectMeasuredSlabPage::checkFile);
    QList<Workshop::BrowseExternalFileWidget::FileType> types;
    // The file types are bit flags: either, or both together, may be offered.
    if (fileTypes & Measurements)
        types.append({ QStringLiteral(".tqn8"), tr("Tracelon files") });
    if (fileTypes & DxfDrawings)
        types.append({ QStringLiteral(".dxf"), tr("DXF files") });
    m_browse->setFileTypes(types);
    m_browse->setDialogTitle(tr("Select measurement"));
    // Kept as a member, so that onFileChanged() can hand it to the DXF importer, which calls it
    // for the units.
    m_askUnits = [this](const QString& question) { return askDrawingUnits(this, question); };

    connect(m_browse, &Workshop::BrowseExternalFileWidget::fileChanged, this, &SelectMeasuredSlabPage::onFileChanged);
    connect(m_contour, &QComboBox::currentIndexChanged, this,
        &SelectMeasuredSlabPage::on_contourComboBox_currentIndexChanged);
    connect(m_targets, &QComboBox::currentIndexChanged, this,
        &SelectMeasuredSlabPage::on_targetPointsComboBox_currentIndexChanged);

    // There is nothing to choose from until a file has given layers; onFileChanged() enables the
    // same widgets.
    for (QWidget* w : { static_cast<QWidget*>(m_contourLabel), static_cast<QWidget*>(m_contour),
             static_cast<QWidget*>(m_targetsLabel), static_cast<QWidget*>(m_targets),
             static_cast<QWidget*>(m_previewGroup) })
        w->setEnabled(false);
    for (QLabel* w : { m_contourIcon, m_contourWarning, m_targetsIcon, m_targetsWarning })
        w->hide();
    // The icon and warning of the target points are hidden already. They stay so, since their box
    // is neither filled nor shown and its handler does not run.
    if (!m_useTargetPoints) {
        m_targetsLabel->hide();
        m_targets->hide();
    }
}

SelectMeasuredSlabPage::~SelectMeasuredSlabPage() = default;

// Gives an empty text for a file that can be read, else the reason to show. The file is loaded in
// full and the result dropped. A path with neither ending stays unreadable.
QString SelectMeasuredSlabPage::checkFile(const QString& path)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool readable = false;
    if (isMeasurement(path)) {
        readable = static_cast<bool>(TqnSD::loadMeasurementFile(QFileInfo(path), QString(), QString()));
    }
    else if (isDxf(path)) {
        // A fixed factor of 1.0 replaces the question about units: only readability matters here,
        // and the user is not asked twice for one file.
        Tqn::DxfImporter importer(std::function<double()>([] { return 1.0; }));
        readable = importer.loadFile(path);
    }
    // Both branches come through here, since each override of the cursor needs its own restore.
    QGuiApplication::restoreOverrideCursor();
    return readable ? QString() : tr("Cannot read the file.");
}

void SelectMeasuredSlabPage::loadSettings()
{
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Workshop::Keys::Slabs::kSelectMeasuredSlabPage));
    m_browse->loadSettings(settings);
}

void SelectMeasuredSlabPage::saveSettings()
{
    // The folder last browsed is written to the same group that loadSettings() opens for the
    // browse widget; the two have to stay alike for it to be found again.
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Workshop::Keys::Slabs::kSelectMeasuredSlabPage));
    settings.setValue(QString::fromLatin1(Workshop::Keys::kLastBrowsedFolder), m_browse->lastPath());
}

// An empty text means the page is complete. The checks run from the file to its layers to the
// choices, so the user is told of the first thing to put right. A chosen but unusable row blocks
// the page even when the other box holds a good choice; setting it back to row 0 lifts that.
QString SelectMeasuredSlabPage::incompleteMessage()
{
    if (!m_browse->isFileValid())
        return tr("Select a measurement containing the slab.");
    if (!m_creator->hasLayers())
        return tr("The measurement does not contain any data.");
    if (m_contour->currentIndex() > 0 && !m_creator->hasOutline())
        return tr("The slab outline has to be a closed, non-intersecting contour.");
    if (m_useTargetPoints && !m_creator->hasTargetPoints() && m_targets->currentIndex() > 0)
        return tr("The target points contour has to have exactly %1 points.").arg(kTargetPointCount);
    // Where target points are in use, either choice is enough by itself, so this asks only when
    // both boxes stand at no choice.
    if (m_contour->currentIndex() <= 0 && m_useTargetPoints && m_targets->currentIndex() <= 0)
        return tr("Specify the slab outline or the target points.");
    return {};
}

void SelectMeasuredSlabPage::onFileChanged(const QString& path)
{
    // Contours gather in a local map first: a file that fails or is empty returns before the
    // creator is touched, and the layers loaded earlier stay.
    SlabCreator::LayerMap collected;
    const QString shown = QDir::toNativeSeparators(path);
    if (isMeasurement(path)) {
        auto model = TqnSD::loadMeasurementFile(QFileInfo(path), QString(), QString());
        if (!model) {
            showCritical(this, tr("Cannot read file \"%1\".").arg(shown));
            return;
        }
        const Tqn::Sketch sketch = Tqn::measurementToSketch(
            **model, Tqn::selectAllLayers((*model)->layerCount()), false, Tqn::DimensionFilter());
        for (const Tqn::SketchContourPtr& contour : sketch.contours) {
            if (contour)
                collected.emplace(QString::fromStdString(contour->name()), contour->curve());
        }
    }
    else if (isDxf(path)) {
        // Unlike in checkFile(), the importer gets the real question here, as these contours are
        // kept and their scale counts.
        Tqn::DxfImporter importer(m_askUnits);
        if (!importer.loadFile(path)) {
            showCritical(this, tr("Cannot read file \"%1\".").arg(shown));
            return;
        }
        for (Tqn::DxfImporter::Layer& layer : importer.takeLayers()) {
            const QString name = QString::fromStdString(layer.name);
            for (Tqn::CompositeCurve2D& contour : layer.contours)
                collected.emplace(name, std::move(contour));
        }
    }
    else {
        showCritical(this, tr("The file type is not supported."));
        return;
    }
    if (collected.empty()) {
        showCritical(this, tr("The file contains no data."));
        return;
    }
    m_creator->setMeasuredLayers(std::move(collected));
    const bool any = m_creator->hasLayers();
    // This comes before the boxes are filled, since their handlers show a warning only while the
    // box is enabled.
    for (QWidget* w : { static_cast<QWidget*>(m_contourLabel), static_cast<QWidget*>(m_contour),
             static_cast<QWidget*>(m_targetsLabel), static_cast<QWidget*>(m_targets),
             static_cast<QWidget*>(m_previewGroup) })
        w->setEnabled(any);

    // The old outline belongs to the previous file. fill() blocks the box's signals, so the
    // handler is called by hand for row 0, which also clears the outline flag and hides an earlier
    // warning.
    m_creator->setSlabContour({});
    fill(m_contour, noneRow());
    on_contourComboBox_currentIndexChanged(0);
    const std::vector<SlabCreator::MeasuredLayer>& layers = m_creator->layers();
    // The first closed layer is proposed as the outline. Setting the row emits the signal, and the
    // handler passes the contour to the creator. With layers open, closed, closed, layer 1 is
    // found and row 2 chosen; the break keeps the third from replacing it.
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].curve.isClosed()) {
            m_contour->setCurrentIndex(static_cast<int>(i) + 1);
            break;
        }
    }
    if (m_useTargetPoints) {
        // Points from the previous file are dropped in the same way, with the handler called by
        // hand after the silent refill.
        m_creator->setTargetPoints({}, std::nullopt);
        fill(m_targets, noneRow());
        on_targetPointsComboBox_currentIndexChanged(0);
        for (size_t i = 0; i < layers.size(); ++i) {
            if (chainPoints(layers[i].curve).size() == kTargetPointCount) {
                m_targets->setCurrentIndex(static_cast<int>(i) + 1);
                break;
            }
        }
    }
    update();
    m_preview->update();
}

void SelectMeasuredSlabPage::fill(QComboBox* box, const QString& none)
{
    // Clearing and adding items changes the current row, and each change would run the handler on
    // a half-filled box. Callers therefore have to run the handler themselves afterwards.
    const QSignalBlocker block(box);
    box->clear();
    // This row comes before the layers and shifts them by one: layer 0 stands at row 1.
    box->addItem(none);
    const std::vector<SlabCreator::MeasuredLayer>& layers = m_creator->layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        QPixmap swatch(16, 16);
        swatch.fill(layerColour(i));
        box->addItem(QIcon(swatch), layers[i].name);
    }
    box->setCurrentIndex(0);
}

void SelectMeasuredSlabPage::showWarning(QLabel* icon, QLabel* text, bool visible)
{
    icon->setVisible(visible);
    text->setVisible(visible);
}

void SelectMeasuredSlabPage::on_contourComboBox_currentIndexChanged(int row)
{
    // The flag is taken from every layer first, else the one chosen before would keep it and go on
    // being left out of the defect candidates. Other usages are untouched, so a layer may serve as
    // outline and target points at once.
    m_creator->clearLayerUsage(LayerUsage::kOutline);
    const std::vector<SlabCreator::MeasuredLayer>& layers = m_creator->layers();
    // Row 0 and the -1 of an empty box mean no choice. Row 3 reads layer 2, and the upper bound
    // keeps row - 1 within the layers.
    if (row >= 1 && static_cast<size_t>(row) <= layers.size()
        && layers[static_cast<size_t>(row - 1)].curve.isClosed()) {
        m_creator->setSlabContour(layers[static_cast<size_t>(row - 1)].curve);
        m_creator->setLayerUsage(static_cast<size_t>(row - 1), LayerUsage::kOutline, true);
        showWarning(m_contourIcon, m_contourWarning, false);
    }
    else {
        // An open contour gets a warning, while no choice gets none. In both cases the outline is
        // emptied but the row stays, which lets incompleteMessage() tell a bad choice from a
        // missing one.
        showWarning(m_contourIcon, m_contourWarning, m_contour->isEnabled() && row >= 1);
        m_creator->setSlabContour({});
    }
    update();
    m_preview->update();
}

void SelectMeasuredSlabPage::on_targetPointsComboBox_currentIndexChanged(int row)
{
    m_creator->clearLayerUsage(LayerUsage::kTargetPoints);
    const std::vector<SlabCreator::MeasuredLayer>& layers = m_creator->layers();
    if (row >= 1 && static_cast<size_t>(row) <= layers.size()) {
        const Tqn::CompositeCurve2D& chain = layers[static_cast<size_t>(row - 1)].curve;
        std::vector<Tqn::Point2D> points = chainPoints(chain);
        // A closed chain repeats its start as its last point, which is dropped before counting: a
        // closed four-sided contour gives five points and keeps four. An open chain of three
        // pieces has four from the start, so both are accepted.
        if (!points.empty() && chain.isClosed())
            points.pop_back();
        if (points.size() == kTargetPointCount) {
            m_creator->setTargetPoints(std::move(points), std::nullopt);
            m_creator->setLayerUsage(static_cast<size_t>(row - 1), LayerUsage::kTargetPoints, true);
            showWarning(m_targetsIcon, m_targetsWarning, false);
            update();
            m_preview->update();
            // Success leaves here, so the lines below serve both a missing choice and a wrong
            // number of points.
            return;
        }
    }
    // The points are emptied in either case, but the warning shows only for a chosen layer, not
    // for row 0.
    showWarning(m_targetsIcon, m_targetsWarning, m_targets->isEnabled() && row >= 1);
    m_creator->setTargetPoints({}, std::nullopt);
    update();
    m_preview->update();
}

} // namespace SlabInventoryModule
