/*
 * Implements two modal touch dialogs. The first holds three rows of three radio buttons, keeps one
 * choice per row itself, and turns the choices into set or cleared bits through applyTo. The
 * second shows three large buttons; two of them accept and one rejects, and answer works out the
 * reply from the dialog result and the checked state of the profile button. Neither dialog changes
 * a sketch: callers read the outcome after exec or ask returns.
 */
#include "drawing/SketchSelectionDialogs.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>

namespace FieldDrawing {

namespace {
namespace sketch_selection_dialogs {

// The two dialogs have separate translation contexts, so a text has to go through the function of
// its own dialog; without a match the text itself is returned.
QString trOverview(const char* text)
{
    return QCoreApplication::translate("SketchOverviewSelectionDlgClass", text);
}

QString trSelection(const char* text)
{
    return QCoreApplication::translate("SketchSelectionDialog", text);
}

QPushButton* touchButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(120, 48);
    return b;
}

QToolButton* choiceButton(const QString& text, const char* name, const char* icon, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setIcon(QIcon(QLatin1String(icon)));
    b->setIconSize(QSize(32, 32));
    // Checkable because the answer is read from the checked state after the dialog has closed.
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumSize(120, 48);
    b->setMaximumHeight(48);
    // Without focus the button cannot be pressed from the keyboard, so a choice takes a deliberate
    // tap.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setArrowType(Qt::NoArrow);
    return b;
}

} // namespace sketch_selection_dialogs
} // namespace

SketchOverviewSelectionDlg::SketchOverviewSelectionDlg(QWidget* parent)
    : Kit::Dialog(parent)
{
    namespace d = sketch_selection_dialogs;
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("SketchOverviewSelectionDlgClass"));
    auto* outer = new QVBoxLayout(this);
    auto* groupBox = new QGroupBox(d::trOverview("Change selection"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* box = new QVBoxLayout(groupBox);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    box->addLayout(grid);

    static constexpr std::array<const char*, 3> kLabels { "Dxf:", "Pdf Page:", "Expl. View:" };
    static constexpr std::array<const char*, 3> kLabelNames { "label", "label_2", "label_3" };
    static constexpr std::array<const char*, 3> kPrefixes { "dxf", "pdf", "expl" };
    static constexpr std::array<const char*, 3> kChoiceNames { "AllRadio", "NoneRadio", "NoChangeRadio" };
    static constexpr std::array<const char*, 3> kChoiceTexts { "Select all", "Select none", "Don't change" };
    // The row number is also the index into kRowFlags, so the order of labels and prefixes must
    // match the order of the flags.
    for (int row = 0; row < 3; ++row) {
        const auto r = static_cast<size_t>(row);
        auto* label = new QLabel(d::trOverview(kLabels[r]), groupBox);
        label->setObjectName(QLatin1String(kLabelNames[r]));
        grid->addWidget(label, row, 0);
        grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 1);
        for (size_t c = 0; c < 3; ++c) {
            auto* radio = new QRadioButton(d::trOverview(kChoiceTexts[c]), groupBox);
            // Prefix and choice together make the object name, for example "dxfAllRadio" or
            // "explNoChangeRadio".
            radio->setObjectName(QLatin1String(kPrefixes[r]) + QLatin1String(kChoiceNames[c]));
            radio->setMinimumHeight(36);
            // All nine buttons are children of the same group box, and automatic exclusion would
            // allow one checked button among the nine instead of one per row.
            radio->setAutoExclusive(false);
            grid->addWidget(radio, row, static_cast<int>(c) + 2);
            // The second index carries meaning: 0 is select all, 1 select none, 2 no change.
            // resetChoices and choice rely on it.
            m_radios[r][c] = radio;
            // Connected to clicked rather than toggled: setChecked does not emit clicked, so the
            // handler can set the buttons without calling itself.
            connect(radio, &QRadioButton::clicked, this, &SketchOverviewSelectionDlg::onRadioClicked);
        }
    }
    box->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->addStretch();
    m_okButton = d::touchButton(d::trOverview("OK"), "okButton", groupBox);
    m_cancelButton = d::touchButton(d::trOverview("Cancel"), "cancelButton", groupBox);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    box->addLayout(buttons);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Needs all nine buttons, so it follows the loop; it makes choice valid even before exec has
    // run.
    resetChoices();
}

SketchOverviewSelectionDlg::~SketchOverviewSelectionDlg() = default;

// With automatic exclusion off, checking the third button does not clear the other two, so they
// are cleared one by one.
void SketchOverviewSelectionDlg::resetChoices()
{
    for (auto& row : m_radios) {
        row[0]->setChecked(false);
        row[1]->setChecked(false);
        row[2]->setChecked(true);
    }
}

