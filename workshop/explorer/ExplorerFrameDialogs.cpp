/*
 * Runs two modal dialogs: one collects a name, a kind and optional tube-check data for a new
 * measurement, the other shows a decoded image in the 2D view. In the first, the kind's index
 * decides whether the tube-check button is enabled, whether choice() hands the data over and
 * whether accept() asks about missing data. The nested data dialog edits a copy, and only its OK
 * replaces the data held here. In the second, the image is decoded before the view gets a state
 * that refers to it.
 */
#include "workshop/explorer/ExplorerFrameDialogs.h"

#include "sketch/BoundingBox2D.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/explorer/ExplorerKeys.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/explorer/FileTypeReaders.h"
#include "workshop/tubecheck/TubeCheckDataDlg.h"
#include "workshop/widgets/Shapes2DWidget.h"

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace ExplorerModule {

namespace {

// Shows one image with its lower left corner at the origin, one pixel a world unit.
class ImageState : public Tqn::Shapes2DWidget::State {
public:
    ImageState(Tqn::Shapes2DWidget* owner, const QImage& image)
        : State(owner)
        , m_image(image)
    {
    }

    Tqn::BoundingBox2D contentBounds() const override
    {
        // A null image has no extent, so the view gets empty bounds and paint() draws nothing.
        if (m_image.isNull())
            return Tqn::BoundingBox2D::empty();
        return { 0.0, 0.0, double(m_image.width()), double(m_image.height()) };
    }

    void paint(QPainter& painter) override
    {
        if (m_image.isNull())
            return;
        // World y grows upwards, so the top edge lies at y = height: a 640 x 480 image is drawn
        // between the widget points of (0, 480) and (640, 0). Stretching it to that rectangle is
        // what makes it follow zoom and scrolling.
        const QPointF topLeft = view->toWidget({ 0.0, double(m_image.height()) });
        const QPointF bottomRight = view->toWidget({ double(m_image.width()), 0.0 });
        painter.drawImage(QRectF(topLeft, bottomRight), m_image);
    }

private:
    // A reference, not a copy: the owner's image must stay in place as long as the view asks for
    // bounds or paints.
    const QImage& m_image;
};

} // namespace

NewMeasurementDialog::NewMeasurementDialog(QWidget* parent)
    : QDialog(parent)
    , m_name(new QLineEdit(this))
    , m_kind(new QComboBox(this))
    , m_tubeCheckButton(new QPushButton(TubeCheck::tubeCheckDataButtonText(), this))
{
    setWindowTitle(tr("New Measurement"));
    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_kind->setObjectName(QStringLiteral("kindCombo"));
    // The order of the items matters: index 1 means a tube check here, in choice(), in accept()
    // and in the stored setting.
    m_kind->addItem(tr("Standard measurement"));
    m_kind->addItem(tr("Tube check"));
    Workshop::HostSettings settings;
    settings.beginGroup(QLatin1String(Workshop::Keys::Explorer::kNewMeasurementDialog));
    // Any stored value other than 1 selects the standard measurement, so an unexpected number
    // cannot leave the combo without a selection.
    m_kind->setCurrentIndex(
        settings.value(QLatin1String(Workshop::Keys::Explorer::kLastMeasurementType), 0).toInt() == 1 ? 1 : 0);
    auto* form = new QFormLayout;
    form->addRow(tr("Name:"), m_name);
    form->addRow(tr("Kind:"), m_kind);
    m_tubeCheckButton->setObjectName(QStringLiteral("tubeCheckButton"));
    // Push buttons in a dialog are auto-default otherwise, and Enter in the name field could open
    // the tube-check data instead of pressing OK.
    m_tubeCheckButton->setAutoDefault(false);
    // The index was set before the signal is connected, so the first state of the button has to be
    // set by hand.
    m_tubeCheckButton->setEnabled(m_kind->currentIndex() == 1);
    connect(m_kind, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_tubeCheckButton->setEnabled(index == 1); });
    connect(m_tubeCheckButton, &QPushButton::clicked, this, &NewMeasurementDialog::editTubeCheckData);
    form->addRow(QString(), m_tubeCheckButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() is virtual, so this connection still runs the override with its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

NewMeasurementChoice NewMeasurementDialog::choice() const
{
    // Data prepared before a switch back to the standard kind stay in the dialog but are not
    // handed over.
    const bool tube = m_kind->currentIndex() == 1;
    return { m_name->text().trimmed(), tube, tube ? m_tubeCheckData : nullptr };
}

void NewMeasurementDialog::editTubeCheckData()
{
    ExplorerSettings settings;
    // Kept unchanged during the dialog as the baseline for finding out which settings to write
    // back.
    TubeCheck::TubeCheckSettings tubeSettings;
    tubeSettings.rotationType = settings.tubeRotationType();
    tubeSettings.lastMasterDataFormat = settings.lastTubeMasterDataFormat();
    tubeSettings.lastImportDir = importStartFolder();
    TubeCheck::TubeCheckDataDlg dialog(tubeSettings, this);
    if (m_tubeCheckData)
        dialog.data = *m_tubeCheckData;
    if (beforeTubeCheckDialog)
        beforeTubeCheckDialog(dialog);
    const int result = dialog.exec();
    // Format and folder are written back whatever the result, so they are remembered after Cancel
    // too, but only when they differ from the baseline.
    if (dialog.settings().lastMasterDataFormat != tubeSettings.lastMasterDataFormat)
        settings.setLastTubeMasterDataFormat(dialog.settings().lastMasterDataFormat);
    if (dialog.settings().lastImportDir != tubeSettings.lastImportDir)
        settings.setLastImportTubeMasterDataDir(dialog.settings().lastImportDir);
    // A new object is made each time, so a holder of the earlier pointer keeps the data it was
    // given.
    if (result == QDialog::Accepted)
        m_tubeCheckData = std::make_shared<const TqnSD::MsrTubeCheckData>(dialog.data);
    m_tubeCheckDataDropped = result != QDialog::Accepted;
}

QString NewMeasurementDialog::importStartFolder() const
{
    ExplorerSettings settings;
    const QString last
        = settings.value(QLatin1String(Workshop::Keys::Explorer::kLastImportTubeMasterDataDir)).toString();
    // The project's folder steps in only when no folder is stored or the stored one is gone.
    if (last.isEmpty() || !QFileInfo::exists(last)) {
        if (!m_projectFolder.isEmpty() && QFileInfo(m_projectFolder).isDir())
            return m_projectFolder;
    }
    return settings.lastImportTubeMasterDataDir();
}

void NewMeasurementDialog::accept()
{
    // choice() trims the name, so one made of blanks is checked as an empty one. An empty answer
    // means the name is accepted.
    const QString refused = checkFileName(choice().name);
    if (!refused.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), refused);
        return;
    }
    // Nothing is asked when the data dialog was never opened, or when an earlier OK left data that
    // a later Cancel did not remove. No is the default and keeps this dialog open.
    if (m_kind->currentIndex() == 1 && !m_tubeCheckData && m_tubeCheckDataDropped
        && QMessageBox::question(this, windowTitle(),
               tr("The tube-check data were not taken: their dialog was closed without OK. The tube check "
                  "\"%1\" would have no master tube, diameter or tolerances.\nCreate it without them?")
                   .arg(choice().name),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
        return;
    // The kind is remembered only after the checks have passed; a cancelled dialog leaves the
    // setting alone.
    Workshop::HostSettings settings;
    settings.beginGroup(QLatin1String(Workshop::Keys::Explorer::kNewMeasurementDialog));
    settings.setValue(QLatin1String(Workshop::Keys::Explorer::kLastMeasurementType), m_kind->currentIndex());
    QDialog::accept();
}

ImageViewerDialog::ImageViewerDialog(const QString& imageFile, QWidget* parent)
    : QDialog(parent)
    , m_image(imagePreview(imageFile, QSize(kViewerImageSize, kViewerImageSize)))
    , m_view(new Tqn::Shapes2DWidget(this))
{
    setWindowTitle(QFileInfo(imageFile).fileName());
    auto* layout = new QVBoxLayout(this);
    // The message goes above the view, which stays in the layout and remains blank.
    if (m_image.isNull())
        layout->addWidget(
            new QLabel(tr("\"%1\" cannot be shown as an image.").arg(QDir::toNativeSeparators(imageFile)), this));
    layout->addWidget(m_view, 1);
    m_view->setShowGrid(false);
    // The state refers to m_image, which the initializer list has already filled and nothing here
    // changes later.
    m_view->setState(std::make_unique<ImageState>(m_view, m_image));
    resize(800, 600);
    m_view->zoomToFit();
}

} // namespace ExplorerModule
