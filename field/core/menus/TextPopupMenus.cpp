/*
 * Builds the text-list popups from constant tables and keeps their captions translated. The
 * constructor creates the buttons through buildTextList, stores them in the form by row index and
 * then calls retranslate(), which a language change calls again later. Form and table must keep
 * the same order, because captions are matched to buttons by position.
 */
#include "core/menus/TextPopupMenus.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace FieldCore {

namespace {
namespace text_popup_menus {

// QT_TRANSLATE_NOOP only marks the text for extraction and leaves it untranslated. Its context
// must equal the one given to applyTexts, or the lookup falls back to the English source text.
constexpr MenuEntry kCalcEntries[] = {
    { "projectionButton", QT_TRANSLATE_NOOP("CalcPopupMenuClass", "Projection"), "calcProjectionButton_clicked()" },
    { "compensationButton", QT_TRANSLATE_NOOP("CalcPopupMenuClass", "Compensation"),
        "calcCompensationButton_clicked()" },
    { "toleranceButton", QT_TRANSLATE_NOOP("CalcPopupMenuClass", "Tolerance"), "calcToleranceButton_clicked()" },
    { "originButton", QT_TRANSLATE_NOOP("CalcPopupMenuClass", "Origin"), "calcOriginButton_clicked()" },
};

constexpr MenuEntry kConnectMsrEntries[] = {
    { "leapButton", QT_TRANSLATE_NOOP("ConnectMsrPopupMenuClass", "Leap"), "leapButton_clicked()" },
    { "twoRefPntsButton", QT_TRANSLATE_NOOP("ConnectMsrPopupMenuClass", "Ref. Points"), "twoRefPntsButton_clicked()" },
};

// Pairs buttons and rows by index and stops at the shorter list, so a mismatch in length leaves
// captions unset instead of reading past the end.
void applyTexts(const std::vector<QPushButton*>& buttons, std::span<const MenuEntry> entries, const char* context)
{
    for (size_t i = 0; i < buttons.size() && i < entries.size(); ++i)
        buttons[i]->setText(QCoreApplication::translate(context, entries[i].look));
}

} // namespace text_popup_menus
} // namespace

// ---------------------------------------------------------------- calculation menu

CalcPopupMenu::CalcPopupMenu(QWidget* parent)
    : Kit::PopupMenu(parent)
    , m_form(std::make_unique<CalcPopupMenuForm>())
{
    CalcPopupMenuForm& f = *m_form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CalcPopupMenuClass"));
    resize(175, 198);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    const std::vector<QPushButton*> b = buildTextList(this, entries(), f.vboxLayout);
    f.projectionButton = b[0];
    f.compensationButton = b[1];
    f.toleranceButton = b[2];
    f.originButton = b[3];
    // buildTextList makes plain push buttons, so checking is switched on here.
    for (QPushButton* button : b)
        button->setCheckable(true);
    // Lifts the height cap set by buildTextList; the 48-pixel minimum remains, so this last button
    // can take up spare height.
    f.originButton->setMaximumHeight(QWIDGETSIZE_MAX);
    // Must follow the assignments above, since it reads the buttons from the form.
    retranslate();
}

CalcPopupMenu::~CalcPopupMenu() = default;

std::span<const MenuEntry> CalcPopupMenu::entries()
{
    return text_popup_menus::kCalcEntries;
}

void CalcPopupMenu::retranslate()
{
    const CalcPopupMenuForm& f = *m_form;
    // List the buttons in table order; swapping two would swap their captions.
    text_popup_menus::applyTexts({ f.projectionButton, f.compensationButton, f.toleranceButton, f.originButton },
        entries(), "CalcPopupMenuClass");
}

void CalcPopupMenu::changeEvent(QEvent* event)
{
    Kit::PopupMenu::changeEvent(event);
    // Captions set by code do not follow a new translator by themselves, so they are looked up
    // again.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// ---------------------------------------------------------------- connect-measurement menu

ConnectMsrPopupMenu::ConnectMsrPopupMenu(QWidget* parent)
    : Kit::PopupMenu(parent)
    , m_form(std::make_unique<ConnectMsrPopupMenuForm>())
{
    ConnectMsrPopupMenuForm& f = *m_form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ConnectMsrPopupMenuClass"));
    resize(134, 97);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // The rows give b[0] and b[1]; these buttons stay uncheckable, unlike the calculation menu's.
    const std::vector<QPushButton*> b = buildTextList(this, entries(), f.vboxLayout);
    f.leapButton = b[0];
    f.twoRefPntsButton = b[1];
    retranslate();
}

ConnectMsrPopupMenu::~ConnectMsrPopupMenu() = default;

std::span<const MenuEntry> ConnectMsrPopupMenu::entries()
{
    return text_popup_menus::kConnectMsrEntries;
}

void ConnectMsrPopupMenu::retranslate()
{
    const ConnectMsrPopupMenuForm& f = *m_form;
    // The context string must match the one in kConnectMsrEntries.
    text_popup_menus::applyTexts({ f.leapButton, f.twoRefPntsButton }, entries(), "ConnectMsrPopupMenuClass");
}

void ConnectMsrPopupMenu::changeEvent(QEvent* event)
{
    Kit::PopupMenu::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace FieldCore
