/*
 * Builds the seam prompt's two stacked pages in code and turns what the user enters into a
 * direction and a width. The widgets are the only store for both values: the direction is the
 * combo item's data, the width is the edit's text, and the getters read them afresh on each call.
 * The two signals carry no values, so a listener has to call direction() and offset() itself. A
 * language change rewrites the labels and refills the combo while keeping the selection.
 */
#include "drawing/SeamPromptPanel.h"

#include <cmath>

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include "base/text/Units.h"
#include "drawing/SeamCalculator.h"
#include "kit/Dialog.h"
#include "kit/LineEdit.h"

namespace FieldDrawing {

namespace {
namespace seam_prompt_panel {

// The keypad of a decimal number.
constexpr int kDecimalInput = 3;

} // namespace seam_prompt_panel
} // namespace

SeamPromptPanel::SeamPromptPanel(QWidget* parent)
    : QFrame(parent)
    , m_form(std::make_unique<SeamPromptPanelForm>())
{
    // The form holds plain pointers. Each widget gets its owner from a Qt parent, or from the
    // layout or stack it is added to, so the form must not delete them.
    SeamPromptPanelForm& f = *m_form;
    setObjectName(QStringLiteral("SeamPromptPanel"));
    resize(615, 98);
    QFont bold = font();
    bold.setBold(true);
    bold.setWeight(QFont::Bold);
    setFont(bold);

    f.horizontalLayout = new QHBoxLayout(this);
    f.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    f.horizontalLayout->setContentsMargins(0, 0, 0, 0);
    f.groupBox = new QGroupBox(this);
    f.groupBox->setObjectName(QStringLiteral("groupBox"));
    f.horizontalLayout->addWidget(f.groupBox);

    f.horizontalLayout_2 = new QHBoxLayout(f.groupBox);
    f.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    f.horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    f.stackedWidget = new QStackedWidget(f.groupBox);
    f.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    f.horizontalLayout_2->addWidget(f.stackedWidget);

    // Created without a parent; addWidget below hands the page to the stack. The order of the two
    // addWidget calls gives the pages their indexes, so it must agree with kPromptPage (0) and
    // kOffsetPage (1).
    f.promptPage = new QWidget();
    f.promptPage->setObjectName(QStringLiteral("promptPage"));
    f.horizontalLayout_3 = new QHBoxLayout(f.promptPage);
    f.horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    f.horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    f.promptLabel = new QLabel(f.promptPage);
    f.promptLabel->setObjectName(QStringLiteral("promptLabel"));
    f.promptLabel->setWordWrap(true);
    f.horizontalLayout_3->addWidget(f.promptLabel);
    f.stackedWidget->addWidget(f.promptPage);

    f.offsetPage = new QWidget();
    f.offsetPage->setObjectName(QStringLiteral("offsetPage"));
    f.verticalLayout = new QVBoxLayout(f.offsetPage);
    f.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    f.verticalLayout->setContentsMargins(0, 0, 0, 0);

    f.horizontalLayout_4 = new QHBoxLayout();
    f.horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    f.offsetTextLabel = new QLabel(f.offsetPage);
    f.offsetTextLabel->setObjectName(QStringLiteral("offsetTextLabel"));
    f.horizontalLayout_4->addWidget(f.offsetTextLabel);
    f.directionLabel = new QLabel(f.offsetPage);
    f.directionLabel->setObjectName(QStringLiteral("directionLabel"));
    f.horizontalLayout_4->addWidget(f.directionLabel);
    f.offsetDirectionCombo = new QComboBox(f.offsetPage);
    f.offsetDirectionCombo->setObjectName(QStringLiteral("offsetDirectionCombo"));
    f.offsetDirectionCombo->setMinimumSize(120, 36);
    f.offsetDirectionCombo->setMaximumHeight(36);
    f.horizontalLayout_4->addWidget(f.offsetDirectionCombo);
    f.offsetLabel = new QLabel(f.offsetPage);
    f.offsetLabel->setObjectName(QStringLiteral("offsetLabel"));
    f.horizontalLayout_4->addWidget(f.offsetLabel);
    f.offsetEdit = new Kit::LineEdit(f.offsetPage);
    f.offsetEdit->setObjectName(QStringLiteral("offsetEdit"));
    f.offsetEdit->setFixedWidth(100);
    f.offsetEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.horizontalLayout_4->addWidget(f.offsetEdit);
    f.offsetUnitLabel = new QLabel(f.offsetPage);
    f.offsetUnitLabel->setObjectName(QStringLiteral("offsetUnitLabel"));
    f.horizontalLayout_4->addWidget(f.offsetUnitLabel);
    f.verticalLayout->addLayout(f.horizontalLayout_4);

    f.horizontalLayout_5 = new QHBoxLayout();
    f.horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    f.doneButton = new QPushButton(f.offsetPage);
    f.doneButton->setObjectName(QStringLiteral("doneButton"));
    f.doneButton->setMinimumSize(100, 48);
    // Inside a QDialog an auto-default button would be clicked by Enter; without it, Enter in the
    // edit just ends the editing.
    f.doneButton->setAutoDefault(false);
    f.horizontalLayout_5->addWidget(f.doneButton);
    f.horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.verticalLayout->addLayout(f.horizontalLayout_5);
    f.stackedWidget->addWidget(f.offsetPage);

    retranslate();
    f.stackedWidget->setCurrentIndex(kOffsetPage);
    f.offsetEdit->m_inputKind = seam_prompt_panel::kDecimalInput;
    f.offsetUnitLabel->setText(Tqn::currentUnitName());
    fillDirections();

    // Connected last, so that filling the combo and setting the start page above notify nobody.
    connect(f.doneButton, &QPushButton::clicked, this, &SeamPromptPanel::doneClicked);
    // editingFinished comes on Enter or loss of focus, not on each keystroke, and setText does not
    // raise it.
    connect(f.offsetEdit, &QLineEdit::editingFinished, this, &SeamPromptPanel::offsetChanged);
    connect(f.offsetDirectionCombo, &QComboBox::currentIndexChanged, this, &SeamPromptPanel::offsetChanged);
}

SeamPromptPanel::~SeamPromptPanel() = default;

// Leaves out promptLabel and the unit label, whose texts are set elsewhere.
void SeamPromptPanel::retranslate()
{
    m_form->offsetTextLabel->setText(tr("Specify the offset."));
    m_form->directionLabel->setText(tr("Direction:"));
    m_form->offsetLabel->setText(tr("Offset:"));
    m_form->doneButton->setText(tr("Done"));
}

void SeamPromptPanel::fillDirections()
{
    QComboBox* combo = m_form->offsetDirectionCombo;
    // Read before clear(), which drops the selection. On the first call the combo is empty and
    // this is -1, which ends as index 0.
    const int current = combo->currentIndex();
    // clear() and the first addItem both move the current index; unblocked, a language change
    // would raise offsetChanged although the user chose nothing.
    const QSignalBlocker blocker(combo);
    combo->clear();
    // The selection is restored by position, so the items need the same order on every fill: with
    // Right chosen, index 2 is Right again afterwards. None has to stay first because setOffset
    // selects it as index 0.
    combo->addItem(tr("None"), FieldDrawing::SeamDirectionNone);
    combo->addItem(tr("Left"), FieldDrawing::SeamDirectionLeft);
    combo->addItem(tr("Right"), FieldDrawing::SeamDirectionRight);
    combo->addItem(tr("Middle"), FieldDrawing::SeamDirectionMiddle);
    Kit::setComboItemHeight(combo);
    combo->setCurrentIndex(current > 0 ? current : 0);
}

void SeamPromptPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        fillDirections();
    }
    QFrame::changeEvent(event);
}

