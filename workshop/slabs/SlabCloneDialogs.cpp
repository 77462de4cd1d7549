/*
 * Runs two modal edits of a slab that write to no database. The clone dialog edits its own copy,
 * makes a mirrored twin when that is first needed, and on OK writes the entered details into
 * whichever of the two is selected. The defects dialog works on a separate list of curves, which
 * the drawing widget reads and changes through a mediator, and puts them into the caller's slab
 * only when closing is answered with Save. Until then the caller's slab keeps its old defects.
 */
#include "workshop/slabs/SlabCloneDialogs.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/SlabPreview.h"
#include "workshop/slabs/SlabPropertyEditing.h"
#include "workshop/slabs/creator/DrawSlabDefectsWidget.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace SlabInventoryModule {

namespace {
namespace Keys = Workshop::Keys;
}

// ---- the copy of a slab

CloneSlabDialog::CloneSlabDialog(QWidget* parent, std::vector<SlabField> fields, Tqn::Slab slab)
    : QDialog(parent)
    , m_slab(std::move(slab))
{
    setObjectName(QStringLiteral("CloneSlabDialogClass"));
    resize(453, 338);
    setWindowTitle(tr("Clone slab"));
    auto* column = new QVBoxLayout(this);
    m_info = new EditSlabInfoWidget(this);
    m_info->setObjectName(QStringLiteral("infoWidget"));
    m_info->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(m_info);
    m_mirror = new QCheckBox(tr("Mirror slab (will remove reference points)"), this);
    m_mirror->setObjectName(QStringLiteral("mirrorSlabCheckBox"));
    column->addWidget(m_mirror);
    auto* previewGroup = new QGroupBox(tr("Preview"), this);
    previewGroup->setObjectName(QStringLiteral("previewGroupBox"));
    auto* previewRow = new QHBoxLayout(previewGroup);
    m_preview = new SlabPreviewFrame(previewGroup);
    m_preview->setObjectName(QStringLiteral("previewFrame"));
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_preview->setMinimumHeight(120);
    previewRow->addWidget(m_preview);
    column->addWidget(previewGroup, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    // With auto-default off, Enter in one of the fields does not press this button.
    m_ok->setAutoDefault(false);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    // The slots are connected by hand although their names fit Qt's automatic scheme. Calling
    // connectSlotsByName as well would run each of them twice per click.
    connect(m_mirror, &QCheckBox::clicked, this, &CloneSlabDialog::on_mirrorSlabCheckBox_clicked);
    connect(m_ok, &QPushButton::clicked, this, &CloneSlabDialog::on_okButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_info->setFields(std::move(fields));
    // Both widgets get the address of the member; the constructor's parameter has already been
    // moved from.
    m_info->setSlab(&m_slab);
    m_preview->setSlab(&m_slab);
    m_preview->setFullscreenButtonVisible(true);
    m_preview->update();
}

CloneSlabDialog::~CloneSlabDialog() = default;

// The choice follows the box at the time of the call. The entered details are in the returned slab
// only after OK, since that is when they are written.
const Tqn::Slab& CloneSlabDialog::slab() const
{
    return m_mirror->isChecked() && m_mirrored ? *m_mirrored : m_slab;
}

void CloneSlabDialog::on_mirrorSlabCheckBox_clicked(bool checked)
{
    // The mirror is computed on the first tick and kept, so ticking again shows the same one. The
    // slot hangs on clicked, which setChecked() does not emit.
    if (checked && !m_mirrored)
        m_mirrored = m_slab.mirrored();
    m_preview->setSlab(m_mirror->isChecked() && m_mirrored ? &*m_mirrored : &m_slab);
    m_preview->setFullscreenButtonVisible(true);
    m_preview->update();
}

void CloneSlabDialog::on_okButton_clicked()
{
    // An invalid entry leaves the dialog open with both slabs unchanged.
    const QString message = m_info->validate(true);
    if (!message.isEmpty()) {
        QMessageBox::critical(this, windowTitle(), message, QMessageBox::Ok);
        return;
    }
    SlabInfo info = m_info->slabInfo();
    // The box may have been ticked from code, without the click that builds the mirror. This also
    // makes the dereference below valid.
    if (m_mirror->isChecked() && !m_mirrored)
        m_mirrored = m_slab.mirrored();
    // Only the selected slab receives the details; the other keeps what it had. A mirror made
    // before the user finished typing is therefore still up to date.
    Tqn::Slab& target = m_mirror->isChecked() ? *m_mirrored : m_slab;
    target.properties = std::move(info.properties);
    target.name = std::move(info.name);
    target.materialId = info.materialId;
    m_quantity = info.quantity;
    accept();
}

// ---- the defects of a slab

class EditSlabDefectsDialog::Impl : public DrawSlabDefectsWidget::Mediator {
public:
    // Copies the curves out of the slab, so drawing and removing touch only this list. The widget
    // starts without a parent and gets one when the dialog adds it to its layout.
    explicit Impl(Tqn::Slab* edited)
        : slab(edited)
        , widget(new DrawSlabDefectsWidget)
    {
        defects.reserve(slab->defects.size());
        for (const Tqn::SlabContour& defect : slab->defects)
            defects.push_back(defect.curve());
    }

    int defectCount() const override { return static_cast<int>(defects.size()); }
    const Tqn::CompositeCurve2D& defectCurve(int index) const override
    {
        return defects.at(static_cast<size_t>(index));
    }
    void removeDefectAt(int index) override
    {
        // An index outside the list is ignored: with 3 defects, -1 and 3 both do nothing, and the
        // dialog does not count as modified.
        if (index < 0 || static_cast<size_t>(index) >= defects.size())
            return;
        defects.erase(defects.begin() + index);
        modified = true;
        widget->view()->update();
    }
    void addDrawnDefect(Tqn::CompositeCurve2D chain) override
    {
        defects.push_back(std::move(chain));
        modified = true;
        widget->view()->update();
    }

    Tqn::Slab* slab;
    std::vector<Tqn::CompositeCurve2D> defects;
    DrawSlabDefectsWidget* widget;
    // Goes to true on the first change and never back, so drawing a defect and removing it again
    // still brings up the question on closing.
    bool modified = false;
};

EditSlabDefectsDialog::EditSlabDefectsDialog(Tqn::Slab* slab, QWidget* parent)
    : QDialog(parent)
    , d(std::make_unique<Impl>(slab))
{
    setObjectName(QStringLiteral("EditSlabDefectsDialog"));
    setWindowTitle(tr("Edit defects"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    d->widget->setObjectName(QStringLiteral("defectsWidget"));
    row->addWidget(d->widget);
    // The widget gets the Impl as its mediator, so the Impl has to outlive it.
    d->widget->setSlab(slab, d.get());
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Keys::Slabs::kEditSlabDefectsDialog));
    // The size kept from the last dialog, or 800 by 600 when none is stored.
    resize(settings.value(QString::fromLatin1(Keys::Slabs::kLastDialogSize), QSize(800, 600)).toSize());
}

// The size is stored here so that it is kept however the dialog ended. The widget is deleted by
// hand because the dialog's base class would delete it only after d is gone; deleting it first
// also takes it off the dialog's children, so it is not deleted twice.
EditSlabDefectsDialog::~EditSlabDefectsDialog()
{
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Keys::Slabs::kEditSlabDefectsDialog));
    settings.setValue(QString::fromLatin1(Keys::Slabs::kLastDialogSize), size());
    // The widget calls the mediator while it goes.
    delete d->widget;
}

