/*
 * Shows an icon and a spin box for a rotation angle, in degrees on screen and in radians for the
 * code around it. Edits in the box go out through rotationChanged, while setValue changes the box
 * silently.
 */
#include "workshop/draw/tools/PatternInputWidget.h"

#include "workshop/draw/panels/DrawIcons.h"

#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <numbers>

namespace DrawingModule {

namespace {

constexpr int kRotateIconSize = 24;

} // namespace

PatternInputWidget::PatternInputWidget(QWidget* parent)
    : QWidget(parent)
    , m_spinBox(new QDoubleSpinBox(this))
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("PatternInputWidget"));
    m_spinBox->setObjectName(QStringLiteral("rotationSpinBox"));
    m_spinBox->setMinimumSize(60, 0);
    // Stepping up past 180 continues from -180.
    m_spinBox->setWrapping(true);
    m_spinBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_spinBox->setRange(-180.0, 180.0);
    m_spinBox->setDecimals(2);
    connect(m_spinBox, &QDoubleSpinBox::valueChanged, this, &PatternInputWidget::on_rotationSpinBox_valueChanged);

    m_label->setObjectName(QStringLiteral("rotateIconLabel"));
    m_label->setPixmap(drawPixmap(QStringLiteral("rotate.png"), kRotateIconSize));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_spinBox);
    layout->addStretch();
}

// Signals are blocked so that a value set by code does not come back as a rotationChanged; the
// former blocking state is then restored. The box clamps to its range and rounds to two decimals,
// so pass -pi to pi: pi / 2 shows 90.00.
void PatternInputWidget::setValue(double radians)
{
    const bool wasBlocked = m_spinBox->blockSignals(true);
    m_spinBox->setValue(radians / std::numbers::pi * 180.0);
    m_spinBox->blockSignals(wasBlocked);
}

void PatternInputWidget::on_rotationSpinBox_valueChanged(double degrees)
{
    emit rotationChanged(degrees / 180.0 * std::numbers::pi);
}

} // namespace DrawingModule