void SeamPromptPanel::setOffset(double mm)
{
    m_form->stackedWidget->setCurrentIndex(kOffsetPage);
    // Raises offsetChanged if another direction was selected, and does so before the new width is
    // in the edit; a listener reading offset() at that moment still gets the previous text.
    m_form->offsetDirectionCombo->setCurrentIndex(0);
    m_form->offsetEdit->setText(Tqn::formatLength(mm));
    m_form->offsetUnitLabel->setText(Tqn::currentUnitName());
}

double SeamPromptPanel::offset() const
{
    bool ok = false;
    const double v = m_form->offsetEdit->text().trimmed().toDouble(&ok);
    // "inf" and "nan" read as numbers; neither is a gap width.
    if (!ok || !std::isfinite(v))
        return 0.0;
    // Uses the unit current at this call, while setOffset formatted the text with the one current
    // then; the width survives the round trip only if both are the same. With a factor of 10, a
    // typed 2.5 returns 25. The sign is kept, so a negative entry stays negative.
    return v * Tqn::unitToMm(Tqn::currentUnitIndex());
}

int SeamPromptPanel::direction() const
{
    // Taken from the item's data, so it does not depend on the translated text. With no current
    // item the data is invalid and toInt gives 0, the value of SeamDirectionNone.
    return m_form->offsetDirectionCombo->currentData().toInt();
}

} // namespace FieldDrawing
