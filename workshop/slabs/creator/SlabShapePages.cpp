/*
 * Builds two wizard pages that define a slab's outline from a typed length and width: one for a
 * plain rectangle, one that also lays a picture over it. Both hand their results to a SlabCreator,
 * and their previews fetch the curve anew at each paint, so a handler changes the data and calls
 * update on the preview group. On the rectangle page a text change runs updateCurve. On the
 * pattern page the flow goes from updateSlabContour through onFitToSlabChanged to updateSlabImage,
 * each step reading what the one before left in the creator or the resolution edit.
 */
#include "workshop/slabs/creator/SlabShapePages.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "base/text/TypedText.h"
#include "base/text/Units.h"
#include "sketch/Transformation.h"
#include "widgets/editors/ValueEdit.h"
#include "workshop/library/EditorForms.h"
#include "workshop/library/ImageWidget.h"
#include "workshop/slabs/CurvePainter.h"
#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabLengthText.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/SlabPainter.h"
#include "workshop/slabs/creator/BrowseImageWidget.h"
#include "workshop/slabs/creator/CreatorWidgets.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/widgets/RefusedInputStyle.h"

namespace SlabInventoryModule {

namespace {

namespace Keys = Workshop::Keys;

// A white area with the chain fitted into it, and the slab under it when asked for.
class ShapePreviewWidget : public QWidget {
public:
    // The callbacks are kept and asked at each paint, so what they refer to has to live as long as
    // the widget. slab may be a null function; then only the chain is drawn.
    ShapePreviewWidget(
        std::function<const Tqn::CompositeCurve2D&()> chain, std::function<const Tqn::Slab*()> slab, QWidget* parent)
        : QWidget(parent)
        , m_chain(std::move(chain))
        , m_slab(std::move(slab))
    {
        setObjectName(QStringLiteral("previewWidget"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumSize(120, 80);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const Tqn::CompositeCurve2D& chain = m_chain();
        // An open or empty chain leaves the area white, which is what a page shows after it has
        // cleared its outline for an unusable size.
        if (chain.isEmpty() || !chain.isClosed())
            return;
        // One transformation serves slab and outline, which keeps them aligned. It is fitted to
        // the chain alone, so a picture reaching beyond the outline does not shrink the view.
        const Tqn::Transformation2D view
            = Tqn::fitToViewTransformation(width(), height(), chain.boundingBox(), kMargin);
        // The slab is drawn before the outline, so that its picture does not cover the line.
        const Tqn::Slab* slab = m_slab ? m_slab() : nullptr;
        if (slab && slab->image.picture && !slab->image.picture->isNull() && !slab->image.contour.isEmpty()) {
            painter.setRenderHint(QPainter::Antialiasing);
            SlabPainter(painter, view).drawSlab(*slab);
        }
        painter.save();
        QPen pen = painter.pen();
        pen.setWidth(2);
        painter.setPen(pen);
        CurvePainter(painter, view).drawCurves(chain);
        painter.restore();
    }

private:
    static constexpr int kMargin = 5;
    std::function<const Tqn::CompositeCurve2D&()> m_chain;
    std::function<const Tqn::Slab*()> m_slab;
};

// What "1" means in the display unit, in millimetres.
double oneDisplayUnit()
{
    return Tqn::unitFactor(Tqn::currentUnitIndex());
}

// A typed length in the display unit as millimetres, as the program's language writes numbers
// (and, in inches, as a whole and a fraction: "63 1/2"); the reason when it is none.
Tqn::Result<double> parsedLength(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Tqn::readTypedLength(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
        Tqn::currentUnitIndex(), Tqn::typedDecimalSign());
}

// 0 stands for no size: unreadable, not positive or beyond the largest slab.
double usableLength(const QString& text)
{
    // The lower limit is looser than in sizeMessage: 0.5 mm is usable for the preview, while the
    // page still reports it as too small.
    const Tqn::Result<double> mm = parsedLength(text);
    return mm && *mm > 0.0 && *mm <= kMaxSlabSize ? *mm : 0.0;
}

// An empty result means the size is accepted. Limits are compared in millimetres, but the message
// states them in the display unit.
QString sizeMessage(const QString& text, const char* atLeast, const char* atMost, const char* context)
{
    const Tqn::Result<double> mm = parsedLength(text);
    // A text that is no length says why, rather than asking for a size it may already be.
    if (!mm && !text.trimmed().isEmpty())
        return mm.message();
    // Blank text ends up here too, since it holds no length but was let past the test above. The
    // first placeholder takes the number and the second the unit, so a unit named mm gives "at
    // least 1mm."
    if (!mm || *mm < oneDisplayUnit())
        return QCoreApplication::translate(context, atLeast).arg(1).arg(Tqn::currentUnitName());
    if (*mm > kMaxSlabSize)
        return QCoreApplication::translate(context, atMost)
            .arg(Tqn::formatLength(kMaxSlabSize))
            .arg(Tqn::currentUnitName());
    return {};
}

// A refused size edit is marked, its reason in its tool tip; a readable one is not.
void markSize(QLineEdit& edit, const char* atLeast, const char* atMost, const char* context)
{
    // Blank text is left unmarked, so a field still to be filled does not look like a mistake;
    // incompleteMessage reports it all the same.
    const QString message
        = edit.text().trimmed().isEmpty() ? QString() : sizeMessage(edit.text(), atLeast, atMost, context);
    edit.setToolTip(message);
    edit.setStyleSheet(message.isEmpty() ? QString() : QLatin1String(Tqn::kRefusedInputStyle));
}

// Has to equal the context written in the QT_TRANSLATE_NOOP lines below: those only mark a text
// for extraction, and translate looks it up under this context at run time.
constexpr const char* kRectangularContext = "CreateRectangularSlabPageClass";
const char* const kLengthAtLeast
    = QT_TRANSLATE_NOOP("CreateRectangularSlabPageClass", "Length has to be a value of at least %1%2.");
const char* const kLengthAtMost
    = QT_TRANSLATE_NOOP("CreateRectangularSlabPageClass", "Length has to be a value of at most %1%2.");
const char* const kWidthAtLeast
    = QT_TRANSLATE_NOOP("CreateRectangularSlabPageClass", "Width has to be a value of at least %1%2.");
const char* const kWidthAtMost
    = QT_TRANSLATE_NOOP("CreateRectangularSlabPageClass", "Width has to be a value of at most %1%2.");

Tqn::BoundingBox2D emptyBox()
{
    return Tqn::BoundingBox2D(1, 1, 0, 0);
}

} // namespace

// The lower left corner lies at the origin and the points run clockwise from the top left, y
// upwards: 3000 by 2000 gives (0, 2000), (3000, 2000), (3000, 0), (0, 0). updateCurve and
// updateSlabImage rely on that origin.
Tqn::CompositeCurve2D slabRectangle(double length, double width)
{
    const Tqn::Point2D corners[] = { { 0, width }, { length, width }, { length, 0 }, { 0, 0 } };
    return Tqn::CompositeCurve2D::polyline(corners, true);
}

// ---- the rectangle from dimensions

CreateRectangularSlabPage::CreateRectangularSlabPage(SlabCreator* creator, QWidget* parent)
    : CreateSlabWizardPage(parent)
    , m_creator(creator)
{
    setObjectName(QStringLiteral("CreateRectangularSlabPageClass"));
    resize(405, 292);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* title = makeTitleLabel(tr("Specify the size of the slab"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    grid->addWidget(title, 0, 0, 1, 3);
    const auto sizeRow
        = [this, grid](int row, const QString& caption, const char* name, QLineEdit*& edit, QLabel*& unit) {
              auto* label = new QLabel(caption, this);
              label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
              edit = new QLineEdit(this);
              edit->setObjectName(QString::fromLatin1(name) + QStringLiteral("Edit"));
              edit->setMaximumWidth(80);
              edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
              unit = new QLabel(Tqn::currentUnitName(), this);
              unit->setObjectName(QString::fromLatin1(name) + QStringLiteral("UnitLabel"));
              grid->addWidget(label, row, 0);
              grid->addWidget(edit, row, 1);
              grid->addWidget(unit, row, 2);
          };
    sizeRow(1, tr("Length:"), "length", m_length, m_lengthUnit);
    sizeRow(2, tr("Width:"), "width", m_width, m_widthUnit);
    grid->setColumnStretch(2, 1);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 0);
    m_previewGroup = new QGroupBox(tr("Preview"), this);
    m_previewGroup->setObjectName(QStringLiteral("previewGroup"));
    auto* row = new QHBoxLayout(m_previewGroup);
    // The lambda names its return type: left to deduction it would return a copy, and the
    // reference handed out by the std::function would point to a temporary already gone.
    row->addWidget(new ShapePreviewWidget(
        [this]() -> const Tqn::CompositeCurve2D& { return m_rectangle; }, nullptr, m_previewGroup));
    grid->addWidget(m_previewGroup, 4, 0, 1, 3);
    grid->setRowStretch(4, 1);
    setTabOrder(m_length, m_width);
    connect(m_length, &QLineEdit::textChanged, this, &CreateRectangularSlabPage::updateCurve);
    connect(m_width, &QLineEdit::textChanged, this, &CreateRectangularSlabPage::updateCurve);
}

CreateRectangularSlabPage::~CreateRectangularSlabPage() = default;

// With blank edits, the first setText runs updateCurve without a width, which finds no usable
// rectangle; the second completes it. QLineEdit emits nothing when a text equals the one it holds,
// and then the outline stays too.
void CreateRectangularSlabPage::loadSettings()
{
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Keys::Slabs::kCreateRectangularSlabPage));
    const bool metric = Tqn::currentUnitIndex() == 0;
    // Stored values are millimetres whatever the display unit. The defaults 3048 and 2032 are 120
    // and 80 inches.
    const double length
        = settings.value(QString::fromLatin1(Keys::Slabs::kLength), metric ? 3000.0 : 3048.0).toDouble();
    const double width = settings.value(QString::fromLatin1(Keys::Slabs::kWidth), metric ? 2000.0 : 2032.0).toDouble();
    m_length->setText(lengthText(length));
    m_width->setText(lengthText(width));
}

void CreateRectangularSlabPage::saveSettings()
{
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Keys::Slabs::kCreateRectangularSlabPage));
    // Only a size the page could use becomes the next default: a refused text keeps the last.
    for (const auto& [key, edit] :
        { std::pair { Keys::Slabs::kLength, m_length }, std::pair { Keys::Slabs::kWidth, m_width } }) {
        const double mm = usableLength(edit->text());
        if (mm > 0.0)
            settings.setValue(QString::fromLatin1(key), mm);
    }
}