// Choices of an earlier run do not carry over. They stay readable after closing, also after
// Cancel, so a caller has to check the result before using applyTo.
int SketchOverviewSelectionDlg::exec()
{
    resetChoices();
    return Kit::Dialog::exec();
}

SketchOverviewSelectionDlg::Choice SketchOverviewSelectionDlg::choice(int row) const
{
    // A row outside 0 to 2 counts as unchanged instead of reading past the array.
    if (row < 0 || row >= 3)
        return Choice::NoChange;
    const auto& r = m_radios[static_cast<size_t>(row)];
    if (r[0]->isChecked())
        return Choice::SelectAll;
    if (r[1]->isChecked())
        return Choice::SelectNone;
    return Choice::NoChange;
}

// Bits other than the three row flags pass through untouched. With flags 0x05, select none in row
// 0, select all in row 1 and no change in row 2, the value goes from 0x05 to 0x04 and then to
// 0x06.
unsigned SketchOverviewSelectionDlg::applyTo(unsigned flags) const
{
    for (int row = 0; row < 3; ++row) {
        const unsigned flag = kRowFlags[static_cast<size_t>(row)];
        switch (choice(row)) {
        case Choice::SelectAll:
            flags |= flag;
            break;
        case Choice::SelectNone:
            flags &= ~flag;
            break;
        case Choice::NoChange:
            break;
        }
    }
    return flags;
}

void SketchOverviewSelectionDlg::onRadioClicked()
{
    // Null when the slot is called directly instead of by a signal; no row contains it then and
    // nothing changes.
    auto* sender = qobject_cast<QRadioButton*>(QObject::sender());
    for (auto& row : m_radios) {
        if (std::find(row.begin(), row.end(), sender) == row.end())
            continue;
        for (QRadioButton* radio : row)
            radio->setChecked(false);
        // Needed even for the button already checked: without automatic exclusion a tap on it
        // switches it off, and the row would be left with no choice.
        sender->setChecked(true);
        return;
    }
}

SketchSelectionDialog::SketchSelectionDialog(const QString& profileText, const QString& cutoutText, QWidget* parent)
    : Kit::Dialog(parent)
{
    namespace d = sketch_selection_dialogs;
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("SketchSelectionDialog"));
    // Escape answers "None"; no push button is there for Return to reach.
    m_keysEnabled = true;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* selectionBox = new QGroupBox(d::trSelection("Selection"), this);
    selectionBox->setObjectName(QStringLiteral("selectionBox"));
    outer->addWidget(selectionBox);
    auto* stack = new QVBoxLayout(selectionBox);
    m_profileButton = d::choiceButton(profileText, "profileButton", ":/images/ProfileLibrary.png", selectionBox);
    m_cutoutButton = d::choiceButton(cutoutText, "cutoutButton", ":/images/CutoutLibrary.png", selectionBox);
    m_noneButton = d::choiceButton(d::trSelection("None"), "noneButton", ":/images/DeleteBlack.png", selectionBox);
    stack->addWidget(m_profileButton);
    stack->addWidget(m_cutoutButton);
    stack->addWidget(m_noneButton);
    // Profile and cutout both accept, so the result code alone cannot tell them apart. A click
    // sets the checked state before the signal is sent, so the state is in place when the dialog
    // closes.
    connect(m_profileButton, &QToolButton::clicked, this, &QDialog::accept);
    connect(m_cutoutButton, &QToolButton::clicked, this, &QDialog::accept);
    connect(m_noneButton, &QToolButton::clicked, this, &QDialog::reject);
}

SketchSelectionDialog::~SketchSelectionDialog() = default;

SketchSelectionDialog::Answer SketchSelectionDialog::ask()
{
    // The base class is named on purpose: a plain exec() would reach the override below, which
    // calls ask again without end.
    return answer(Kit::Dialog::exec());
}

// Returns the number of an Answer, not a dialog code. None is 1, the same value as
// QDialog::Accepted, so the result must not be compared with Accepted.
int SketchSelectionDialog::exec()
{
    return static_cast<int>(ask());
}

// Anything but Accepted means None, so the none button and Escape need no check of their own.
SketchSelectionDialog::Answer SketchSelectionDialog::answer(int result) const
{
    if (result != QDialog::Accepted)
        return Answer::None;
    // The cutout is what remains once the profile button is found unchecked; the cutout button's
    // own state is not read.
    return m_profileButton->isChecked() ? Answer::Profile : Answer::Cutout;
}

} // namespace FieldDrawing
