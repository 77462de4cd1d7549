/*
 * Asks for a seam type, the two miter sizes and a profile, and keeps the answers in QSettings. The
 * constructor builds the widgets, fills the profile list, fixes the width, connects the slots and
 * only then restores the stored choices, because restoring a miter has to trigger the toggled
 * slot. Sizes are shown in the current unit but held in the form and in the settings as
 * millimetres. A click on OK checks the miter sizes, saves and accepts; a refused size leaves the
 * dialog open, and Cancel saves nothing.
 */
#include "drawing/SelectSeamTypeDialog.h"

#include <cmath>
#include <optional>

#include <QtCore/QSettings>
#include <QtGui/QIcon>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include "base/text/Units.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "library/FieldKeys.h"
#include "library/Library.h"
#include "widgets/db/PropertyDatabase.h"
#include "widgets/db/PropertyTable.h"

namespace FieldDrawing {

namespace {
namespace select_seam_type_dialog {

constexpr int kDecimalInput = 3;
constexpr int kNameField = 1;

// The button gets no caption here; buildForm sets the translated texts after all the widgets
// exist.
QRadioButton* typeButton(QWidget* parent, const char* name, const char* icon)
{
    auto* b = new QRadioButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QLatin1String(icon)));
    b->setIconSize(QSize(48, 48));
    return b;
}

Kit::LineEdit* sizeEdit(QWidget* parent, const char* name)
{
    auto* e = new Kit::LineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(80);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->m_inputKind = kDecimalInput;
    return e;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The field's number in millimetres; none for a text that is no finite number.
std::optional<double> lengthOf(const Kit::LineEdit* e)
{
    bool ok = false;
    const double v = e->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v * Tqn::unitToMm(Tqn::currentUnitIndex());
}

// A missing key yields an invalid QVariant, whose conversion reports failure, so the first run
// gets the fallback just as an unreadable or non-finite entry does.
double storedLength(const QSettings& s, const char* key, double fallback)
{
    bool ok = false;
    const double v = s.value(QLatin1String(key)).toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}

} // namespace select_seam_type_dialog
} // namespace

