#include "drawing/ApplyToSketchDialog.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace FieldDrawing {

namespace {
namespace apply_to_sketch_dialog {

QString tr(const char* text)
{
    return QCoreApplication::translate("ApplyToSketchDialogClass", text);
}

QPushButton* touchButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(120, 48);
    b->setMaximumHeight(48);
    return b;
}

} // namespace apply_to_sketch_dialog
} // namespace

ApplyToSketchDialog::ApplyToSketchDialog(QWidget* parent, int choice)
    : Kit::Dialog(parent)
{
    namespace d = apply_to_sketch_dialog;
    setObjectName(QStringLiteral("ApplyToSketchDialogClass"));
    resize(364, 199);
    auto* outer = new QVBoxLayout(this);
    groupBox = new QGroupBox(d::tr("Apply to..."), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* inner = new QVBoxLayout(groupBox);
    currentRadioButton = new QRadioButton(d::tr("Apply to current sketch."), groupBox);
    currentRadioButton->setObjectName(QStringLiteral("currentRadioButton"));
    allRadioButton = new QRadioButton(d::tr("Apply to all sketches."), groupBox);
    allRadioButton->setObjectName(QStringLiteral("allRadioButton"));
    inner->addWidget(currentRadioButton);
    inner->addWidget(allRadioButton);
    inner->addStretch();
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    okButton = d::touchButton(d::tr("OK"), "okButton", groupBox);
    cancelButton = d::touchButton(d::tr("Cancel"), "cancelButton", groupBox);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    inner->addLayout(buttons);

    currentRadioButton->setChecked(choice == kCurrentSketch);
    allRadioButton->setChecked(choice == kAllSketches);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

ApplyToSketchDialog::~ApplyToSketchDialog() = default;

bool ApplyToSketchDialog::applyToAll() const
{
    return allRadioButton->isChecked() && !currentRadioButton->isChecked();
}

} // namespace FieldDrawing
