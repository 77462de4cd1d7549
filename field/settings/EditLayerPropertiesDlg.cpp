/*
 * Builds the dialog in code and turns its controls into edits of m_list. rebuildRows() lays out
 * one row per property and ties the row's edit and two buttons to the property's index through
 * three signal mappers, which pass that index to nameEditChanged(), colorButtonClicked() or
 * removeButtonClicked(). Property names and colours go into m_list as they are edited, while the
 * list's own name waits in its edit until OK. Adding or removing a property makes the indexes
 * stale, so both end in another rebuildRows(). OK and a confirmed deletion of the list both end in
 * accept().
 */
#include "settings/EditLayerPropertiesDlg.h"

#include "settings/DialogRunner.h"

#include "core/LayerPropertyList.h"
#include "kit/ColorPickerDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/PromptDlg.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>

namespace Field {

namespace {
namespace edit_layer_properties {

constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 48;
// The on-screen text keyboard.
constexpr int kTextKeyboard = 8;
constexpr int kPromptRaise = 100;

// The form's texts and the texts of messages and rows live in two translation contexts, this one
// and the one of dlgText(). A string asked for in the wrong context is not found and shows
// untranslated.
QString uiText(const char* text)
{
    return QCoreApplication::translate("EditLayerPropertiesDlgClass", text);
}

// "Remove", "OK" and "Name:" are asked for in both contexts, so each needs its translation twice.
QString dlgText(const char* text)
{
    return QCoreApplication::translate("EditLayerPropertiesDlg", text);
}

// The height is fixed at 48, but the width of 100 is only a minimum, so a longer translation can
// widen the button.
QPushButton* formButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(kButtonWidth, kButtonHeight);
    button->setFixedHeight(kButtonHeight);
    return button;
}

// Shows one button and drops the answer: the message only informs, and the caller decides what
// happens next.
void critical(QWidget* parent, const QString& title, const QString& text)
{
    Kit::MsgBox::customButtons(parent, title, text, dlgText("OK"), QString(), QString(), -1);
}

// A colour is held as a signed 32-bit ARGB number and has to be cast to unsigned for QColor. For
// example -65536 is 0xFFFF0000 and gives rgb(255,0,0). The style takes no alpha, so a transparent
// colour shows like an opaque one.
QString styleOf(int32_t argb)
{
    const QColor color = QColor::fromRgba(uint32_t(argb));
    return colorButtonStyle(color.red(), color.green(), color.blue());
}

} // namespace edit_layer_properties
} // namespace

// Each arg() fills the lowest marker still left, so the order of the calls decides which channel
// goes where: 255, 128, 0 gives "rgb(255,128,0)".
QString colorButtonStyle(int red, int green, int blue)
{
    return QStringLiteral("* { background-color: rgb(%1,%2,%3) }").arg(red).arg(green).arg(blue);
}

// The order of the steps matters: setupUi() creates the edit and buttons used below, and
// rebuildRows() comes last because it needs addButton and the three mappers. otherNames may be
// null, and then no list name counts as taken.
EditLayerPropertiesDlg::EditLayerPropertiesDlg(
    const FieldCore::LayerPropertyList& list, const QStringList* otherNames, QWidget* parent)
    : Kit::Dialog(parent)
    , m_list(std::make_unique<FieldCore::LayerPropertyList>(list))
    , m_otherNames(otherNames)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setupUi();
    // Starts as a child of the dialog and is moved among the rows by rebuildRows(). It is in none
    // of the row lists, so it outlives every rebuild.
    addButton = new QPushButton(this);
    addButton->setObjectName(QStringLiteral("addButton"));
    addButton->setText(edit_layer_properties::dlgText("Add"));
    addButton->setFocusPolicy(Qt::NoFocus);
    listNameEdit->m_inputKind = edit_layer_properties::kTextKeyboard;
    connect(addButton, &QPushButton::clicked, this, &EditLayerPropertiesDlg::addItemButtonClicked);
    m_nameMapper = new QSignalMapper(this);
    m_colorMapper = new QSignalMapper(this);
    m_removeMapper = new QSignalMapper(this);
    connect(m_nameMapper, &QSignalMapper::mappedInt, this, &EditLayerPropertiesDlg::nameEditChanged);
    connect(m_colorMapper, &QSignalMapper::mappedInt, this, &EditLayerPropertiesDlg::colorButtonClicked);
    connect(m_removeMapper, &QSignalMapper::mappedInt, this, &EditLayerPropertiesDlg::removeButtonClicked);
    // These slots follow Qt's on_<object>_<signal> naming and are connected by hand. Calling
    // connectSlotsByName() as well would run each of them twice per click.
    connect(removeListButton, &QPushButton::clicked, this, &EditLayerPropertiesDlg::on_removeListButton_clicked);
    connect(okButton, &QPushButton::clicked, this, &EditLayerPropertiesDlg::on_okButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &EditLayerPropertiesDlg::on_cancelButton_clicked);
    rebuildRows();
}