SelectSeamTypeDialog::SelectSeamTypeDialog(QWidget* parent)
    : Kit::Dialog(parent)
    , m_form(std::make_unique<SelectSeamTypeDialogForm>())
{
    namespace d = select_seam_type_dialog;
    // Has to come first: everything below, fillProfiles included, uses pointers in the form that
    // are null until buildForm has set them.
    buildForm();
    SelectSeamTypeDialogForm& f = *m_form;
    f.lineLengthUnitLabel->setText(Tqn::currentUnitName());
    f.arcRadiusUnitLabel->setText(Tqn::currentUnitName());

    // The group makes the four buttons exclusive and gives them the SeamType values as ids. The
    // same numbers are written to the settings, so renumbering the enum would change the meaning
    // of choices already stored.
    f.buttonGroup = new QButtonGroup(this);
    f.buttonGroup->addButton(f.extendRadio, SeamTypeExtendLine);
    f.buttonGroup->addButton(f.perpendicularRadio, SeamTypePerpendicular);
    f.buttonGroup->addButton(f.euroMiterRadio, SeamTypeEuroMiter);
    f.buttonGroup->addButton(f.pointToPointRadio, SeamTypePointToPoint);

    fillProfiles();

    // The width is measured while the size rows still count in the layout, and after the profile
    // names are in the combo box. It is then fixed, so that showing the rows later changes only
    // the height. The second adjustSize drops the height that the hidden rows had taken.
    adjustSize();
    setFixedWidth(width());
    f.euroMiterWidget->hide();
    f.seamTypeGroup->updateGeometry();
    adjustSize();

    // Connected before the stored type is checked, so that a stored miter opens its size rows.
    connect(f.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Qt pairs each slot named on_<object>_<signal> with the child of that object name, here
    // euroMiterRadio and okButton. The names must therefore be set before this call, and renaming
    // an object without its slot silently breaks the link. Cancel has no such slot and is
    // connected by hand.
    QMetaObject::connectSlotsByName(this);

    QSettings settings;
    settings.beginGroup(QLatin1String(Field::Keys::kSelectSeamTypeDialog));
    f.arcRadius = d::storedLength(settings, Field::Keys::kEuroMiterArcRadius, kDefaultArcRadius);
    f.lineLength = d::storedLength(settings, Field::Keys::kEuroMiterLineLength, kDefaultLineLength);
    f.arcRadiusEdit->setText(Tqn::formatLength(f.arcRadius));
    f.lineLengthEdit->setText(Tqn::formatLength(f.lineLength));

    bool ok = false;
    const int type = settings.value(QLatin1String(Field::Keys::kSeamType)).toInt(&ok);
    // An id that belongs to no button gives null, as a stored 7 would, and a missing or
    // non-numeric entry skips the lookup. Both cases fall back to the extend button, so one type
    // is checked when the dialog opens.
    QAbstractButton* button = ok ? f.buttonGroup->button(type) : nullptr;
    (button != nullptr ? button : f.extendRadio)->setChecked(true);

    const QByteArray profile = settings.value(QLatin1String(Field::Keys::kSeamProfileId)).toByteArray();
    // Entry 0 is "(none)". A profile that is no longer in the active library gives -1 from
    // findData and so falls back to that entry, as does an empty stored id.
    const int index = profile.isEmpty() ? -1 : f.profileCombo->findData(profile);
    f.profileCombo->setCurrentIndex(index > 0 ? index : 0);
    settings.endGroup();
}

SelectSeamTypeDialog::~SelectSeamTypeDialog() = default;

void SelectSeamTypeDialog::buildForm()
{
    namespace d = select_seam_type_dialog;
    SelectSeamTypeDialogForm& f = *m_form;
    setObjectName(QStringLiteral("SelectSeamTypeDialog"));
    resize(323, 454);
    f.horizontalLayout = new QHBoxLayout(this);
    f.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    f.horizontalLayout->setContentsMargins(2, 2, 2, 2);
    f.seamTypeGroup = new QGroupBox(this);
    f.seamTypeGroup->setObjectName(QStringLiteral("seamTypeGroup"));
    f.horizontalLayout->addWidget(f.seamTypeGroup);
    f.verticalLayout = new QVBoxLayout(f.seamTypeGroup);
    f.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    f.verticalLayout->setSpacing(6);
    f.verticalLayout->setContentsMargins(9, 9, 9, 9);

    f.extendRadio = d::typeButton(f.seamTypeGroup, "extendRadio", ":/images/ExtendSeam.png");
    f.verticalLayout->addWidget(f.extendRadio);
    f.perpendicularRadio = d::typeButton(f.seamTypeGroup, "perpendicularRadio", ":/images/PerpendicularSeam.png");
    f.verticalLayout->addWidget(f.perpendicularRadio);
    f.euroMiterRadio = d::typeButton(f.seamTypeGroup, "euroMiterRadio", ":/images/EuroMiterSeam.png");
    f.verticalLayout->addWidget(f.euroMiterRadio);

    f.euroMiterWidget = new QWidget(f.seamTypeGroup);
    f.euroMiterWidget->setObjectName(QStringLiteral("euroMiterWidget"));
    f.gridLayout = new QGridLayout(f.euroMiterWidget);
    f.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // The left margin of 20 indents the size rows below the miter button they belong to.
    f.gridLayout->setContentsMargins(20, 0, 0, 0);
    f.lineLengthLabel = d::label(f.euroMiterWidget, "lineLengthLabel");
    f.lineLengthEdit = d::sizeEdit(f.euroMiterWidget, "lineLengthEdit");
    f.lineLengthUnitLabel = d::label(f.euroMiterWidget, "lineLengthUnitLabel");
    f.arcRadiusLabel = d::label(f.euroMiterWidget, "arcRadiusLabel");
    f.arcRadiusEdit = d::sizeEdit(f.euroMiterWidget, "arcRadiusEdit");
    f.arcRadiusUnitLabel = d::label(f.euroMiterWidget, "arcRadiusUnitLabel");
    f.gridLayout->addWidget(f.lineLengthLabel, 0, 0);
    f.gridLayout->addWidget(f.lineLengthEdit, 0, 1);
    f.gridLayout->addWidget(f.lineLengthUnitLabel, 0, 2);
    f.gridLayout->addWidget(f.arcRadiusLabel, 1, 0);
    f.gridLayout->addWidget(f.arcRadiusEdit, 1, 1);
    f.gridLayout->addWidget(f.arcRadiusUnitLabel, 1, 2);
    f.verticalLayout->addWidget(f.euroMiterWidget);

    f.pointToPointRadio = d::typeButton(f.seamTypeGroup, "pointToPointRadio", ":/images/PointToPointSeam.png");
    f.verticalLayout->addWidget(f.pointToPointRadio);

    f.line = new QFrame(f.seamTypeGroup);
    f.line->setObjectName(QStringLiteral("line"));
    f.line->setFrameShape(QFrame::HLine);
    f.line->setFrameShadow(QFrame::Sunken);
    f.verticalLayout->addWidget(f.line);

    f.horizontalLayout_3 = new QHBoxLayout();
    f.horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    f.profileLabel = d::label(f.seamTypeGroup, "profileLabel");
    f.horizontalLayout_3->addWidget(f.profileLabel);
    f.profileCombo = new QComboBox(f.seamTypeGroup);
    f.profileCombo->setObjectName(QStringLiteral("profileCombo"));
    f.profileCombo->setMinimumHeight(48);
    f.horizontalLayout_3->addWidget(f.profileCombo);
    f.verticalLayout->addLayout(f.horizontalLayout_3);

    f.horizontalLayout_2 = new QHBoxLayout();
    f.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    f.horizontalLayout_2->setContentsMargins(0, 6, 0, 0);
    f.horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.okButton = new QPushButton(f.seamTypeGroup);
    f.okButton->setObjectName(QStringLiteral("okButton"));
    f.cancelButton = new QPushButton(f.seamTypeGroup);
    f.cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* b : { f.okButton, f.cancelButton }) {
        b->setMinimumSize(120, 48);
        // Push buttons in a QDialog are auto-default, so Enter in a size field could click one of
        // them. Turning this off keeps Enter from closing the dialog by that route.
        b->setAutoDefault(false);
        f.horizontalLayout_2->addWidget(b);
    }
    f.verticalLayout->addLayout(f.horizontalLayout_2);

    // The chain follows the order on screen, with the two size fields between the miter and
    // point-to-point buttons.
    setTabOrder(f.extendRadio, f.perpendicularRadio);
    setTabOrder(f.perpendicularRadio, f.euroMiterRadio);
    setTabOrder(f.euroMiterRadio, f.lineLengthEdit);
    setTabOrder(f.lineLengthEdit, f.arcRadiusEdit);
    setTabOrder(f.arcRadiusEdit, f.pointToPointRadio);
    setTabOrder(f.pointToPointRadio, f.profileCombo);
    setTabOrder(f.profileCombo, f.okButton);
    setTabOrder(f.okButton, f.cancelButton);

    f.seamTypeGroup->setTitle(tr("Seam Type"));
    f.extendRadio->setText(tr("Extend line"));
    f.perpendicularRadio->setText(tr("Perpendicular from line"));
    f.euroMiterRadio->setText(tr("Euro/French miter"));
    f.lineLengthLabel->setText(tr("Starting line length:"));
    f.arcRadiusLabel->setText(tr("Arc radius:"));
    f.pointToPointRadio->setText(tr("Point to point"));
    f.profileLabel->setText(tr("Profile:"));
    f.okButton->setText(tr("OK"));
    f.cancelButton->setText(tr("Cancel"));
}