QString CreateRectangularSlabPage::incompleteMessage()
{
    const QString message = sizeMessage(m_length->text(), kLengthAtLeast, kLengthAtMost, kRectangularContext);
    if (!message.isEmpty())
        return message;
    return sizeMessage(m_width->text(), kWidthAtLeast, kWidthAtMost, kRectangularContext);
}

void CreateRectangularSlabPage::updateCurve()
{
    // Marked before the early return below, because a message can change while the size in use
    // does not: going from blank to "abc" leaves it at 0.
    markSize(*m_length, kLengthAtLeast, kLengthAtMost, kRectangularContext);
    markSize(*m_width, kWidthAtLeast, kWidthAtMost, kRectangularContext);
    const double length = usableLength(m_length->text());
    const double width = usableLength(m_width->text());
    // The empty chain's box is empty, and an empty box's upper corner counts as (0, 0).
    const Tqn::BoundingBox2D box = m_rectangle.boundingBox();
    const double x2 = m_rectangle.isEmpty() ? 0.0 : box.xmax;
    const double y2 = m_rectangle.isEmpty() ? 0.0 : box.ymax;
    // Compares the old and new upper right corner, so the same size typed differently is not sent
    // to the creator again. With 3000 and no width, the distance from (0, 0) is 3000, and the
    // clearing branch below runs.
    if ((x2 - length) * (x2 - length) + (y2 - width) * (y2 - width) <= 1e-6)
        return;
    m_rectangle = Tqn::CompositeCurve2D();
    if (length > 0.0 && width > 0.0) {
        m_rectangle = slabRectangle(length, width);
        m_previewGroup->update();
        m_creator->setSlabContour(m_rectangle);
        // The same corners in the same order as slabRectangle gives them; the two lists have to
        // change together.
        m_creator->setTargetPoints({ { 0, width }, { length, width }, { length, 0 }, { 0, 0 } }, std::nullopt);
    }
    else {
        m_previewGroup->update();
        // An unusable size withdraws outline and target points, so the creator does not go on with
        // those of the previous size.
        m_creator->setSlabContour(Tqn::CompositeCurve2D());
        m_creator->setTargetPoints({}, std::nullopt);
    }
}

