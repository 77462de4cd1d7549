#include "measuring/ChangeProjectionDlg.h"

#include "measuring/PlaneModeButtons.h"
#include "measuring/ProjectionChoice.h"

#include "kit/MsgBox.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <vector>

namespace FieldMeasuring {

namespace {
namespace change_projection_dlg {

struct Entry {
    QAbstractButton* widget;
    bool offered;
    bool current;
};

void showEntries(const std::vector<Entry>& entries)
{
    for (const Entry& e : entries) {
        e.widget->setVisible(e.offered || e.current);
        e.widget->setEnabled(e.offered);
        e.widget->setChecked(e.current);
    }
}

} // namespace change_projection_dlg
} // namespace

ChangeProjectionDlg::ChangeProjectionDlg(
    bool singlePlaneIn, TqnSD::PlaneMode planeModeIn, bool horizontalVerticalAllowed, QWidget* parent)
    : Kit::Dialog(parent)
    , singlePlane(singlePlaneIn)
    , planeMode(planeModeIn)
{
    using change_projection_dlg::showEntries;
    setObjectName(QStringLiteral("ChangeProjectionDlgClass"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(430, 563);
    auto* column = new QVBoxLayout(this);
    form.setup(this, "groupBox");
    column->addWidget(form.group, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    okButton = new QPushButton(this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* b : { okButton, cancelButton }) {
        b->setMinimumSize(120, 48);
        b->setFixedHeight(48);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    form.projectionStackedWidget->setCurrentIndex(1);
    retranslateUi();

    const int m = static_cast<int>(planeMode);
    const bool hv = horizontalVerticalAllowed;
    showEntries({ { form.firstContourRadio1, true, m == 0 || m == 1 }, { form.zLevelCheckBox1, true, m == 1 },
        { form.averagePlaneRadio1, true, m == 2 }, { form.horizontalPlaneRadio1, hv, m == 3 },
        { form.verticalPlaneRadio1, hv, m == 4 }, { form.customPlaneRadio1, true, m == 5 } });
    form.zLevelWidget1->show();
    showEntries({ { form.firstContourRadio2, true, m == 0 || m == 1 }, { form.zLevelCheckBox2, true, m == 1 },
        { form.averagePlaneRadio2, true, m == 2 }, { form.horizontalPlaneRadio2, hv, m == 3 },
        { form.verticalPlaneRadio2, hv, m == 4 }, { form.threeDimensionalPlaneRadio2, true, m == 6 },
        { form.customPlaneRadio2, true, m == 5 } });
    form.zLevelWidget2->show();

    const int startKind = static_cast<int>(projectionKindOf(singlePlane, planeMode));
    form.projectionComboBox->addItem(tr("Single plane"), 0);
    form.projectionComboBox->addItem(tr("Multiple planes"), 1);
    form.projectionComboBox->addItem(tr("3D"), 2);
    form.projectionComboBox->setCurrentIndex(form.projectionComboBox->findData(startKind));
    Kit::setComboItemHeight(form.projectionComboBox);

    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(form.projectionComboBox, &QComboBox::currentIndexChanged, this,
        &ChangeProjectionDlg::on_selectedProjection_changed);
    for (QRadioButton* r :
        { form.firstContourRadio1, form.averagePlaneRadio1, form.horizontalPlaneRadio1, form.verticalPlaneRadio1,
            form.customPlaneRadio1, form.firstContourRadio2, form.averagePlaneRadio2, form.horizontalPlaneRadio2,
            form.verticalPlaneRadio2, form.threeDimensionalPlaneRadio2, form.customPlaneRadio2 })
        connect(r, &QRadioButton::clicked, this, &ChangeProjectionDlg::on_planeDefinition_changed);
    connect(form.verticalOffsetYesRadio, &QRadioButton::clicked, this,
        &ChangeProjectionDlg::on_verticalOffsetYesRadio_clicked);
    connect(form.verticalOffsetNoneRadio, &QRadioButton::clicked, this,
        &ChangeProjectionDlg::on_verticalOffsetNoneRadio_clicked);
    connect(okButton, &QPushButton::clicked, this, &ChangeProjectionDlg::on_okButton_clicked);
    on_selectedProjection_changed();
}

void ChangeProjectionDlg::retranslateUi()
{
    form.retranslate(tr("Selected points"), tr("Plane definition:"));
    okButton->setText(tr("OK"));
    cancelButton->setText(tr("Cancel"));
    const char* kinds[] = { QT_TR_NOOP("Single plane"), QT_TR_NOOP("Multiple planes"), QT_TR_NOOP("3D") };
    for (int i = 0; i < form.projectionComboBox->count() && i < 3; ++i)
        form.projectionComboBox->setItemText(i, tr(kinds[i]));
}

void ChangeProjectionDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

int ChangeProjectionDlg::exec()
{
    on_planeDefinition_changed();
    return Kit::Dialog::exec();
}

int ChangeProjectionDlg::kind() const
{
    const QVariant item = form.projectionComboBox->currentData();
    return item.isValid() ? item.toInt() : -1;
}

void ChangeProjectionDlg::on_selectedProjection_changed()
{
    const int k = kind();
    form.projectionStackedWidget->setCurrentIndex(k < 0 ? 2 : k);
    on_planeDefinition_changed();
}

void ChangeProjectionDlg::on_planeDefinition_changed()
{
    bool offsetAllowed = false;
    switch (kind()) {
    case 0:
        form.zLevelCheckBox1->setEnabled(form.firstContourRadio1->isChecked());
        offsetAllowed = !form.customPlaneRadio1->isChecked();
        break;
    case 1:
        form.zLevelCheckBox2->setEnabled(form.firstContourRadio2->isChecked());
        offsetAllowed = !form.customPlaneRadio2->isChecked() && !form.threeDimensionalPlaneRadio2->isChecked();
        break;
    default:
        break;
    }
    form.verticalOffsetYesRadio->setEnabled(offsetAllowed);
    form.verticalOffsetNoneRadio->setEnabled(offsetAllowed);
    if (offsetAllowed) {
        form.verticalOffsetYesRadio->setChecked(offsetMode == 0);
        form.verticalOffsetNoneRadio->setChecked(offsetMode == 1);
    }
    else {
        form.verticalOffsetYesRadio->setChecked(false);
        form.verticalOffsetNoneRadio->setChecked(true);
    }
}

void ChangeProjectionDlg::on_verticalOffsetYesRadio_clicked(bool checked)
{
    form.verticalOffsetNoneRadio->setChecked(!checked);
    offsetMode = checked ? 0 : 1;
}

void ChangeProjectionDlg::on_verticalOffsetNoneRadio_clicked(bool checked)
{
    form.verticalOffsetYesRadio->setChecked(!checked);
    offsetMode = checked ? 1 : 0;
}

TqnSD::PlaneMode ChangeProjectionDlg::chosenMode()
{
    auto mode = [](int m) { return static_cast<TqnSD::PlaneMode>(m); };
    const int k = kind();
    if (k == 2) {
        offsetMode = 1;
        return mode(6);
    }
    const bool multiple = k == 1;
    QRadioButton* first = multiple ? form.firstContourRadio2 : form.firstContourRadio1;
    QCheckBox* level = multiple ? form.zLevelCheckBox2 : form.zLevelCheckBox1;
    if (first->isChecked())
        return mode(level->isChecked() ? 1 : 0);
    if ((multiple ? form.averagePlaneRadio2 : form.averagePlaneRadio1)->isChecked())
        return mode(2);
    if ((multiple ? form.horizontalPlaneRadio2 : form.horizontalPlaneRadio1)->isChecked())
        return mode(3);
    if ((multiple ? form.verticalPlaneRadio2 : form.verticalPlaneRadio1)->isChecked())
        return mode(4);
    if (multiple && form.threeDimensionalPlaneRadio2->isChecked()) {
        offsetMode = 1;
        return mode(6);
    }
    if ((multiple ? form.customPlaneRadio2 : form.customPlaneRadio1)->isChecked()) {
        offsetMode = 1;
        return mode(5);
    }
    return kNoPlaneMode;
}

bool ChangeProjectionDlg::confirmInclinometerAccuracy(TqnSD::PlaneMode mode)
{
    const int m = static_cast<int>(mode);
    if (m != 3 && m != 4)
        return true;
    return Kit::MsgBox::warning(this, form.group->title(),
               tr("In horizontal or vertical projection mode, the final accuracy will depend on the inclinometer's "
                  "precision."),
               Kit::MsgBox::Ok, Kit::MsgBox::Cancel)
        == Kit::MsgBox::Ok;
}

void ChangeProjectionDlg::on_okButton_clicked()
{
    const TqnSD::PlaneMode old = planeMode;
    singlePlane = kind() != 1;
    planeMode = chosenMode();
    if (planeMode == kNoPlaneMode) {
        Kit::MsgBox::information(this, form.group->title(), tr("Please select a plane definition."));
        planeMode = old;
        return;
    }
    if (offsetMode == 2) {
        Kit::MsgBox::information(this, form.group->title(), tr("Please select whether to offset the plane."));
        planeMode = old;
        return;
    }
    if (planeMode == old || confirmInclinometerAccuracy(planeMode)) {
        accept();
        return;
    }
    planeMode = old;
}

} // namespace FieldMeasuring