// Each entry carries its library id as item data, and the constructor, profileId and the saving
// code work with that data, never with the visible name. "(none)" must be added first, since the
// constructor treats index 0 as no profile. Without an active library it stays the only entry.
void SelectSeamTypeDialog::fillProfiles()
{
    namespace d = select_seam_type_dialog;
    QComboBox* combo = m_form->profileCombo;
    //: placeholder for 'no profile'
    combo->addItem(tr("(none)"), QByteArray());
    if (std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary()) {
        const auto rows
            = Tqn::PropertyDatabase::selectValues(library->table(Tqn::LibraryTableKind::Profiles), d::kNameField);
        for (const auto& [name, id] : rows)
            combo->addItem(name.toString(), id.toByteArray());
    }
    Kit::setComboItemHeight(combo);
}

// QButtonGroup reports -1 when nothing is checked. The constructor checks a button and the group
// is exclusive, so the result is one of the SeamType values.
int SelectSeamTypeDialog::seamType() const
{
    return m_form->buttonGroup->checkedId();
}

Tqn::LibraryId SelectSeamTypeDialog::profileId() const
{
    return Tqn::LibraryId::fromByteArray(m_form->profileCombo->currentData().toByteArray());
}

// Runs for both directions: checking another type unchecks the miter and hides the rows again. The
// group box has to announce its new size hint before adjustSize fits the dialog to it; the fixed
// width leaves only the height to change.
void SelectSeamTypeDialog::on_euroMiterRadio_toggled(bool checked)
{
    m_form->euroMiterWidget->setVisible(checked);
    m_form->seamTypeGroup->updateGeometry();
    adjustSize();
}