// ---- the pattern picture

CreatePatternSlabPage::CreatePatternSlabPage(SlabCreator* creator, QWidget* parent)
    : CreateSlabWizardPage(parent)
    , m_creator(creator)
    , m_formatter(Tqn::ValueFormatter::current())
{
    setObjectName(QStringLiteral("CreatePatternSlabPage"));
    resize(497, 368);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* title = makeTitleLabel(tr("Process slab image"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    grid->addWidget(title, 0, 0, 1, 4);

    const QString lengthUnit = QString::fromStdString(m_formatter.unitText(Tqn::PropertyType::Length));
    Tqn::ValueRange sizeRange;
    sizeRange.min = Tqn::Value::fromDecimal(oneDisplayUnit());
    sizeRange.max = Tqn::Value::fromDecimal(kMaxSlabSize);
    const auto valueEdit = [this](const char* name, int type, const Tqn::ValueRange& range) {
        auto* edit = new Tqn::ValueEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaximumWidth(80);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setFormatter(&m_formatter);
        edit->setType(type);
        edit->setRange(range);
        return edit;
    };
    const auto label = [this](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    m_length = valueEdit("lengthEdit", Tqn::PropertyType::Length, sizeRange);
    m_width = valueEdit("widthEdit", Tqn::PropertyType::Length, sizeRange);
    grid->addWidget(label(tr("Length:"), "lengthLabel"), 1, 0);
    grid->addWidget(m_length, 1, 1);
    grid->addWidget(label(lengthUnit, "lengthUnitLabel"), 1, 2);
    grid->addWidget(label(tr("Width:"), "widthLabel"), 2, 0);
    grid->addWidget(m_width, 2, 1);
    grid->addWidget(label(lengthUnit, "widthUnitLabel"), 2, 2);

    m_browse = new BrowseImageWidget(this);
    m_browse->setObjectName(QStringLiteral("browseWidget"));
    // A pattern repeats its picture over the slab: a small tile is a pattern's own.
    m_browse->setMinimumPictureSide(0);
    grid->addWidget(label(tr("Image:"), "pathLabel"), 3, 0);
    grid->addWidget(m_browse, 3, 1, 1, 3);

    m_scale = new QWidget(this);
    m_scale->setObjectName(QStringLiteral("scaleWidget"));
    auto* scaleRow = new QHBoxLayout(m_scale);
    scaleRow->setContentsMargins(0, 0, 0, 0);
    m_fit = new QRadioButton(tr("Fit to slab"), m_scale);
    m_fit->setObjectName(QStringLiteral("fitToSlabRadio"));
    // Both radios share the parent m_scale, which makes them exclusive. One is checked from the
    // start, so an unchecked Fit can be read as Repeat.
    m_fit->setChecked(true);
    m_repeat = new QRadioButton(tr("Repeat"), m_scale);
    m_repeat->setObjectName(QStringLiteral("repeatRadio"));
    Tqn::ValueRange resolutionRange;
    resolutionRange.min = Tqn::Value::fromDecimal(0.001);
    resolutionRange.max = Tqn::Value::fromDecimal(1000.0);
    m_resolution = valueEdit("resolutionEdit", Tqn::PropertyType::Resolution, resolutionRange);
    // valueEdit made the page the parent; under m_scale the edit is also disabled with the rest
    // when there is no picture.
    m_resolution->setParent(m_scale);
    m_resolutionUnit = new QLabel(QString::fromStdString(m_formatter.unitText(Tqn::PropertyType::Resolution)), m_scale);
    m_resolutionUnit->setObjectName(QStringLiteral("resolutionUnitLabel"));
    m_fromDimensions = new QPushButton(tr("From dimensions..."), m_scale);
    m_fromDimensions->setObjectName(QStringLiteral("fromDimensionsButton"));
    // In a dialog, Enter typed in an edit can press an auto-default button, which would open the
    // dimensions dialog unasked.
    m_fromDimensions->setAutoDefault(false);
    scaleRow->addWidget(m_fit);
    scaleRow->addWidget(m_repeat);
    scaleRow->addWidget(m_resolution);
    scaleRow->addWidget(m_resolutionUnit);
    scaleRow->addWidget(m_fromDimensions);
    scaleRow->addStretch(1);
    grid->addWidget(label(tr("Scale:"), "scaleLabel"), 4, 0);
    grid->addWidget(m_scale, 4, 1, 1, 3);
    grid->setColumnStretch(3, 1);

    m_previewGroup = new QGroupBox(tr("Preview"), this);
    m_previewGroup->setObjectName(QStringLiteral("previewGroup"));
    auto* previewRow = new QHBoxLayout(m_previewGroup);
    previewRow->addWidget(
        new ShapePreviewWidget([this]() -> const Tqn::CompositeCurve2D& { return m_creator->slab().contour.curve(); },
            [this]() { return &m_creator->slab(); }, m_previewGroup));
    grid->addWidget(m_previewGroup, 5, 0, 1, 4);
    grid->setRowStretch(5, 1);

    // A pixel a millimetre until a picture is fitted or a resolution typed: the edit never
    // starts without a value, so the step waits for nothing but the picture.
    m_resolution->setValue(Tqn::Value::fromDecimal(1.0));
    m_browse->setSetupLensCorrection(nullptr);
    // Connected after the starting resolution is set, so that starts no update; the closing
    // onFileChanged brings the page to its first state.
    connect(m_length, &Tqn::ValueEdit::valueChanged, this, &CreatePatternSlabPage::updateSlabContour);
    connect(m_width, &Tqn::ValueEdit::valueChanged, this, &CreatePatternSlabPage::updateSlabContour);
    connect(m_browse, &BrowseImageWidget::fileChanged, this, &CreatePatternSlabPage::onFileChanged);
    // clicked comes once per press, whereas toggled would come from both radios at each switch.
    connect(m_fit, &QRadioButton::clicked, this, &CreatePatternSlabPage::onFitToSlabChanged);
    connect(m_repeat, &QRadioButton::clicked, this, &CreatePatternSlabPage::onFitToSlabChanged);
    connect(m_resolution, &Tqn::ValueEdit::valueChanged, this, &CreatePatternSlabPage::updateSlabImage);
    connect(m_fromDimensions, &QPushButton::clicked, this, &CreatePatternSlabPage::on_fromDimensionsButton_clicked);
    onFileChanged();
}

CreatePatternSlabPage::~CreatePatternSlabPage() = default;

// The value becomes a divisor in updateSlabImage and a side of the rectangle in updateSlabContour,
// so zero, negative, infinite and NaN values are turned down whatever status the edit reports.
bool CreatePatternSlabPage::holdsValue(const Tqn::ValueEdit& edit)
{
    return edit.status() == Tqn::ValueRange::Valid && std::isfinite(LibraryModule::forms::decimalValue(edit))
        && LibraryModule::forms::decimalValue(edit) > 0.0;
}

void CreatePatternSlabPage::loadSettings()
{
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Keys::Slabs::kCreatePatternSlabPage));
    const int unit = Tqn::currentUnitIndex();
    const bool metric = unit == 0 || unit == 1 || unit == 2 || unit == 8;
    const double length
        = settings.value(QString::fromLatin1(Keys::Slabs::kLength), metric ? 3000.0 : 3048.0).toDouble();
    const double width = settings.value(QString::fromLatin1(Keys::Slabs::kWidth), metric ? 2000.0 : 2032.0).toDouble();
    {
        // Without the blockers the first setValue could run updateSlabContour with the new length
        // and the old width; the call after this block does it once with both.
        const QSignalBlocker blockLength(m_length);
        const QSignalBlocker blockWidth(m_width);
        m_length->setValue(Tqn::Value::fromDecimal(length));
        m_width->setValue(Tqn::Value::fromDecimal(width));
    }
    updateSlabContour();
}

void CreatePatternSlabPage::saveSettings()
{
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Keys::Slabs::kCreatePatternSlabPage));
    settings.setValue(QString::fromLatin1(Keys::Slabs::kLength), LibraryModule::forms::decimalValue(*m_length));
    settings.setValue(QString::fromLatin1(Keys::Slabs::kWidth), LibraryModule::forms::decimalValue(*m_width));
}

