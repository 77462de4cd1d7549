#include "core/InsertPanels.h"

#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtCore/QSettings>
#include <QtGui/QIcon>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>

#include <cmath>

#include "base/text/Units.h"
#include "kit/LineEdit.h"
#include "kit/ToolbarButton.h"
#include "library/FieldKeys.h"

namespace FieldCore {

namespace {
namespace insert_panels {

// The keypads of the touch line edit: a decimal number with a minus key, and without one.
constexpr int kSignedDecimalInput = 2;
constexpr int kDecimalInput = 3;
constexpr double kDefaultStepMm = 100.0;
// No length of a drawing comes near this; a longer text is a slip of the keypad.
constexpr double kLargestValue = 1e7;

QPushButton* button(QWidget* parent, const char* name, int minimumWidth)
{
    auto* b = new Kit::ToolbarButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(minimumWidth);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

Kit::LineEdit* field(QWidget* parent, const char* name, int inputKind)
{
    auto* e = new Kit::LineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumWidth(60);
    e->setMaximumWidth(100);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->m_inputKind = inputKind;
    return e;
}

QWidget* page(QStackedWidget* stack, const char* name, QGridLayout*& grid, const char* gridName)
{
    auto* p = new QWidget();
    p->setObjectName(QString::fromLatin1(name));
    grid = new QGridLayout(p);
    grid->setObjectName(QString::fromLatin1(gridName));
    grid->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(p);
    return p;
}

QSpacerItem* stretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The frame shared by both panels: a group box around the stacked pages, bold text.
void buildFrame(QFrame* panel, QGridLayout*& grid, QGroupBox*& box, QHBoxLayout*& row, QStackedWidget*& stack)
{
    QFont bold = panel->font();
    bold.setBold(true);
    panel->setFont(bold);
    grid = new QGridLayout(panel);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    box = new QGroupBox(panel);
    box->setObjectName(QStringLiteral("groupBox"));
    grid->addWidget(box, 0, 0);
    row = new QHBoxLayout(box);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    stack = new QStackedWidget(box);
    stack->setObjectName(QStringLiteral("stackedWidget"));
    row->addWidget(stack);
}

double storedMm(const char* group, const char* key)
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(group));
    bool ok = false;
    const double v = settings.value(QString::fromLatin1(key), kDefaultStepMm).toDouble(&ok);
    return ok && std::isfinite(v) ? v : kDefaultStepMm;
}

void storeValue(const char* group, const char* key, const QVariant& value)
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(group));
    settings.setValue(QString::fromLatin1(key), value);
}

} // namespace insert_panels
} // namespace

double typedNumberOrZero(const QString& text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(v) && std::abs(v) <= insert_panels::kLargestValue ? v : 0.0;
}

double typedLengthMm(const QString& text)
{
    return typedNumberOrZero(text) * Tqn::unitToMm(Tqn::currentUnitIndex());
}

// ---- the cutout panel

InsertCutoutPanel::InsertCutoutPanel(QWidget* parent)
    : QFrame(parent)
    , m_form(std::make_unique<InsertCutoutPanelForm>())
{
    using namespace insert_panels;
    InsertCutoutPanelForm& f = *m_form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("InsertCutoutPanelClass"));
    resize(587, 77);
    setFixedHeight(77);
    buildFrame(this, f.gridLayout, f.groupBox, f.horizontalLayout, f.stackedWidget);

    f.baselinePage = page(f.stackedWidget, "baselinePage", f.gridLayout_2, "gridLayout_2");
    f.baselinePromptLabel = label(f.baselinePage, "baselinePromptLabel");
    f.gridLayout_2->addWidget(f.baselinePromptLabel, 0, 0, 1, 5);
    f.continueButton = button(f.baselinePage, "continueButton", 100);
    f.gridLayout_2->addWidget(f.continueButton, 1, 0);
    f.gridLayout_2->addItem(stretch(), 1, 1);
    f.offsetLabel = label(f.baselinePage, "offsetLabel");
    f.gridLayout_2->addWidget(f.offsetLabel, 1, 2);
    f.offsetEdit = field(f.baselinePage, "offsetEdit", kSignedDecimalInput);
    f.gridLayout_2->addWidget(f.offsetEdit, 1, 3);
    f.flipButton = button(f.baselinePage, "flipButton", 100);
    f.gridLayout_2->addWidget(f.flipButton, 1, 4);

    f.centerlinePage = page(f.stackedWidget, "centerlinePage", f.gridLayout_3, "gridLayout_3");
    f.centerlinePromptLabel = label(f.centerlinePage, "centerlinePromptLabel");
    f.gridLayout_3->addWidget(f.centerlinePromptLabel, 0, 0, 1, 6);
    f.applyButton = button(f.centerlinePage, "applyButton", 100);
    f.gridLayout_3->addWidget(f.applyButton, 1, 0);
    f.gridLayout_3->addItem(stretch(), 1, 1);
    f.moveLabel = label(f.centerlinePage, "moveLabel");
    f.gridLayout_3->addWidget(f.moveLabel, 1, 2);
    f.moveEdit = field(f.centerlinePage, "moveEdit", kDecimalInput);
    f.gridLayout_3->addWidget(f.moveEdit, 1, 3);
    f.moveLeftButton = button(f.centerlinePage, "moveLeftButton", 100);
    f.gridLayout_3->addWidget(f.moveLeftButton, 1, 4);
    f.moveRightButton = button(f.centerlinePage, "moveRightButton", 100);
    f.gridLayout_3->addWidget(f.moveRightButton, 1, 5);

    retranslateUi();
    f.stackedWidget->setCurrentIndex(kBaselinePage);
    f.offsetEdit->setText(Tqn::formatLength(storedMm(Field::Keys::kInsertCutoutPanel, Field::Keys::kOffsetValue)));
    f.moveEdit->setText(Tqn::formatLength(storedMm(Field::Keys::kInsertCutoutPanel, Field::Keys::kMoveValue)));
}

