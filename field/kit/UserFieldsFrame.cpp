#include "kit/UserFieldsFrame.h"

#include "kit/KeyboardExtDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/NewAttrDefDlg.h"
#include "kit/Utf16.h"

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/text/Units.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"

#include <QtCore/QSignalMapper>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>

namespace Kit {

using TqnSD::MsrAttrDef;

UserFieldsFrame::UserFieldsFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UserFieldsFrameClass"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollWidget = new QWidget;
    scrollWidget->setObjectName(QStringLiteral("scrollWidget"));
    gridLayout = new QGridLayout(scrollWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    fieldLayout = new QGridLayout;
    fieldLayout->setObjectName(QStringLiteral("fieldLayout"));
    gridLayout->addLayout(fieldLayout, 0, 0);
    // Keeps the rows at the top however few they are.
    gridLayout->addItem(new QSpacerItem(144, 58, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    scrollArea->setWidget(scrollWidget);
    outer->addWidget(scrollArea, 0, 0);

    comboMapper = new QSignalMapper(this);
    nameMapper = new QSignalMapper(this);
    removeMapper = new QSignalMapper(this);
    addButton = new QPushButton(tr("Add"), scrollWidget);
    addButton->setObjectName(QStringLiteral("addButton"));
    addButton->setVisible(false);
    connect(addButton, &QPushButton::clicked, this, &UserFieldsFrame::addAttrDef);
    connect(comboMapper, &QSignalMapper::mappedObject, this,
        [this](QObject* object) { comboActivated(qobject_cast<QWidget*>(object)); });
    connect(nameMapper, &QSignalMapper::mappedInt, this, &UserFieldsFrame::nameEditChanged);
    connect(removeMapper, &QSignalMapper::mappedInt, this, &UserFieldsFrame::removeAttrDef);
}

UserFieldsFrame::~UserFieldsFrame()
{
    // The remove buttons of values mode were never placed and have no parent.
    for (QPushButton* button : removeButtons)
        delete button;
}

void UserFieldsFrame::setAttrList(const TqnSD::MsrAttrList& list)
{
    attrList = std::make_unique<TqnSD::MsrAttrList>(list);
    rebuild();
}

LineEdit* UserFieldsFrame::createLineEdit(
    QWidget* parent, const QString& text, bool alignTop, int inputKind, int maxLength, bool readOnly)
{
    auto* edit = new LineEdit(parent);
    edit->inputKind = inputKind;
    edit->setReadOnly(readOnly);
    edit->setMaxLength(maxLength);
    edit->setText(text);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (alignTop)
        edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (readOnly)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QComboBox* UserFieldsFrame::createComboBox(
    const QString& text, const QStringList& items, int inputKind, int maxLength, bool immutable)
{
    auto* combo = new QComboBox(this);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combo->addItems(items);
    const int found = items.indexOf(text);
    if (!immutable) {
        combo->setEditable(true);
        combo->setLineEdit(createLineEdit(combo, text, false, inputKind, maxLength, false));
        if (found >= 0)
            combo->setCurrentIndex(found);
        else
            combo->setEditText(text);
    }
    else if (found >= 0) {
        combo->setCurrentIndex(found);
    }
    else {
        // A stored value that is not among the items stays visible, disabled, until an
        // item is chosen.
        combo->setEditable(true);
        combo->lineEdit()->setMaxLength(maxLength);
        combo->setEditText(text);
        combo->lineEdit()->setEnabled(false);
        connect(combo, &QComboBox::activated, comboMapper, qOverload<>(&QSignalMapper::map));
        comboMapper->setMapping(combo, combo);
    }
    return combo;
}

void UserFieldsFrame::addRemoveButton(int index)
{
    auto* button = new QPushButton(tr("Remove"));
    removeButtons.append(button);
    connect(button, &QPushButton::clicked, removeMapper, qOverload<>(&QSignalMapper::map));
    removeMapper->setMapping(button, index);
}

QWidget* UserFieldsFrame::nameWidget(const MsrAttrDef& definition, bool readOnly, bool alignTop)
{
    const QString name = fromUtf16(definition.name());
    if (editDefinitions)
        return createLineEdit(scrollWidget, name, alignTop, 6, maxNameLength, readOnly);
    auto* label = new QLabel(name, scrollWidget);
    if (alignTop)
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void UserFieldsFrame::addIntegerRow(const TqnSD::MsrAttrDefInteger& definition, bool isSet, int value)
{
    nameWidgets.append(nameWidget(definition, definition.isImmutable(), false));
    QWidget* editor = nullptr;
    if (!editDefinitions) {
        const QString text = isSet ? QString::number(value) : QString();
        if (definition.items().count() > 0) {
            QStringList items;
            for (int32_t i = 0; i < definition.items().count(); ++i)
                items << QString::number(definition.items()[i]);
            editor = createComboBox(text, items, 0, maxValueLength, definition.isImmutable());
        }
        else {
            editor = createLineEdit(scrollWidget, text, false, 0, maxValueLength, definition.isImmutable());
        }
    }
    valueWidgets.append(editor);
}

void UserFieldsFrame::addDoubleRow(const TqnSD::MsrAttrDefDouble& definition, bool isSet, double value)
{
    nameWidgets.append(nameWidget(definition, definition.isImmutable(), false));
    QWidget* editor = nullptr;
    if (!editDefinitions) {
        QString text;
        if (isSet) {
            const double shown = value / Tqn::unitToMm(Tqn::currentUnitIndex());
            text = definition.decimals < 0 ? QString::number(shown, 'g', 6)
                                           : QString::number(shown, 'f', definition.decimals);
        }
        if (definition.items().count() > 0) {
            QStringList items;
            for (int32_t i = 0; i < definition.items().count(); ++i)
                items << QString::number(definition.items()[i], 'g', 6);
            editor = createComboBox(text, items, 2, maxValueLength, definition.isImmutable());
        }
        else {
            editor = createLineEdit(scrollWidget, text, false, 2, maxValueLength, definition.isImmutable());
        }
    }
    valueWidgets.append(editor);
}

void UserFieldsFrame::addStringRow(const TqnSD::MsrAttrDefString& definition, bool isSet, const QString& value)
{
    nameWidgets.append(nameWidget(definition, false, definition.multipleLine));
    QWidget* editor = nullptr;
    if (!editDefinitions) {
        const QString text = isSet ? value : QString();
        if (definition.itemCount() > 0) {
            QStringList items;
            for (int32_t i = 0; i < definition.itemCount(); ++i)
                items << fromUtf16(definition.item(i));
            editor = createComboBox(text, items, 6, maxValueLength, definition.isImmutable());
        }
        else if (definition.multipleLine) {
            auto* edit = new TextEditModal(scrollWidget);
            edit->setPlainText(text);
            edit->title = fromUtf16(definition.name());
            if (definition.isImmutable()) {
                edit->setReadOnly(true);
                edit->setFocusPolicy(Qt::NoFocus);
            }
            editor = edit;
        }
        else {
            editor = createLineEdit(scrollWidget, text, false, 6, maxValueLength, definition.isImmutable());
        }
    }
    valueWidgets.append(editor);
}

void UserFieldsFrame::clearRows()
{
    setUpdatesEnabled(false);
    for (int i = fieldLayout->count() - 1; i >= 0; --i)
        delete fieldLayout->takeAt(i);
    for (QWidget* widget : nameWidgets) {
        if (widget != nullptr && editDefinitions)
            nameMapper->removeMappings(widget);
        delete widget;
    }
    for (QWidget* widget : valueWidgets)
        delete widget;
    // A remove button may be the one whose press runs this: it goes once its signal returned.
    for (QPushButton* button : removeButtons) {
        if (button == nullptr)
            continue;
        removeMapper->removeMappings(button);
        button->disconnect(removeMapper);
        button->hide();
        button->deleteLater();
    }
    nameWidgets.clear();
    valueWidgets.clear();
    removeButtons.clear();
    setUpdatesEnabled(true);
}

void UserFieldsFrame::rebuild()
{
    clearRows();
    if (!attrList)
        return;
    setUpdatesEnabled(false);
    const TqnSD::MsrAttrDefList& definitions = attrList->definitions();
    const int n = definitions.count();
    for (int i = 0; i < n; ++i) {
        const MsrAttrDef& definition = definitions[i];
        const int kind = definition.typeId();
        if (!definition.isVisible() || kind < MsrAttrDef::Integer || kind > MsrAttrDef::Remark) {
            nameWidgets.append(nullptr);
            valueWidgets.append(nullptr);
            removeButtons.append(nullptr);
            continue;
        }
        const bool isSet = attrList->isSet(i);
        if (kind == MsrAttrDef::Integer)
            addIntegerRow(static_cast<const TqnSD::MsrAttrDefInteger&>(definition), isSet, attrList->getInt(i));
        else if (kind == MsrAttrDef::Double)
            addDoubleRow(static_cast<const TqnSD::MsrAttrDefDouble&>(definition), isSet, attrList->getDouble(i));
        else
            addStringRow(
                static_cast<const TqnSD::MsrAttrDefString&>(definition), isSet, fromUtf16(attrList->getString(i)));
        if (editDefinitions) {
            auto* edit = static_cast<QLineEdit*>(nameWidgets.last());
            connect(edit, &QLineEdit::textEdited, nameMapper, qOverload<>(&QSignalMapper::map));
            nameMapper->setMapping(edit, i);
        }
        addRemoveButton(i);
        // Remarks come after every other field, wherever the template puts them.
        const int row = kind == MsrAttrDef::Remark ? i + n : i;
        fieldLayout->addWidget(nameWidgets.last(), row, 0);
        if (valueWidgets.last() != nullptr)
            fieldLayout->addWidget(valueWidgets.last(), row, 1);
        if (editDefinitions && kind != MsrAttrDef::Remark) {
            removeButtons.last()->setParent(scrollWidget);
            fieldLayout->addWidget(removeButtons.last(), row, 2);
        }
    }
    addButton->setVisible(editDefinitions);
    if (editDefinitions)
        fieldLayout->addWidget(addButton, fieldLayout->rowCount(), 0);
    setUpdatesEnabled(true);
}

void UserFieldsFrame::comboActivated(QWidget* widget)
{
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (combo != nullptr && combo->currentIndex() >= 0)
        combo->setEditable(false);
}

void UserFieldsFrame::nameEditChanged(int index)
{
    if (!attrList || index < 0 || index >= nameWidgets.size() || index >= attrList->definitions().count())
        return;
    auto* edit = qobject_cast<QLineEdit*>(nameWidgets[index]);
    if (edit == nullptr)
        return;
    const QString text = edit->text();
    if (text == fromUtf16(attrList->definitions()[index].name()))
        return;
    attrList->definitions().setName(index, utf16Of(text));
    emit attrDefChanged();
}

void UserFieldsFrame::removeAttrDef(int index)
{
    if (!attrList || index < 0 || index >= attrList->definitions().count())
        throw Ulv::IndexOutOfBoundsException("UserFieldsFrame::removeAttrDef");
    const QString name = fromUtf16(attrList->definitions()[index].name());
    if (MsgBox::warning(this, tr("Delete Info Item"), tr("The following item will be deleted:\n %1").arg(name),
            MsgBox::Ok, MsgBox::Cancel)
        != MsgBox::Ok)
        return;
    if (!attrList->remove(index)) {
        MsgBox::customButtons(
            this, tr("Delete Failed"), tr("The item could not be deleted."), tr("Ok"), QString(), QString(), -1);
        return;
    }
    emit attrDefChanged();
    rebuild();
}

void UserFieldsFrame::addAttrDef()
{
    if (!attrList)
        return;
    if (maxCount >= 0 && attrList->definitions().count() >= maxCount) {
        MsgBox::customButtons(this, tr("Maximum Reached"),
            tr("A maximum of %1 Info Items can be created.").arg(maxCount), tr("Ok"), QString(), QString(), -1);
        return;
    }
    NewAttrDefDlg dialog(*attrList, maxNameLength, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    emit attrDefChanged();
    rebuild();
}

bool UserFieldsFrame::valueText(int index, bool allowText, QString* text)
{
    QWidget* widget = valueWidgets.value(index);
    const MsrAttrDef& definition = attrList->definitions()[index];
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        *text = edit->text();
        return true;
    }
    if (auto* multi = qobject_cast<TextEditModal*>(widget); multi != nullptr && allowText) {
        *text = multi->toPlainText();
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        *text = combo->currentText();
        return true;
    }
    MsgBox::critical(this, tr("Internal Error"),
        tr("Internal error while reading field %1.").arg(fromUtf16(definition.name())), MsgBox::Ok);
    return false;
}

namespace {

// An immutable field keeps a value once set, unless it offers items to choose from.
bool keepsItsValue(const TqnSD::MsrAttrList& list, int index, int itemCount)
{
    return list.definitions()[index].isImmutable() && itemCount == 0 && list.isSet(index);
}

} // namespace

bool UserFieldsFrame::readInteger(int index, bool validate)
{
    const auto& definition = static_cast<const TqnSD::MsrAttrDefInteger&>(attrList->definitions()[index]);
    if (keepsItsValue(*attrList, index, definition.items().count()))
        return true;
    const QString name = fromUtf16(definition.name());
    QString text;
    if (!valueText(index, false, &text))
        return false;
    auto* combo = qobject_cast<QComboBox*>(valueWidgets[index]);
    if (validate && combo != nullptr && definition.isImmutable() && combo->isEditable()) {
        MsgBox::warning(this, tr("Invalid Value"), tr("Select a valid value for \"%1\".").arg(name), MsgBox::Ok);
        return false;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) {
        MsgBox::critical(
            this, tr("Invalid Field"), tr("Field %1 must contain an integer value.").arg(name), MsgBox::Ok);
        return false;
    }
    if (validate) {
        if (definition.hasMin && value < definition.minVal) {
            MsgBox::warning(this, tr("Invalid Field"),
                tr("Field %1 must contain a value >= %2.").arg(name, QString::number(definition.minVal)), MsgBox::Ok);
            return false;
        }
        if (definition.hasMax && value > definition.maxVal) {
            MsgBox::warning(this, tr("Invalid Field"),
                tr("Field %1 must contain a value <= %2.").arg(name, QString::number(definition.maxVal)), MsgBox::Ok);
            return false;
        }
    }
    else if (attrList->isSet(index) && attrList->getInt(index) == value) {
        return true;
    }
    // An immutable field with items takes the chosen item even over a value it had.
    if (definition.isImmutable() && definition.items().count() > 0)
        attrList->setInt(index, value);
    else
        (void)attrList->set(index, int32_t(value));
    return true;
}

bool UserFieldsFrame::readDouble(int index, bool validate)
{
    const auto& definition = static_cast<const TqnSD::MsrAttrDefDouble&>(attrList->definitions()[index]);
    if (keepsItsValue(*attrList, index, definition.items().count()))
        return true;
    const QString name = fromUtf16(definition.name());
    QString text;
    if (!valueText(index, false, &text))
        return false;
    auto* combo = qobject_cast<QComboBox*>(valueWidgets[index]);
    if (validate && combo != nullptr && definition.isImmutable() && combo->isEditable()) {
        MsgBox::warning(this, tr("Invalid Value"), tr("Select a valid value for \"%1\".").arg(name), MsgBox::Ok);
        return false;
    }
    bool ok = false;
    const double typed = text.toDouble(&ok);
    if (!ok) {
        MsgBox::critical(this, tr("Invalid Field"), tr("Field %1 must contain a number.").arg(name), MsgBox::Ok);
        return false;
    }
    const double value = typed * Tqn::unitToMm(Tqn::currentUnitIndex());
    if (validate) {
        if (definition.hasMin && value < definition.minVal) {
            MsgBox::warning(this, tr("Invalid Field"),
                tr("Field %1 must contain a value >= %2.").arg(name, QString::number(definition.minVal, 'g', 6)),
                MsgBox::Ok);
            return false;
        }
        if (definition.hasMax && value > definition.maxVal) {
            MsgBox::warning(this, tr("Invalid Field"),
                tr("Field %1 must contain a value <= %2.").arg(name, QString::number(definition.maxVal, 'g', 6)),
                MsgBox::Ok);
            return false;
        }
    }
    else if (attrList->isSet(index) && Ulv::exactlyEqual(attrList->getDouble(index), value)) {
        return true;
    }
    if (definition.isImmutable() && definition.items().count() > 0)
        attrList->setDouble(index, value);
    else
        (void)attrList->set(index, value);
    return true;
}

bool UserFieldsFrame::readString(int index, bool validate)
{
    const auto& definition = static_cast<const TqnSD::MsrAttrDefString&>(attrList->definitions()[index]);
    if (keepsItsValue(*attrList, index, definition.itemCount()))
        return true;
    const QString name = fromUtf16(definition.name());
    QString text;
    if (!valueText(index, true, &text))
        return false;
    auto* combo = qobject_cast<QComboBox*>(valueWidgets[index]);
    if (validate && combo != nullptr && definition.isImmutable() && combo->isEditable()) {
        MsgBox::warning(this, tr("Invalid Value"), tr("Select a valid value for \"%1\".").arg(name), MsgBox::Ok);
        return false;
    }
    if (!validate || !text.isEmpty() || definition.emptyOk) {
        if (text != fromUtf16(attrList->getString(index)))
            (void)attrList->set(index, text.isEmpty() ? nullptr : utf16Of(text));
        return true;
    }
    MsgBox::critical(this, tr("Invalid Field"), tr("Field %1 must not be empty.").arg(name), MsgBox::Ok);
    return false;
}

bool UserFieldsFrame::apply(TqnSD::MsrAttrList& target, bool validate)
{
    if (!attrList)
        return false;
    const TqnSD::MsrAttrDefList& definitions = attrList->definitions();
    if (editDefinitions) {
        for (int i = 0; i < definitions.count(); ++i) {
            const char16_t* name = definitions[i].name();
            if (name == nullptr || name[0] == 0) {
                MsgBox::customButtons(
                    this, tr("Invalid Name"), tr("All fields must have a name."), tr("Ok"), QString(), QString(), -1);
                return false;
            }
        }
    }
    else {
        for (int i = 0; i < definitions.count(); ++i) {
            const MsrAttrDef& definition = definitions[i];
            if (!definition.isVisible())
                continue;
            bool ok = true;
            switch (definition.typeId()) {
            case MsrAttrDef::Integer:
                ok = readInteger(i, validate);
                break;
            case MsrAttrDef::Double:
                ok = readDouble(i, validate);
                break;
            case MsrAttrDef::String:
            case MsrAttrDef::Remark:
                ok = readString(i, validate);
                break;
            default:
                break;
            }
            if (!ok)
                return false;
        }
    }
    if (attrList->isChanged() || attrList->definitions().isChanged()) {
        target = *attrList;
        attrList->setChanged(false);
        attrList->definitions().setChanged(false);
    }
    return true;
}

} // namespace Kit
