/*
 * Builds the dialog's widgets by hand, preselects the radio button for the element passed in, and
 * turns the user's choice back into an index. The five radio buttons share the group box as
 * parent, so Qt keeps them exclusive, and the number field is meant for the two step choices.
 * Numbers are shown and typed from one but handed out from zero: setIndex adds the one and
 * selectedIndex takes it off. The OK handler validates the input before it accepts, so
 * selectedIndex is meant to be read after that; it gives the number alone, and the kind has to be
 * read from the radio buttons.
 */
#include "modes/stairs/StairsIdentifyDlg.h"

#include "modes/stairs/StairsModel.h"

#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace FieldModes {

namespace {
// These labels are looked up under a context of their own, while the tr() calls in the OK handler
// use the class's context, so a translation needs entries in both.
QString formText(const char* text)
{
    return QCoreApplication::translate("StairsIdentifyDlgClass", text);
}
} // namespace

StairsIdentifyDlg::StairsIdentifyDlg(int32_t kind, int64_t index, QWidget* parent)
    : Kit::Dialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("StairsIdentifyDlgClass"));
    resize(268, 351);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* column = new QVBoxLayout(groupBox);
    auto radio = [&](const char* name) {
        auto* r = new QRadioButton(groupBox);
        r->setObjectName(QLatin1String(name));
        r->setMinimumHeight(36);
        column->addWidget(r);
        return r;
    };
    sideARadio = radio("sideARadio");
    sideBRadio = radio("sideBRadio");
    walklineRadio = radio("walklineRadio");
    frontOfStepRadio = radio("frontOfStepRadio");
    topOfStepRadio = radio("topOfStepRadio");
    auto* indexRow = new QHBoxLayout();
    indexRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label = new QLabel(groupBox);
    label->setObjectName(QStringLiteral("label"));
    indexRow->addWidget(label);
    indexEdit = new Kit::LineEdit(groupBox);
    indexEdit->setObjectName(QStringLiteral("indexEdit"));
    indexEdit->setFixedWidth(80);
    indexEdit->m_inputKind = 1;
    indexEdit->setEnabled(false);
    indexRow->addWidget(indexEdit);
    column->addLayout(indexRow);
    column->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* buttons = new QHBoxLayout();
    okButton = new QPushButton(groupBox);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(groupBox);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* b : { okButton, cancelButton }) {
        b->setMinimumSize(120, 48);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    // Comes after the last widget is created, because it sets texts on them without checking the
    // pointers.
    retranslateUi();

    // A floor, riser, tread or unknown kind leaves the radio buttons unchecked, and OK then asks
    // for a choice.
    switch (kind) {
    case static_cast<int32_t>(StairsLayerKind::Side):
        if (index == kSideA)
            sideARadio->setChecked(true);
        else if (index == kSideB)
            sideBRadio->setChecked(true);
        else if (index == kWalkline)
            walklineRadio->setChecked(true);
        break;
    case static_cast<int32_t>(StairsLayerKind::StepFront):
        frontOfStepRadio->setChecked(true);
        setIndex(index);
        break;
    case static_cast<int32_t>(StairsLayerKind::StepTop):
        topOfStepRadio->setChecked(true);
        setIndex(index);
        break;
    default:
        break;
    }

    // Qt emits clicked for the user's clicks and not for setChecked, so the preselection above
    // does not run these slots; that is why setIndex enables the field itself.
    for (QRadioButton* side : { sideARadio, sideBRadio, walklineRadio })
        connect(side, &QRadioButton::clicked, this, &StairsIdentifyDlg::disableIndex);
    for (QRadioButton* step : { frontOfStepRadio, topOfStepRadio })
        connect(step, &QRadioButton::clicked, this, &StairsIdentifyDlg::enableIndex);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connects okButton to on_okButton_clicked through the object name set above, so the name and
    // the slot must be changed together. Cancel has no such slot and is connected by hand.
    QMetaObject::connectSlotsByName(this);
}

StairsIdentifyDlg::~StairsIdentifyDlg() = default;

void StairsIdentifyDlg::retranslateUi()
{
    groupBox->setTitle(formText("Identify stairs element"));
    sideARadio->setText(formText("Side A"));
    sideBRadio->setText(formText("Side B"));
    walklineRadio->setText(formText("Fitting line"));
    frontOfStepRadio->setText(formText("Front of step"));
    topOfStepRadio->setText(formText("Top of step"));
    label->setText(formText("Index:"));
    okButton->setText(formText("OK"));
    cancelButton->setText(formText("Cancel"));
}

void StairsIdentifyDlg::setIndex(int64_t index)
{
    indexEdit->setEnabled(true);
    // -1 stands for an unknown number: the field is enabled but left blank for the user to fill
    // in. Index 2 is shown as 3.
    if (index != -1)
        indexEdit->setText(QString::number(index + 1));
}

void StairsIdentifyDlg::enableIndex()
{
    indexEdit->setEnabled(true);
}

void StairsIdentifyDlg::disableIndex()
{
    // The text stays in the field, so going back to a step choice shows the number typed before.
    indexEdit->setEnabled(false);
}

int64_t StairsIdentifyDlg::selectedIndex() const
{
    if (sideBRadio->isChecked())
        return kSideB;
    if (walklineRadio->isChecked())
        return kWalkline;
    bool ok = false;
    const qlonglong number = indexEdit->text().trimmed().toLongLong(&ok);
    // A typed 3 gives 2, and unreadable text gives 0 - 1 = -1. Side A also ends up here and gets
    // whatever the text says, so the caller must look at sideARadio first.
    return (ok ? number : 0) - 1;
}

void StairsIdentifyDlg::on_okButton_clicked()
{
    const QString title = tr("Invalid input");
    const bool stepChosen = frontOfStepRadio->isChecked() || topOfStepRadio->isChecked();
    if (!stepChosen && !sideARadio->isChecked() && !sideBRadio->isChecked() && !walklineRadio->isChecked()) {
        Kit::MsgBox::customButtons(this, title, tr("Please select a type of element."), {}, {}, {}, 0);
        return;
    }
    // The number matters for steps alone; a side or the fitting line is accepted whatever the
    // field holds.
    if (stepChosen) {
        bool ok = false;
        const qlonglong number = indexEdit->text().trimmed().toLongLong(&ok);
        // Blank text, letters and numbers too large for 64 bits all fail the conversion.
        if (!ok) {
            Kit::MsgBox::customButtons(this, title, tr("Please enter an index."), {}, {}, {}, 0);
            return;
        }
        // A typed 0 would become index -1, the value that stands for no number.
        if (number <= 0) {
            Kit::MsgBox::customButtons(this, title, tr("Index must be > 0."), {}, {}, {}, 0);
            return;
        }
    }
    accept();
}

} // namespace FieldModes