void SelectSeamTypeDialog::refuse(Kit::LineEdit* field, const QString& message)
{
    field->selectAll();
    field->setFocus();
    Kit::MsgBox::information(this, m_form->seamTypeGroup->title(), message);
}

// The size fields are read only for the miter type. With any other type their text is ignored, and
// the sizes already held in the form are the ones saved. The radius is checked before the length,
// so when both are wrong the message concerns the radius.
void SelectSeamTypeDialog::on_okButton_clicked()
{
    namespace d = select_seam_type_dialog;
    SelectSeamTypeDialogForm& f = *m_form;
    if (seamType() == SeamTypeEuroMiter) {
        const std::optional<double> radius = d::lengthOf(f.arcRadiusEdit);
        f.arcRadius = radius.value_or(0.0);
        if (!radius || *radius < 0.0) {
            refuse(f.arcRadiusEdit, tr("Arc radius must be at least 0."));
            return;
        }
        const std::optional<double> length = d::lengthOf(f.lineLengthEdit);
        f.lineLength = length.value_or(0.0);
        if (!length || *length < 0.0) {
            refuse(f.lineLengthEdit, tr("Starting line length must be at least 0."));
            return;
        }
        // One size may be zero but not both: radius 0 with length 20 passes, while 0 and 0 is
        // refused.
        if (!(f.arcRadius > 0.0) && !(f.lineLength > 0.0)) {
            refuse(f.lineLengthEdit, tr("Specify line length and/or arc radius."));
            return;
        }
    }
    // Connected before the stored type is checked, so that a stored miter opens its size rows.
    connect(f.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);

    QSettings settings;
    settings.beginGroup(QLatin1String(Field::Keys::kSelectSeamTypeDialog));
    // Saved in millimetres, so a change of the display unit between two runs does not alter the
    // sizes.
    settings.setValue(QLatin1String(Field::Keys::kEuroMiterArcRadius), f.arcRadius);
    settings.setValue(QLatin1String(Field::Keys::kEuroMiterLineLength), f.lineLength);
    settings.setValue(QLatin1String(Field::Keys::kSeamType), seamType());
    settings.setValue(QLatin1String(Field::Keys::kSeamProfileId), f.profileCombo->currentData().toByteArray());
    settings.endGroup();
    accept();
}

} // namespace FieldDrawing