DrawSlabDefectsWidget* EditSlabDefectsDialog::defectsWidget() const
{
    return d->widget;
}

bool EditSlabDefectsDialog::isModified() const
{
    return d->modified;
}

const std::vector<Tqn::CompositeCurve2D>& EditSlabDefectsDialog::defects() const
{
    return d->defects;
}

// Without changes the dialog closes at once. Otherwise Save writes the curves back and accepts,
// Cancel keeps the dialog open, and Discard closes it as a rejection with the caller's slab as it
// was.
void EditSlabDefectsDialog::closeEvent(QCloseEvent* event)
{
    if (!d->modified) {
        QDialog::closeEvent(event);
        return;
    }
    const QMessageBox::StandardButton answer = QMessageBox::information(this, windowTitle(),
        tr("The defects have been modified.\nDo you want to save the changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Save) {
        // The whole list is replaced, each contour being built anew from its curve. Clearing first
        // loses nothing, as the working curves are copies.
        d->slab->defects.clear();
        for (const Tqn::CompositeCurve2D& chain : d->defects)
            d->slab->defects.emplace_back(chain);
        setResult(QDialog::Accepted);
        // The close goes on as an accepted end rather than the rejection a close means.
        event->ignore();
        done(QDialog::Accepted);
        return;
    }
    if (answer == QMessageBox::Cancel) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// QDialog would reject on Escape, so the key is caught here. A checked drawing button is clicked,
// as the user would do to leave that mode; with neither checked, Escape does nothing.
void EditSlabDefectsDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape ends the shape being drawn, never the dialog.
        if (d->widget->rectangleButton()->isChecked())
            d->widget->rectangleButton()->click();
        else if (d->widget->polygonButton()->isChecked())
            d->widget->polygonButton()->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace SlabInventoryModule
