/*
 * Builds the two-way choice in its constructor from the caller's last choice, lets OK and Cancel
 * end the dialog, and answers from the live state of the radio buttons.
 */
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
    // The context is a fixed string, so translations are looked up under it and not under the C++
    // class name.
    return QCoreApplication::translate("ApplyToSketchDialogClass", text);
}

QPushButton* touchButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Minimum and maximum height together fix it at 48, while a longer translated text can still
    // widen the button beyond 120.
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
    m_groupBox = new QGroupBox(d::tr("Apply to..."), this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(m_groupBox);
    auto* inner = new QVBoxLayout(m_groupBox);
    // Both radio buttons share the group box as parent, which makes Qt treat them as mutually
    // exclusive.
    m_currentRadioButton = new QRadioButton(d::tr("Apply to current sketch."), m_groupBox);
    m_currentRadioButton->setObjectName(QStringLiteral("currentRadioButton"));
    m_allRadioButton = new QRadioButton(d::tr("Apply to all sketches."), m_groupBox);
    m_allRadioButton->setObjectName(QStringLiteral("allRadioButton"));
    inner->addWidget(m_currentRadioButton);
    inner->addWidget(m_allRadioButton);
    inner->addStretch();
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_okButton = d::touchButton(d::tr("OK"), "okButton", m_groupBox);
    m_cancelButton = d::touchButton(d::tr("Cancel"), "cancelButton", m_groupBox);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    inner->addLayout(buttons);

    // Choice 1 gives false here and true on the next line, so only the second button ends up
    // checked.
    m_currentRadioButton->setChecked(choice == kCurrentSketch);
    m_allRadioButton->setChecked(choice == kAllSketches);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

ApplyToSketchDialog::~ApplyToSketchDialog() = default;

bool ApplyToSketchDialog::applyToAll() const
{
    // Rejecting does not reset the buttons, so the answer counts only after an accepted run.
    return m_allRadioButton->isChecked() && !m_currentRadioButton->isChecked();
}

} // namespace FieldDrawing
