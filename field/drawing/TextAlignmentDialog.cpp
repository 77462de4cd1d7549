/*
 * Lets the user pick one of nine text positions from a 3 x 3 grid of icon buttons. One table gives
 * each button its name, icon and Qt alignment flags, and the position in that table is also the
 * position in the grid. A signal mapper turns a click into the alignment value, which is stored in
 * the public member before the dialog closes. A caller reads that member after exec() returns; if
 * the dialog is dismissed without a click, it still holds the initial value.
 */
#include "drawing/TextAlignmentDialog.h"

#include <QtCore/QSignalMapper>
#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

namespace FieldDrawing {

// The order matters: the constructor places entry i at row i / 3, column i % 3, and
// markCurrentAlignment() computes the same index back from the flags. Moving an entry without the
// other code would mark the wrong button.
const std::array<TextAlignmentDialog::Cell, 9> TextAlignmentDialog::kCells { {
    { "topLeftButton", ":/images/TextAlignTopLeft.png", Qt::AlignLeft | Qt::AlignTop },
    { "topCenterButton", ":/images/TextAlignTopCenter.png", Qt::AlignHCenter | Qt::AlignTop },
    { "topRightButton", ":/images/TextAlignTopRight.png", Qt::AlignRight | Qt::AlignTop },
    { "middleLeftButton", ":/images/TextAlignMiddleLeft.png", Qt::AlignLeft | Qt::AlignVCenter },
    { "middleCenterButton", ":/images/TextAlignMiddleCenter.png", Qt::AlignCenter },
    { "middleRightButton", ":/images/TextAlignMiddleRight.png", Qt::AlignRight | Qt::AlignVCenter },
    { "bottomLeftButton", ":/images/TextAlignBottomLeft.png", Qt::AlignLeft | Qt::AlignBottom },
    { "bottomCenterButton", ":/images/TextAlignBottomCenter.png", Qt::AlignHCenter | Qt::AlignBottom },
    { "bottomRightButton", ":/images/TextAlignBottomRight.png", Qt::AlignRight | Qt::AlignBottom },
} };

TextAlignmentDialog::TextAlignmentDialog(QWidget* parent, int initialAlignment)
    : Kit::Dialog(parent)
    , m_alignment(initialAlignment)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("TextAlignmentDialogClass"));
    resize(164, 164);
    m_form.verticalLayout = new QVBoxLayout(this);
    m_form.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_form.verticalLayout->setContentsMargins(1, 1, 1, 1);
    m_form.groupBox = new QGroupBox(this);
    m_form.groupBox->setObjectName(QStringLiteral("groupBox"));
    m_form.verticalLayout->addWidget(m_form.groupBox);
    m_form.gridLayout = new QGridLayout(m_form.groupBox);
    m_form.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_form.gridLayout->setContentsMargins(2, 2, 2, 2);

    // Parented to the dialog, as the widgets are, so Qt deletes it and the destructor has nothing
    // to free.
    m_mapper = new QSignalMapper(this);
    for (size_t i = 0; i < kCells.size(); ++i) {
        auto* b = new QPushButton(m_form.groupBox);
        b->setObjectName(QLatin1String(kCells[i].name));
        b->setFixedSize(48, 48);
        b->setIcon(QIcon(QLatin1String(kCells[i].icon)));
        b->setIconSize(QSize(32, 32));
        b->setCheckable(true);
        // The buttons share the group box as parent, so checking one unchecks the others.
        b->setAutoExclusive(true);
        // Push buttons in a dialog are auto-default otherwise, and Enter could then choose an
        // alignment by accident.
        b->setAutoDefault(false);
        // For example i = 5 gives row 1, column 2, the middle right cell.
        m_form.gridLayout->addWidget(b, static_cast<int>(i / 3), static_cast<int>(i % 3));
        m_form.buttons[i] = b;
        connect(b, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(b, kCells[i].alignment);
    }
    connect(m_mapper, &QSignalMapper::mappedInt, this, &TextAlignmentDialog::buttonClicked);
}

TextAlignmentDialog::~TextAlignmentDialog() = default;

QPushButton* TextAlignmentDialog::markCurrentAlignment()
{
    int row = -1;
    if (m_alignment & Qt::AlignTop)
        row = 0;
    else if (m_alignment & Qt::AlignVCenter)
        row = 1;
    else if (m_alignment & Qt::AlignBottom)
        row = 2;
    int column = -1;
    if (m_alignment & Qt::AlignLeft)
        column = 0;
    else if (m_alignment & Qt::AlignHCenter)
        column = 1;
    else if (m_alignment & Qt::AlignRight)
        column = 2;
    // Happens when a direction has no known flag, such as Qt::AlignLeft alone; no button is marked
    // then.
    if (row < 0 || column < 0)
        return nullptr;
    // Qt::AlignCenter holds both centre flags, so it gives row 1, column 1 and index 4.
    QPushButton* b = m_form.buttons[static_cast<size_t>(row * 3 + column)];
    b->setChecked(true);
    QPalette palette = b->palette();
    palette.setColor(QPalette::Button, kMarkColour);
    b->setPalette(palette);
    return b;
}

int TextAlignmentDialog::exec()
{
    markCurrentAlignment();
    return Kit::Dialog::exec();
}

void TextAlignmentDialog::buttonClicked(int value)
{
    // Stored first, because accept() ends the modal loop and the caller may read the value
    // straight after.
    m_alignment = value;
    accept();
}

} // namespace FieldDrawing
