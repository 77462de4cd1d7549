/*
 * Builds the strip in code as two rows inside a group box: prompt and buttons above, the measure
 * method below. The clicks and the combo box's index changes are passed on as the panel's own
 * signals, so its user need not connect to the children. Fixed texts are set in retranslateUi,
 * which the constructor calls last, once the children exist, and changeEvent calls again when the
 * language changes.
 */
#include "modes/survey/SurveyPromptPanel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace FieldModes {

namespace {

// Leaves the button without a text; retranslateUi sets it. Auto-default is switched off because a
// push button inside a dialog has it on, and Enter could then press it.
QPushButton* touchButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(100);
    b->setFixedHeight(48);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

SurveyPromptPanel::SurveyPromptPanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("SurveyPromptPanelClass"));
    resize(600, 114);
    // Without this the panel would not paint the Window colour that setVisible puts into its
    // palette.
    setAutoFillBackground(true);
    setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(0, 0, 0, 0);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* inner = new QVBoxLayout(groupBox);
    inner->setContentsMargins(6, 6, 6, 6);

    auto* first = new QHBoxLayout();
    promptLabel = new QLabel(groupBox);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    // A copy of the label's own font is changed and set back, so family and size stay as they
    // were.
    QFont bold = promptLabel->font();
    bold.setBold(true);
    promptLabel->setFont(bold);
    promptLabel->setWordWrap(true);
    first->addWidget(promptLabel);
    detailsWidget = new QWidget(groupBox);
    detailsWidget->setObjectName(QStringLiteral("detailsWidget"));
    auto* details = new QHBoxLayout(detailsWidget);
    details->setContentsMargins(6, 0, 0, 0);
    detailsButton = touchButton(detailsWidget, "detailsButton");
    details->addWidget(detailsButton);
    details->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The row's only stretch factor: this widget takes the spare width, and the spacer inside it
    // keeps the details button at its left.
    first->addWidget(detailsWidget, 1);
    promptButton = touchButton(groupBox, "promptButton");
    redoButton = touchButton(groupBox, "redoButton");
    first->addWidget(promptButton);
    first->addWidget(redoButton);
    inner->addLayout(first);

    auto* second = new QHBoxLayout();
    measureMethodLabel = new QLabel(groupBox);
    measureMethodLabel->setObjectName(QStringLiteral("measureMethodLabel"));
    measureMethodComboBox = new QComboBox(groupBox);
    measureMethodComboBox->setObjectName(QStringLiteral("measureMethodComboBox"));
    measureMethodComboBox->setFixedHeight(36);
    second->addWidget(measureMethodLabel);
    second->addWidget(measureMethodComboBox);
    second->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addLayout(second);

    // Each call places the second widget right after the first, so the pairs have to be chained in
    // this order.
    setTabOrder(detailsButton, promptButton);
    setTabOrder(promptButton, redoButton);
    setTabOrder(redoButton, measureMethodComboBox);

    connect(promptButton, &QPushButton::clicked, this, &SurveyPromptPanel::promptButtonClicked);
    connect(redoButton, &QPushButton::clicked, this, &SurveyPromptPanel::redoButtonClicked);
    connect(detailsButton, &QPushButton::clicked, this, &SurveyPromptPanel::detailsButtonClicked);
    // Connected while the combo box is still empty. The first item added moves the index from -1
    // to 0 and so already emits measureMethodChanged; block the box's signals while filling it if
    // that is unwanted.
    connect(measureMethodComboBox, &QComboBox::currentIndexChanged, this, &SurveyPromptPanel::measureMethodChanged);
    retranslateUi();
}

void SurveyPromptPanel::retranslateUi()
{
    // QT_TRANSLATE_NOOP only marks a literal for the translation tools and returns it unchanged.
    // The lookup happens here at run time, so both have to name the same context.
    const auto text = [](const char* s) { return QCoreApplication::translate("SurveyPromptPanelClass", s); };
    detailsButton->setText(text(QT_TRANSLATE_NOOP("SurveyPromptPanelClass", "Details")));
    promptButton->setText(text(QT_TRANSLATE_NOOP("SurveyPromptPanelClass", "Done")));
    redoButton->setText(text(QT_TRANSLATE_NOOP("SurveyPromptPanelClass", "Redo")));
    measureMethodLabel->setText(text(QT_TRANSLATE_NOOP("SurveyPromptPanelClass", "Measure method:")));
}

void SurveyPromptPanel::setPromptButtonText(const QString& text)
{
    promptButton->setText(text);
    promptButton->setVisible(!text.isEmpty());
}

void SurveyPromptPanel::showMeasureMethod(bool show)
{
    measureMethodLabel->setVisible(show);
    measureMethodComboBox->setVisible(show);
}

void SurveyPromptPanel::setVisible(bool visible)
{
    if (visible) {
        QPalette p = palette();
        // QPalette::All covers the active, inactive and disabled groups, so the strip keeps its
        // grey when the window loses the focus.
        p.setColor(QPalette::All, QPalette::Window, QColor(229, 230, 230));
        setPalette(p);
    }
    QFrame::setVisible(visible);
}

void SurveyPromptPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    // The base class still gets every event, as it handles other changes such as that of the
    // style.
    QFrame::changeEvent(event);
}

} // namespace FieldModes
