/*
 * Builds and styles widgets for the measuring dialogs; each is created under a Qt parent that
 * deletes it, so callers keep plain pointers.
 */
#include "measuring/DialogParts.h"

#include "kit/Dialog.h"

#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace FieldMeasuring {

// Call it once, on a dialog that has no layout yet, as Qt refuses a second one. The group box
// comes back untitled for the caller to name.
QBoxLayout* framedDialog(Kit::Dialog& dialog, const char* name, int width, int height, QGroupBox*& groupBox)
{
    dialog.setObjectName(QLatin1String(name));
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog.resize(width, height);
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(2, 2, 2, 2);
    groupBox = new QGroupBox(&dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* column = new QVBoxLayout(groupBox);
    column->setSpacing(12);
    return column;
}

QLabel* warningSign(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("iconLabel"));
    label->setPixmap(QPixmap(QStringLiteral(":/images/Warning.png")));
    return label;
}

void setTextColours(QWidget* widget, const QColor& text, const QColor& disabled)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    // Inactive matches Active, so the text keeps its colour when the window loses focus.
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    widget->setPalette(palette);
}

QLabel* noteLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    // Works on a copy of the font; nothing changes until setFont.
    QFont italic = label->font();
    italic.setItalic(true);
    label->setFont(italic);
    setTextColours(label, QColor(128, 128, 128), QColor(120, 120, 120));
    return label;
}

QPushButton* rowButton(const QString& name, const QString& text, QWidget* parent, const QSize& minimum)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumSize(minimum);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one.
    button->setAutoDefault(false);
    return button;
}

} // namespace FieldMeasuring
