/*
 * Builds a small popup with two icon buttons side by side, one for text and one for an
 * abbreviation. The constructor creates everything, and the owner reaches the buttons through
 * form() to connect them, since no click is handled here.
 */
#include "drawing/TextPopupMenu.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>

#include "drawing/DimPopupMenu.h"

namespace FieldDrawing {

TextPopupMenu::TextPopupMenu(QWidget* parent)
    : Kit::PopupMenu(parent)
    , m_form(std::make_unique<TextPopupMenuForm>())
{
    // Needs m_form, which the initializer list has already allocated.
    setupUi();
}

// Frees only the struct of pointers; the layout belongs to the menu as its Qt parent.
TextPopupMenu::~TextPopupMenu() = default;

void TextPopupMenu::setupUi()
{
    TextPopupMenuForm& f = *m_form;
    // Keeps a name that is already set.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TextPopupMenu"));
    resize(98, 48);
    f.gridLayout = new QGridLayout(this);
    f.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    f.gridLayout->setSpacing(2);
    f.gridLayout->setContentsMargins(0, 0, 0, 0);
    f.textButton = makePopupIconButton(this, "textButton", QStringLiteral(":/images/Text.png"));
    f.abbreviationButton
        = makePopupIconButton(this, "abbreviationButton", QStringLiteral(":/images/TextAbbreviation.png"));
    // Only the minimum is the form's: the entries may grow with the grid.
    f.textButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    f.abbreviationButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    f.gridLayout->addWidget(f.textButton, 0, 0);
    f.gridLayout->addWidget(f.abbreviationButton, 0, 1);
}

} // namespace FieldDrawing