EditLayerPropertiesDlg::~EditLayerPropertiesDlg() = default;

void EditLayerPropertiesDlg::setupUi()
{
    using namespace edit_layer_properties;
    setObjectName(QStringLiteral("EditLayerPropertiesDlgClass"));
    resize(646, 491);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* column = new QVBoxLayout(groupBox);

    auto* nameRow = new QHBoxLayout();
    listNameLabel = new QLabel(groupBox);
    listNameLabel->setObjectName(QStringLiteral("listNameLabel"));
    listNameEdit = new Kit::LineEdit(groupBox);
    listNameEdit->setObjectName(QStringLiteral("listNameEdit"));
    removeListButton = formButton(groupBox, "removeListButton");
    nameRow->addWidget(listNameLabel);
    nameRow->addWidget(listNameEdit, 1);
    nameRow->addWidget(removeListButton);
    column->addLayout(nameRow);

    auto* line = new QFrame(groupBox);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);

    itemScrollArea = new QScrollArea(groupBox);
    itemScrollArea->setObjectName(QStringLiteral("itemScrollArea"));
    itemScrollArea->setFrameShape(QFrame::NoFrame);
    // Lets the contents follow the width of the scroll area, so the name edits use the room there
    // is.
    itemScrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget(itemScrollArea);
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* contents = new QVBoxLayout(scrollAreaWidgetContents);
    itemsLayout = new QGridLayout();
    itemsLayout->setObjectName(QStringLiteral("itemsLayout"));
    contents->addLayout(itemsLayout);
    // Takes the spare height below the grid, which keeps a few rows together at the top instead of
    // spread out.
    contents->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The contents get their layout before this call; Qt does not show a scrolled widget whose
    // layout is added afterwards.
    itemScrollArea->setWidget(scrollAreaWidgetContents);
    column->addWidget(itemScrollArea, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    okButton = formButton(groupBox, "okButton");
    cancelButton = formButton(groupBox, "cancelButton");
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    column->addLayout(buttons);

    groupBox->setTitle(uiText("Edit Layer List"));
    listNameLabel->setText(uiText("Name:"));
    removeListButton->setText(uiText("Remove"));
    okButton->setText(uiText("OK"));
    cancelButton->setText(uiText("Cancel"));
}

