/*
 * A framed bar with an icon, a title and a help link in one row, a message below, and optionally
 * an input widget at the bottom. The constructor builds the fixed parts with placeholder texts,
 * and showInstruction fills them for each instruction. setInputWidget swaps the input
 * independently of the texts. Both end in adjustSize, so the bar follows its content.
 */
#include "workshop/draw/panels/InstructionBarWidget.h"

#include <QtCore/QFileInfo>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include "workshop/draw/panels/DrawIcons.h"

namespace DrawingModule {

namespace {

// Any kind other than Warning and Error gets the arrow.
QPixmap kindPixmap(int kind)
{
    switch (kind) {
    case InstructionBarWidget::Warning:
        return drawPixmap(QStringLiteral("warning.png"), 24);
    case InstructionBarWidget::Error:
        return drawPixmap(QStringLiteral("error.png"), 24);
    default:
        return drawPixmap(QStringLiteral("arrow_right.png"), 24);
    }
}

QString helpLink(const QString& path)
{
    return QStringLiteral("<a href=\"") + path + QStringLiteral("\">?</a>");
}

} // namespace

InstructionBarWidget::InstructionBarWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("InstructionBarWidget"));
    resize(349, 54);
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // setSizePolicy replaces the whole policy, so the height-for-width flag is carried over from
    // the current one.
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);

    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setContentsMargins(6, 6, 6, 6);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    // Must stay the first item of m_layout: showInstruction reaches this row by index 0.
    m_layout->addLayout(row);

    QFont bold = font();
    bold.setPointSize(10);
    bold.setBold(true);
    QFont plain = font();
    plain.setPointSize(10);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("iconLabel"));
    m_icon->setMaximumSize(24, 24);
    m_icon->setScaledContents(true);
    m_icon->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    row->addWidget(m_icon);

    m_title = new QLabel(QStringLiteral("Title"), this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setFont(bold);
    m_title->setMaximumWidth(kMaxTextWidth);
    m_title->setWordWrap(true);
    m_title->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    row->addWidget(m_title, 1);

    m_help = new QLabel(helpLink(QStringLiteral("?")), this);
    m_help->setObjectName(QStringLiteral("helpLabel"));
    m_help->setFont(bold);
    m_help->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    m_help->setToolTip(tr("Help"));
    row->addWidget(m_help);

    m_message = new QLabel(QStringLiteral("Instruction"), this);
    m_message->setObjectName(QStringLiteral("messageLabel"));
    m_message->setFont(plain);
    m_message->setMaximumWidth(kMaxTextWidth);
    m_message->setWordWrap(true);
    m_message->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_layout->addWidget(m_message);

    // QLabel emits linkActivated because opening external links is left off, its default.
    connect(m_help, &QLabel::linkActivated, this, &InstructionBarWidget::showHelp);
}

InstructionBarWidget::~InstructionBarWidget() = default;

// Takes ownership of the widget and deletes the previous input; null just removes the input.
void InstructionBarWidget::setInputWidget(std::unique_ptr<QWidget> widget)
{
    // The bar already owns this widget, so the pointer lets go of it; otherwise it would be
    // deleted on return while still in the layout.
    if (widget.get() == m_input && widget) {
        (void)widget.release();
        return;
    }
    delete m_input;
    m_input = nullptr;
    if (widget) {
        m_input = widget.release();
        m_input->setParent(this);
        m_layout->addWidget(m_input);
        // setParent hides a widget, so it has to be shown again.
        m_input->show();
    }
    adjustSize();
}

// Sets the text and pins the label's minimum size to the space the wrapped text takes, at most
// kMaxTextWidth wide unless a single word is wider. Each call measures anew, so a shorter text
// lets the label shrink again.
void InstructionBarWidget::setWrappedText(QLabel* label, const QString& text)
{
    label->setText(text);
    // Polishing applies the style's font to the label, which must happen before the font is
    // measured.
    label->ensurePolished();
    const QFontMetrics metrics(label->font());
    // The height is left practically unbounded, so only the width forces line breaks.
    const QRect bounds
        = metrics.boundingRect(QRect(0, 0, kMaxTextWidth, QWIDGETSIZE_MAX), Qt::TextWordWrap | Qt::AlignLeft, text);
    label->setMinimumSize(bounds.size());
}

void InstructionBarWidget::showInstruction(
    int kind, const QString& title, const QString& helpPath, const QString& message)
{
    show();
    m_icon->setPixmap(kindPixmap(kind));
    m_help->setText(helpLink(helpPath));
    // The link appears only when the path names an existing file; an empty path hides it.
    m_help->setVisible(!helpPath.isEmpty() && QFileInfo(helpPath).isFile());
    setWrappedText(m_title, title);
    setWrappedText(m_message, message);
    // Both layouts cache their size hints. Dropping those of the outer layout and of the icon row
    // makes adjustSize work with the new label sizes.
    m_layout->invalidate();
    if (QLayout* row = m_layout->itemAt(0)->layout())
        row->invalidate();
    adjustSize();
}

} // namespace DrawingModule