QString CreatePatternSlabPage::incompleteMessage()
{
    for (Tqn::ValueEdit* edit : { m_length, m_width, m_resolution }) {
        QString message = edit->inputError();
        if (!message.isEmpty())
            return message;
    }
    return {};
}

// With a picture the scale is settled first, since another pixel size needs another resolution to
// fit. Without one, updateSlabImage takes the old image out of the creator.
void CreatePatternSlabPage::onFileChanged()
{
    const bool hasPicture = !m_browse->loadedImage().image.isNull();
    m_scale->setEnabled(hasPicture);
    if (hasPicture)
        onFitToSlabChanged();
    else
        updateSlabImage();
}

// Runs not only on a click but also after a new picture or a new contour, because the fitted
// resolution depends on both.
void CreatePatternSlabPage::onFitToSlabChanged()
{
    const QImage& picture = m_browse->loadedImage().image;
    if (m_fit->isChecked()) {
        if (!picture.isNull()) {
            const Tqn::BoundingBox2D box = m_creator->slab().contour.boundingBox();
            const double w = box.xmax - box.xmin;
            const double h = box.ymax - box.ymin;
            // The sides are divisors below, so an empty or nearly flat outline gets no fit and the
            // resolution stays as it was.
            if (!m_creator->slab().contour.isEmpty() && std::min(w, h) > 0.001) {
                {
                    // valueChanged would call updateSlabImage as well; with it blocked, the
                    // picture is placed once, by the call below, even if the value did not change.
                    const QSignalBlocker block(m_resolution);
                    // Pixels per millimetre; the larger ratio wins, so the whole picture stays
                    // within the slab. 4000 x 3000 pixels on 3000 x 2000 mm give max(3000 / 2000,
                    // 4000 / 3000) = 1.5, and the picture covers about 2667 x 2000 mm.
                    m_resolution->setValue(
                        Tqn::Value::fromDecimal(std::max(picture.height() / h, picture.width() / w)));
                }
                updateSlabImage();
            }
        }
    }
    else {
        updateSlabImage();
    }
    // While fitting, the resolution is computed and the edit merely shows it; Repeat opens it for
    // typing.
    const bool manual = !m_fit->isChecked();
    m_resolution->setEnabled(manual);
    m_resolutionUnit->setEnabled(manual);
    m_fromDimensions->setEnabled(manual);
}