InsertCutoutPanel::~InsertCutoutPanel()
{
    storeSettings();
}

double InsertCutoutPanel::offset() const
{
    return typedLengthMm(m_form->offsetEdit->text());
}

double InsertCutoutPanel::move() const
{
    return typedLengthMm(m_form->moveEdit->text());
}

void InsertCutoutPanel::storeSettings() const
{
    insert_panels::storeValue(Field::Keys::kInsertCutoutPanel, Field::Keys::kOffsetValue, offset());
    insert_panels::storeValue(Field::Keys::kInsertCutoutPanel, Field::Keys::kMoveValue, move());
}

void InsertCutoutPanel::retranslateUi()
{
    InsertCutoutPanelForm& f = *m_form;
    const auto tr = [](const char* text) { return QCoreApplication::translate("InsertCutoutPanelClass", text); };
    f.baselinePromptLabel->setText(tr("Select the baseline for the cutout."));
    f.continueButton->setText(tr("Continue"));
    f.offsetLabel->setText(tr("Offset:"));
    f.flipButton->setText(tr("Flip"));
    f.centerlinePromptLabel->setText(tr("Select a point to center the cutout on or move it manually."));
    f.applyButton->setText(tr("Apply"));
    f.moveLabel->setText(tr("Move:"));
    f.moveLeftButton->setText(tr("Left"));
    f.moveRightButton->setText(tr("Right"));
}

void InsertCutoutPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

// ---- the file panel

