/*
 * Edits a copy of a profile style and previews it as a line that is redrawn after a change. The
 * constructor builds the widgets, connects the slots by object name and then fills the fields from
 * the copy. The width enters the copy as soon as the spin box changes, the dash pattern when its
 * editing is finished, and OK parses the pattern once more before it accepts. Changes stay in the
 * copy after a cancel too, so a caller has to look at the dialog's result before using style().
 */
#include "workshop/library/EditProfileStyleDialog.h"

#include "workshop/library/DashPattern.h"
#include "workshop/library/EditorForms.h"
#include "workshop/library/ProfileStyleComboBox.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace LibraryModule {

using forms::named;

namespace {

constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 9;
constexpr int kSpinBoxWidth = 60;

// Looks the text up under the plain class name, whereas tr() uses the context with the namespace,
// LibraryModule::EditProfileStyleDialog.
QString trStyleForm(const char* text)
{
    return QCoreApplication::translate("EditProfileStyleDialog", text);
}

} // namespace

// The widgets belong to their Qt parents; these pointers do not own them.
struct EditProfileStyleDialog::Data {
    Tqn::ProfileStyle style;
    QSpinBox* lineWidthSpinBox = nullptr;
    QLineEdit* dashPatternEdit = nullptr;
    QLabel* dashPatternFormatLabel = nullptr;
    QGroupBox* previewGroupBox = nullptr;
    QWidget* previewWidget = nullptr;
};

EditProfileStyleDialog::EditProfileStyleDialog(const Tqn::ProfileStyle& style, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , d(std::make_unique<Data>())
{
    d->style = style;
    setObjectName(QStringLiteral("EditProfileStyleDialog"));
    resize(294, 183);
    setWindowTitle(trStyleForm(QT_TRANSLATE_NOOP("EditProfileStyleDialog", "Custom Profile Style")));

    auto* top = named(new QVBoxLayout(this), "verticalLayout");
    auto* grid = named(new QGridLayout, "gridLayout");
    grid->addWidget(
        named(new QLabel(trStyleForm(QT_TRANSLATE_NOOP("EditProfileStyleDialog", "Thickness:")), this), "label"), 0, 0);
    d->lineWidthSpinBox = named(new QSpinBox(this), "lineWidthSpinBox");
    d->lineWidthSpinBox->setRange(kMinWidth, kMaxWidth);
    d->lineWidthSpinBox->setMaximumWidth(kSpinBoxWidth);
    d->lineWidthSpinBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(d->lineWidthSpinBox, 0, 1);
    grid->addWidget(
        named(new QLabel(trStyleForm(QT_TRANSLATE_NOOP("EditProfileStyleDialog", "Dashing:")), this), "label_2"), 1, 0);
    d->dashPatternEdit = named(new QLineEdit(this), "dashPatternEdit");
    grid->addWidget(d->dashPatternEdit, 1, 1);
    d->dashPatternFormatLabel = named(new QLabel(trStyleForm(QT_TRANSLATE_NOOP("EditProfileStyleDialog",
                                                     "Enter a series of \"<line length>, <spacing>\".\n"
                                                     "For example: 2, 3, 0.5, 1.5")),
                                          this),
        "dashPatternFormatLabel");
    QFont italic = d->dashPatternFormatLabel->font();
    italic.setItalic(true);
    d->dashPatternFormatLabel->setFont(italic);
    grid->addWidget(d->dashPatternFormatLabel, 2, 1);
    top->addLayout(grid);

    d->previewGroupBox = named(
        new QGroupBox(trStyleForm(QT_TRANSLATE_NOOP("EditProfileStyleDialog", "Preview")), this), "previewGroupBox");
    auto* previewLayout = named(new QVBoxLayout(d->previewGroupBox), "verticalLayout_2");
    d->previewWidget = named(new QWidget(d->previewGroupBox), "previewWidget");
    d->previewWidget->setMinimumHeight(5);
    previewLayout->addWidget(d->previewWidget);
    top->addWidget(d->previewGroupBox);

    auto* buttons = named(new QHBoxLayout, "horizontalLayout");
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = named(new QPushButton(trStyleForm(QT_TRANSLATE_NOOP("EditProfileStyleDialog", "OK")), this), "okButton");
    auto* cancel = named(
        new QPushButton(trStyleForm(QT_TRANSLATE_NOOP("EditProfileStyleDialog", "Cancel")), this), "cancelButton");
    // With no default button, Enter in the pattern edit ends the editing without pressing OK.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Finds the senders of the on_ slots by object name, so the names must be set before this call
    // and match the slots. It also has to follow setRange, which moves the spin box from 0 to 1:
    // connected earlier, that change would overwrite the width in the copy.
    QMetaObject::connectSlotsByName(this);
    setFixedSize(size());
    d->lineWidthSpinBox->setValue(std::clamp(d->style.lineWidth, kMinWidth, kMaxWidth));
    // setValue emits nothing when the value stays the same: a width of 0 is clamped to 1, which
    // the box already holds, so the slot does not run and the copy is brought into range here.
    d->style.lineWidth = d->lineWidthSpinBox->value();
    // setText does not emit editingFinished, so the copy keeps its exact pattern until the text is
    // parsed. From then on it has six digits: 1.2345678 becomes 1.23457.
    d->dashPatternEdit->setText(dashPatternText(d->style.dashPattern));
}

EditProfileStyleDialog::~EditProfileStyleDialog() = default;

const Tqn::ProfileStyle& EditProfileStyleDialog::style() const
{
    return d->style;
}

void EditProfileStyleDialog::on_lineWidthSpinBox_valueChanged(int value)
{
    d->style.lineWidth = value;
    update();
}

bool EditProfileStyleDialog::on_dashPatternEdit_editingFinished()
{
    const std::optional<std::vector<double>> pattern = parseDashPattern(d->dashPatternEdit->text());
    // A text such as "2, 3, 1" has an odd count and gives no value, so the preview turns solid
    // while the red border shows.
    d->style.dashPattern = pattern.value_or(std::vector<double>());
    if (pattern) {
        d->dashPatternEdit->setStyleSheet(QString());
        d->dashPatternFormatLabel->setStyleSheet(QString());
    }
    else {
        d->dashPatternEdit->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid red; }"));
        d->dashPatternFormatLabel->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    }
    update();
    return pattern.has_value();
}

void EditProfileStyleDialog::on_okButton_clicked()
{
    if (on_dashPatternEdit_editingFinished()) {
        accept();
        return;
    }
    d->dashPatternEdit->selectAll();
    d->dashPatternEdit->setFocus();
    QMessageBox::critical(this, windowTitle(), tr("Invalid dash pattern format."), QMessageBox::Ok);
}

void EditProfileStyleDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The preview widget's geometry is relative to the group box, so the box's position is added
    // to get dialog coordinates: (9, 30) inside a box at (9, 90) is drawn at (18, 120).
    QPainter painter(this);
    // The preview widget lies in the group box; the line is drawn on the dialog over it.
    drawProfileStyleLine(painter, d->previewWidget->geometry().translated(d->previewGroupBox->pos()), d->style);
}

} // namespace LibraryModule