// Throws all rows away and makes them anew from m_list. Names and colours typed so far survive
// because they were already written to m_list.
void EditLayerPropertiesDlg::rebuildRows()
{
    using namespace edit_layer_properties;
    // Keeps the half-built grid off the screen. Any return added before the end must turn updates
    // on again, or the dialog stops painting.
    setUpdatesEnabled(false);
    // Deleting a layout item leaves its widget alive. The row widgets are deleted just below,
    // while addButton only loses its place and is put back at the end.
    while (itemsLayout->count() > 0)
        delete itemsLayout->takeAt(itemsLayout->count() - 1);
    deleteMappedWidgets(numberLabels, nullptr);
    deleteMappedWidgets(nameEdits, m_nameMapper);
    deleteMappedWidgets(colorButtons, m_colorMapper);
    deleteMappedWidgets(removeButtons, m_removeMapper);

    listNameEdit->setText(m_list->name() ? QString::fromUtf16(m_list->name()) : QString());
    QWidget* parent = scrollAreaWidgetContents;
    for (int32_t i = 0; i < m_list->count(); ++i) {
        const FieldCore::LayerProperty& property = (*m_list)[i];
        auto* number = new QLabel(QString::number(i + 1), parent);
        auto* name = new Kit::LineEdit(parent);
        name->m_inputKind = kTextKeyboard;
        name->setText(property.name() ? QString::fromUtf16(property.name()) : QString());
        // The mapped number is the property's index in m_list, counted from 0, while the label
        // shows it from 1. It holds only until the list changes: with three rows, removing index 1
        // makes the old index 2 the new 1.
        m_nameMapper->setMapping(name, i);
        // textEdited comes from the user's typing and not from setText(), so filling a row never
        // writes back into the list.
        connect(name, &QLineEdit::textEdited, m_nameMapper, qOverload<>(&QSignalMapper::map));
        auto* color = new QPushButton(parent);
        color->setFocusPolicy(Qt::StrongFocus);
        color->setStyleSheet(styleOf(property.color()));
        m_colorMapper->setMapping(color, i);
        connect(color, &QPushButton::clicked, m_colorMapper, qOverload<>(&QSignalMapper::map));
        auto* remove = new QPushButton(dlgText("Remove"), parent);
        remove->setFocusPolicy(Qt::NoFocus);
        m_removeMapper->setMapping(remove, i);
        connect(remove, &QPushButton::clicked, m_removeMapper, qOverload<>(&QSignalMapper::map));
        itemsLayout->addWidget(number, i, 0);
        itemsLayout->addWidget(name, i, 1);
        itemsLayout->addWidget(color, i, 2);
        itemsLayout->addWidget(remove, i, 3);
        numberLabels.append(number);
        nameEdits.append(name);
        colorButtons.append(color);
        removeButtons.append(remove);
    }
    // setParent() hides a widget that gets a new parent, hence the show() below. With three
    // properties in grid rows 0 to 2, the button lands in row 3, under the name edits.
    addButton->setParent(parent);
    itemsLayout->addWidget(addButton, m_list->count(), 1);
    addButton->show();
    setUpdatesEnabled(true);
}

// Tells the user why a name is refused and returns false, so callers only have to stop.
bool EditLayerPropertiesDlg::checkListName()
{
    using namespace edit_layer_properties;
    const QString name = listNameEdit->text();
    if (name.isEmpty()) {
        critical(this, dlgText("Invalid List Name"), dlgText("The name for the layer list cannot be empty."));
        return false;
    }
    // The comparison is case-sensitive: "Roads" and "roads" are two different names.
    if (m_otherNames != nullptr && m_otherNames->contains(name, Qt::CaseSensitive)) {
        critical(this, dlgText("Invalid List Name"), dlgText("The name for the layer list is already in use."));
        return false;
    }
    return true;
}

// allowOne is true for a name that is already in m_list, which would otherwise collide with
// itself, and false for a name about to be added.
bool EditLayerPropertiesDlg::checkPropertyName(const QString& name, bool allowOne)
{
    using namespace edit_layer_properties;
    if (name.isEmpty()) {
        critical(this, dlgText("Invalid Name"), dlgText("The name cannot be empty."));
        return false;
    }
    // Holds the UTF-16 text in a local so that the pointer from c_str() stays valid during the
    // call.
    const std::u16string text = name.toStdU16String();
    if (!m_list->isNameUnique(text.c_str(), allowOne)) {
        critical(this, dlgText("Invalid Name"), dlgText("%1 is already in use.").arg(name));
        return false;
    }
    return true;
}

