/*
 * Shows one of three pages that lead the user through placing an abbreviation in a sketch. The
 * constructor builds all the pages at once, and the two show functions only fill them and switch
 * between them. The combo box keeps both parts of each abbreviation in its item data, from which a
 * choice is put together again and sent out as abbreviationSelected. The button on the insert page
 * passes its click on to changeAbbreviation.
 */
#include "drawing/AddAbbreviationPrompt.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include "kit/Dialog.h"

namespace FieldDrawing {

namespace {
namespace add_abbreviation_prompt {

// The short text and the name are stored apart, because the visible text joins them and can't be
// split again reliably when a name holds brackets itself.
constexpr int kFirstTextRole = Qt::UserRole;
constexpr int kSecondTextRole = Qt::UserRole + 1;

// The context is fixed here, so these texts are found in the translations under the same name as
// the one set in showInsertControls().
QString tr(const char* text)
{
    return QCoreApplication::translate("AddAbbreviationPrompt", text);
}

// Giving the page as parent also installs the row as its layout. With noMargins false the margins
// of the style stay.
QHBoxLayout* rowOf(QWidget* page, const char* name, bool noMargins)
{
    auto* row = new QHBoxLayout(page);
    row->setObjectName(QLatin1String(name));
    if (noMargins)
        row->setContentsMargins(0, 0, 0, 0);
    return row;
}

} // namespace add_abbreviation_prompt
} // namespace

AddAbbreviationPrompt::AddAbbreviationPrompt(QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<AddAbbreviationPromptForm>())
{
    namespace d = add_abbreviation_prompt;
    AddAbbreviationPromptForm& f = *m_form;
    // A name that is already set is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AddAbbreviationPrompt"));
    resize(365, 48);
    f.verticalLayout = new QVBoxLayout(this);
    f.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    f.verticalLayout->setSpacing(0);
    f.verticalLayout->setContentsMargins(0, 0, 0, 0);
    f.stackedWidget = new QStackedWidget(this);
    f.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    f.verticalLayout->addWidget(f.stackedWidget);

    // The page is created without a parent; adding it to the stack below hands over ownership. The
    // same holds for the other two pages.
    f.pickOrSelectPage = new QWidget();
    f.pickOrSelectPage->setObjectName(QStringLiteral("pickOrSelectPage"));
    f.horizontalLayout_2 = d::rowOf(f.pickOrSelectPage, "horizontalLayout_2", true);
    f.pickOrSelectLabel = new QLabel(
        d::tr("Select a Profile or Cutout from the sketch or choose a miscellaneous text:"), f.pickOrSelectPage);
    f.pickOrSelectLabel->setObjectName(QStringLiteral("pickOrSelectLabel"));
    f.abbreviationsComboBox = new QComboBox(f.pickOrSelectPage);
    f.abbreviationsComboBox->setObjectName(QStringLiteral("abbreviationsComboBox"));
    f.horizontalLayout_2->addWidget(f.pickOrSelectLabel);
    f.horizontalLayout_2->addWidget(f.abbreviationsComboBox);
    f.stackedWidget->addWidget(f.pickOrSelectPage);

    f.pickPage = new QWidget();
    f.pickPage->setObjectName(QStringLiteral("pickPage"));
    f.horizontalLayout = d::rowOf(f.pickPage, "horizontalLayout", false);
    f.pickLabel = new QLabel(d::tr("Select a Profile or Cutout from the sketch."), f.pickPage);
    f.pickLabel->setObjectName(QStringLiteral("pickLabel"));
    f.horizontalLayout->addWidget(f.pickLabel);
    f.stackedWidget->addWidget(f.pickPage);

    f.insertPage = new QWidget();
    f.insertPage->setObjectName(QStringLiteral("insertPage"));
    f.horizontalLayout_3 = d::rowOf(f.insertPage, "horizontalLayout_3", false);
    f.insertLabel = new QLabel(f.insertPage);
    f.insertLabel->setObjectName(QStringLiteral("insertLabel"));
    // Library names are shown as they are, never read as markup.
    f.insertLabel->setTextFormat(Qt::PlainText);
    f.changeAbbreviationButton = new QPushButton(d::tr("Change text"), f.insertPage);
    f.changeAbbreviationButton->setObjectName(QStringLiteral("changeAbbreviationButton"));
    f.horizontalLayout_3->addWidget(f.insertLabel);
    f.horizontalLayout_3->addWidget(f.changeAbbreviationButton);
    f.stackedWidget->addWidget(f.insertPage);
    // Pages are chosen by index, so the order of the three addWidget calls has to agree with the
    // page constants.
    f.stackedWidget->setCurrentIndex(kPickOrSelectPage);

    connect(f.abbreviationsComboBox, &QComboBox::currentIndexChanged, this,
        &AddAbbreviationPrompt::on_abbreviationsComboBox_currentIndexChanged);
    connect(f.changeAbbreviationButton, &QPushButton::clicked, this, &AddAbbreviationPrompt::changeAbbreviation);
}

AddAbbreviationPrompt::~AddAbbreviationPrompt() = default;

// The short text "SK" with the name "Sink" gives "SK (Sink)".
QString AddAbbreviationPrompt::abbreviationText(const Tqn::SketchAbbreviation& abbreviation)
{
    return abbreviation.abbreviation + QStringLiteral(" (") + abbreviation.name + QLatin1Char(')');
}

void AddAbbreviationPrompt::showSelectControls(const std::vector<Tqn::SketchAbbreviation>& abbreviations)
{
    namespace d = add_abbreviation_prompt;
    QComboBox* combo = m_form->abbreviationsComboBox;
    // For an empty list the combo box keeps its old rows, which does no harm to the display
    // because the page without a combo box is shown then.
    if (!abbreviations.empty()) {
        // Refilling must not read as a choice.
        const QSignalBlocker blocker(combo);
        combo->clear();
        // The blank first row becomes the current one and stands for no choice. Without it the
        // first abbreviation would already be current, and picking it would send no change.
        combo->addItem(QString());
        for (const Tqn::SketchAbbreviation& a : abbreviations) {
            combo->addItem(abbreviationText(a));
            // The item just added is the last one, so its row is the count less one.
            const int row = combo->count() - 1;
            combo->setItemData(row, a.abbreviation, d::kFirstTextRole);
            combo->setItemData(row, a.name, d::kSecondTextRole);
        }
    }
    Kit::setComboItemHeight(combo);
    m_form->stackedWidget->setCurrentIndex(abbreviations.empty() ? kPickPage : kPickOrSelectPage);
}

void AddAbbreviationPrompt::showInsertControls(const Tqn::SketchAbbreviation& abbreviation)
{
    // Only the prompt in front is translated; the abbreviation is added as it is, as in "Click
    // anywhere to insert: SK (Sink)".
    m_form->insertLabel->setText(QCoreApplication::translate("AddAbbreviationPrompt", "Click anywhere to insert")
        + QStringLiteral(": ") + abbreviationText(abbreviation));
    m_form->stackedWidget->setCurrentIndex(kInsertPage);
}

void AddAbbreviationPrompt::on_abbreviationsComboBox_currentIndexChanged(int index)
{
    namespace d = add_abbreviation_prompt;
    // Row 0 is the blank entry, and -1 means that nothing is selected; neither is a choice to
    // report.
    if (index <= 0)
        return;
    QComboBox* combo = m_form->abbreviationsComboBox;
    // The two parts are read back from the row's data in the order in which showSelectControls()
    // stored them: short text first, then name.
    emit abbreviationSelected(Tqn::SketchAbbreviation {
        combo->itemData(index, d::kFirstTextRole).toString(), combo->itemData(index, d::kSecondTextRole).toString() });
}

} // namespace FieldDrawing