InsertFilePanel::InsertFilePanel(QWidget* parent)
    : QFrame(parent)
    , m_form(std::make_unique<InsertFilePanelForm>())
{
    using namespace insert_panels;
    InsertFilePanelForm& f = *m_form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("InsertFilePanelClass"));
    resize(530, 77);
    buildFrame(this, f.gridLayout, f.groupBox, f.horizontalLayout, f.stackedWidget);

    f.referencePointsPage = page(f.stackedWidget, "referencePointsPage", f.gridLayout_2, "gridLayout_2");
    f.referencePointsPromptLabel = label(f.referencePointsPage, "referencePointsPromptLabel");
    f.gridLayout_2->addWidget(f.referencePointsPromptLabel, 0, 0, 1, 3);
    f.continueButton = button(f.referencePointsPage, "continueButton", 100);
    f.gridLayout_2->addWidget(f.continueButton, 1, 0);
    f.gridLayout_2->addItem(stretch(), 1, 1);

    f.movePage = page(f.stackedWidget, "movePage", f.gridLayout_3, "gridLayout_3");
    f.movePromptLabel = label(f.movePage, "movePromptLabel");
    f.gridLayout_3->addWidget(f.movePromptLabel, 0, 0, 1, 8);
    f.applyButton = button(f.movePage, "applyButton", 100);
    f.gridLayout_3->addWidget(f.applyButton, 1, 0);
    f.rotateButton = button(f.movePage, "rotateButton", 100);
    f.gridLayout_3->addWidget(f.rotateButton, 1, 1);
    f.gridLayout_3->addItem(stretch(), 1, 2);
    f.moveEdit = field(f.movePage, "moveEdit", kDecimalInput);
    f.gridLayout_3->addWidget(f.moveEdit, 1, 3);
    const struct {
        QPushButton** slot;
        const char* name;
        const char* icon;
    } arrows[] = { { &f.moveLeftButton, "moveLeftButton", ":/images/ArrowLeft.png" },
        { &f.moveRightButton, "moveRightButton", ":/images/ArrowRight.png" },
        { &f.moveUpButton, "moveUpButton", ":/images/ArrowUp.png" },
        { &f.moveDownButton, "moveDownButton", ":/images/ArrowDown.png" } };
    int column = 4;
    for (const auto& a : arrows) {
        *a.slot = button(f.movePage, a.name, 50);
        (*a.slot)->setIcon(QIcon(QString::fromLatin1(a.icon)));
        (*a.slot)->setIconSize(QSize(24, 24));
        f.gridLayout_3->addWidget(*a.slot, 1, column++);
    }

    f.rotatePage = page(f.stackedWidget, "rotatePage", f.gridLayout_4, "gridLayout_4");
    f.rotatePromptLabel = label(f.rotatePage, "rotatePromptLabel");
    f.gridLayout_4->addWidget(f.rotatePromptLabel, 0, 0, 1, 7);
    f.apply2Button = button(f.rotatePage, "apply2Button", 100);
    f.gridLayout_4->addWidget(f.apply2Button, 1, 0);
    f.moveButton = button(f.rotatePage, "moveButton", 100);
    f.gridLayout_4->addWidget(f.moveButton, 1, 1);
    f.gridLayout_4->addItem(stretch(), 1, 2);
    f.angleEdit = field(f.rotatePage, "angleEdit", kDecimalInput);
    f.gridLayout_4->addWidget(f.angleEdit, 1, 3);
    f.angleSignLabel = label(f.rotatePage, "angleSignLabel");
    f.gridLayout_4->addWidget(f.angleSignLabel, 1, 4);
    f.rotateCwButton = button(f.rotatePage, "rotateCwButton", 100);
    f.gridLayout_4->addWidget(f.rotateCwButton, 1, 5);
    f.rotateCcwButton = button(f.rotatePage, "rotateCcwButton", 100);
    f.gridLayout_4->addWidget(f.rotateCcwButton, 1, 6);

    retranslateUi();
    f.stackedWidget->setCurrentIndex(kReferencePointsPage);
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(Field::Keys::kInsertFilePanel));
    f.angleEdit->setText(
        settings.value(QString::fromLatin1(Field::Keys::kRotateValue), QStringLiteral("5")).toString());
    settings.endGroup();
    f.moveEdit->setText(Tqn::formatLength(storedMm(Field::Keys::kInsertFilePanel, Field::Keys::kMoveValue)));
}

InsertFilePanel::~InsertFilePanel()
{
    storeSettings();
}

double InsertFilePanel::move() const
{
    return typedLengthMm(m_form->moveEdit->text());
}

double InsertFilePanel::angle() const
{
    return typedNumberOrZero(m_form->angleEdit->text());
}

void InsertFilePanel::storeSettings() const
{
    insert_panels::storeValue(Field::Keys::kInsertFilePanel, Field::Keys::kRotateValue, m_form->angleEdit->text());
    insert_panels::storeValue(Field::Keys::kInsertFilePanel, Field::Keys::kMoveValue, move());
}

void InsertFilePanel::retranslateUi()
{
    InsertFilePanelForm& f = *m_form;
    const auto tr = [](const char* text) { return QCoreApplication::translate("InsertFilePanelClass", text); };
    f.referencePointsPromptLabel->setText(tr("Select the first reference point."));
    f.continueButton->setText(tr("Next"));
    f.movePromptLabel->setText(tr("Manually move the item, press Apply when done."));
    f.applyButton->setText(tr("Apply"));
    f.rotateButton->setText(tr("Rotate"));
    f.rotatePromptLabel->setText(tr("Manually rotate the item, press Apply when done."));
    f.apply2Button->setText(tr("Apply"));
    f.moveButton->setText(tr("Move"));
    f.angleSignLabel->setText(QStringLiteral("\u00B0"));
    f.rotateCwButton->setText(tr("CW"));
    f.rotateCcwButton->setText(tr("CCW"));
}

void InsertFilePanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

} // namespace FieldCore