void CreatePatternSlabPage::on_fromDimensionsButton_clicked()
{
    const QImage& picture = m_browse->loadedImage().image;
    if (picture.isNull())
        return;
    double resolution = LibraryModule::forms::decimalValue(*m_resolution);
    // A blank or refused edit has no usable number to start the dialog from, so it opens at 1
    // pixel per millimetre.
    if (!holdsValue(*m_resolution))
        resolution = 1.0;
    LibraryModule::EditImageResolutionDialog dialog(picture.size(), resolution, this);
    dialog.setWindowTitle(tr("Enter Scale"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    {
        const QSignalBlocker block(m_resolution);
        m_resolution->setValue(Tqn::Value::fromDecimal(dialog.resolution()));
    }
    updateSlabImage();
}

void CreatePatternSlabPage::updateSlabContour()
{
    if (!holdsValue(*m_length) || !holdsValue(*m_width)) {
        m_creator->setSlabContour(Tqn::CompositeCurve2D());
    }
    else {
        // The contour has to be set first, because onFitToSlabChanged and updateSlabImage take the
        // slab's size from the creator.
        m_creator->setSlabContour(
            slabRectangle(LibraryModule::forms::decimalValue(*m_length), LibraryModule::forms::decimalValue(*m_width)));
        onFitToSlabChanged();
    }
    m_previewGroup->update();
}

// Places the picture on the slab by a scale and a shift. Pixel rows count downwards and slab y
// upwards, hence the negative vertical scale; dy is therefore the height of the picture's top
// edge, where row 0 lands.
void CreatePatternSlabPage::updateSlabImage()
{
    const LoadedImage& loaded = m_browse->loadedImage();
    if (!loaded.image.isNull() && holdsValue(*m_resolution)) {
        const double c = 1.0 / LibraryModule::forms::decimalValue(*m_resolution);
        const bool repeat = m_repeat->isChecked();
        const double h = loaded.image.height();
        const double w = loaded.image.width();
        const Tqn::BoundingBox2D box = m_creator->slab().contour.boundingBox();
        // Repeat puts the tile's lower left corner at the origin: 500 x 500 pixels at 2 per
        // millimetre give c = 0.5 and dy = 250, so row 0 lies at y = 250 and the bottom edge at y
        // = 0.
        double dx = 0.0;
        double dy = h * c;
        if (!repeat) {
            // Otherwise the picture is centred. 4000 x 3000 pixels at 1.5 on 3000 x 2000 mm
            // measure about 2667 x 2000 mm, so dx is about 167 and dy is 0 + 2000. The box's lower
            // corner is not added, as slabRectangle starts at the origin.
            dx = ((box.xmax - box.xmin) - w * c) / 2.0;
            dy = ((box.ymax - box.ymin) - h * c) / 2.0 + h * c;
        }
        const QTransform transformation(c, 0.0, 0.0, -c, dx, dy);
        // Copying a QImage shares its pixels, so this duplicates no picture data.
        m_creator->setImage(
            std::make_shared<const QImage>(loaded.image), m_browse->originalData(), transformation, box, repeat);
        m_creator->setWorkingArea(m_creator->slab().contour.curve(), WorkingAreaSource::kOutline);
        m_previewGroup->update();
    }
    else {
        // Also reached with a picture whose resolution is unusable, so no image stays behind at an
        // outdated scale.
        m_creator->setImage(nullptr, QByteArray(), QTransform(), emptyBox(), false);
        m_previewGroup->update();
    }
}

} // namespace SlabInventoryModule