// Checks the list name, puts it into m_list, then checks every property and stops at the first bad
// one with the dialog still open. A list without properties passes.
void EditLayerPropertiesDlg::on_okButton_clicked()
{
    if (!checkListName())
        return;
    const QString name = listNameEdit->text();
    if (!m_list->name() || name != QString::fromUtf16(m_list->name())) {
        const std::u16string text = name.toStdU16String();
        m_list->setName(text.c_str());
    }
    for (int32_t i = 0; i < m_list->count(); ++i) {
        const char16_t* property = (*m_list)[i].name();
        // nameEditChanged() stores whatever is typed, so empty and duplicate names are caught
        // here. A null name counts as empty and is refused.
        if (!checkPropertyName(property ? QString::fromUtf16(property) : QString(), true))
            return;
    }
    accept();
}

void EditLayerPropertiesDlg::addItemButtonClicked()
{
    using namespace edit_layer_properties;
    Kit::PromptDlg prompt(this, dlgText("New Layer Property"), dlgText("Name:"), kTextKeyboard);
    // A refused name runs the same prompt again; only a valid name or a cancelled prompt ends the
    // loop.
    for (;;) {
        if (runDialog(prompt) != QDialog::Accepted)
            return;
        const QString name = prompt.text();
        if (checkPropertyName(name, false)) {
            const std::u16string text = name.toStdU16String();
            m_list->add(std::make_unique<FieldCore::LayerProperty>(text.c_str(), 0));
            rebuildRows();
            return;
        }
    }
}

// Runs on each edit and checks nothing but the index, since a name may be empty or a duplicate for
// a moment while it is typed.
void EditLayerPropertiesDlg::nameEditChanged(int index)
{
    if (index < 0 || index >= m_list->count() || index >= nameEdits.size())
        return;
    const std::u16string text = nameEdits[index]->text().toStdU16String();
    (*m_list)[index].setName(text.c_str());
}

// A cancelled picker changes neither the list nor the button.
void EditLayerPropertiesDlg::colorButtonClicked(int index)
{
    if (index < 0 || index >= m_list->count() || index >= colorButtons.size())
        return;
    Kit::ColorPickerDlg picker(QColor::fromRgba(uint32_t((*m_list)[index].color())), this);
    if (runDialog(picker) != QDialog::Accepted)
        return;
    const QColor chosen = picker.color();
    // rgba() keeps the alpha, so the stored number has the same ARGB layout as the one the picker
    // was opened with.
    const auto argb = int32_t(chosen.rgba());
    if (argb != (*m_list)[index].color())
        (*m_list)[index].setColor(argb);
    colorButtons[index]->setStyleSheet(colorButtonStyle(chosen.red(), chosen.green(), chosen.blue()));
}

// Asks first, naming the property, and then rebuilds so that the rows behind the removed one get
// their new indexes.
void EditLayerPropertiesDlg::removeButtonClicked(int index)
{
    using namespace edit_layer_properties;
    if (index < 0 || index >= m_list->count())
        return;
    const char16_t* name = (*m_list)[index].name();
    const int answer = Kit::MsgBox::warning(this, dlgText("Remove Layer Property"),
        dlgText("The following item will be deleted:\n%1").arg(name ? QString::fromUtf16(name) : QString()),
        Kit::MsgBox::Ok, Kit::MsgBox::Cancel);
    if (answer != Kit::MsgBox::Ok)
        return;
    m_list->removeAt(index);
    rebuildRows();
}

// Skips the name checks, so a list can be deleted whatever its names look like.
void EditLayerPropertiesDlg::on_removeListButton_clicked()
{
    using namespace edit_layer_properties;
    const int answer = Kit::MsgBox::warning(this, dlgText("Delete Entire List"),
        dlgText("The entire layer list will be deleted."), Kit::MsgBox::Ok, Kit::MsgBox::Cancel);
    if (answer != Kit::MsgBox::Ok)
        return;
    // Both this and OK end as Accepted; the caller tells them apart by listDeleted(), so the flag
    // is set before accept().
    m_listDeleted = true;
    accept();
}

void EditLayerPropertiesDlg::on_cancelButton_clicked()
{
    reject();
}

} // namespace Field
