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
#include "measurement/MsrAttrText.h"

#include <QtCore/QSignalMapper>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>

#include <string_view>

namespace Kit {

using TqnSD::MsrAttrDef;

UserFieldsFrame::UserFieldsFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UserFieldsFrameClass"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_scrollWidget = new QWidget;
    m_scrollWidget->setObjectName(QStringLiteral("scrollWidget"));
    m_gridLayout = new QGridLayout(m_scrollWidget);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_fieldLayout = new QGridLayout;
    m_fieldLayout->setObjectName(QStringLiteral("fieldLayout"));
    m_gridLayout->addLayout(m_fieldLayout, 0, 0);
    // Keeps the rows at the top however few they are.
    m_gridLayout->addItem(new QSpacerItem(144, 58, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    m_scrollArea->setWidget(m_scrollWidget);
    outer->addWidget(m_scrollArea, 0, 0);

    m_comboMapper = new QSignalMapper(this);
    m_nameMapper = new QSignalMapper(this);
    m_removeMapper = new QSignalMapper(this);
    m_addButton = new QPushButton(tr("Add"), m_scrollWidget);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setVisible(false);
    connect(m_addButton, &QPushButton::clicked, this, &UserFieldsFrame::addAttrDef);
    connect(m_comboMapper, &QSignalMapper::mappedObject, this,
        [this](QObject* object) { comboActivated(qobject_cast<QWidget*>(object)); });
    connect(m_nameMapper, &QSignalMapper::mappedInt, this, &UserFieldsFrame::nameEditChanged);
    connect(m_removeMapper, &QSignalMapper::mappedInt, this, &UserFieldsFrame::removeAttrDef);
}

UserFieldsFrame::~UserFieldsFrame()
{
    // The remove buttons of values mode were never placed and have no parent.
    for (QPushButton* button : m_removeButtons)
        delete button;
}

void UserFieldsFrame::setAttrList(const TqnSD::MsrAttrList& list)
{
    m_attrList = std::make_unique<TqnSD::MsrAttrList>(list);
    rebuild();
}

LineEdit* UserFieldsFrame::createLineEdit(
    QWidget* parent, const QString& text, bool alignTop, int inputKind, int maxLength, bool readOnly)
{
    auto* edit = new LineEdit(parent);
    edit->m_inputKind = inputKind;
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
        connect(combo, &QComboBox::activated, m_comboMapper, qOverload<>(&QSignalMapper::map));
        m_comboMapper->setMapping(combo, combo);
    }
    return combo;
}

void UserFieldsFrame::addRemoveButton(int index)
{
    auto* button = new QPushButton(tr("Remove"));
    m_removeButtons.append(button);
    connect(button, &QPushButton::clicked, m_removeMapper, qOverload<>(&QSignalMapper::map));
    m_removeMapper->setMapping(button, index);
}

QWidget* UserFieldsFrame::nameWidget(const MsrAttrDef& definition, bool readOnly, bool alignTop)
{
    const QString name = fromUtf16(definition.name());
    if (m_editDefinitions)
        return createLineEdit(m_scrollWidget, name, alignTop, 6, m_maxNameLength, readOnly);
    auto* label = new QLabel(name, m_scrollWidget);
    if (alignTop)
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void UserFieldsFrame::addIntegerRow(const TqnSD::MsrAttrDefInteger& definition, bool isSet, int value)
{
    m_nameWidgets.append(nameWidget(definition, definition.isImmutable(), false));
    QWidget* editor = nullptr;
    if (!m_editDefinitions) {
        const QString text = isSet ? QString::number(value) : QString();
        if (definition.items().count() > 0) {
            QStringList items;
            for (int32_t i = 0; i < definition.items().count(); ++i)
                items << QString::number(definition.items()[i]);
            editor = createComboBox(text, items, 0, m_maxValueLength, definition.isImmutable());
        }
        else {
            editor = createLineEdit(m_scrollWidget, text, false, 0, m_maxValueLength, definition.isImmutable());
        }
    }
    m_valueWidgets.append(editor);
}

void UserFieldsFrame::addDoubleRow(const TqnSD::MsrAttrDefDouble& definition, bool isSet, double value)
{
    m_nameWidgets.append(nameWidget(definition, definition.isImmutable(), false));
    QWidget* editor = nullptr;
    if (!m_editDefinitions) {
        QString text;
        if (isSet) {
            text = TqnSD::numberAttributeText(definition, value, Tqn::currentUnitIndex());
        }
        if (definition.items().count() > 0) {
            QStringList items;
            for (int32_t i = 0; i < definition.items().count(); ++i)
                items << QString::number(definition.items()[i], 'g', 6);
            editor = createComboBox(text, items, 2, m_maxValueLength, definition.isImmutable());
        }
        else {
            editor = createLineEdit(m_scrollWidget, text, false, 2, m_maxValueLength, definition.isImmutable());
        }
    }
    m_valueWidgets.append(editor);
}

void UserFieldsFrame::addStringRow(const TqnSD::MsrAttrDefString& definition, bool isSet, const QString& value)
{
    m_nameWidgets.append(nameWidget(definition, false, definition.multipleLine));
    QWidget* editor = nullptr;
    if (!m_editDefinitions) {
        const QString text = isSet ? value : QString();
        if (definition.itemCount() > 0) {
            QStringList items;
            for (int32_t i = 0; i < definition.itemCount(); ++i)
                items << fromUtf16(definition.item(i));
            editor = createComboBox(text, items, 6, m_maxValueLength, definition.isImmutable());
        }
        else if (definition.multipleLine) {
            auto* edit = new TextEditModal(m_scrollWidget);
            edit->setPlainText(text);
            edit->m_title = fromUtf16(definition.name());
            if (definition.isImmutable()) {
                edit->setReadOnly(true);
                edit->setFocusPolicy(Qt::NoFocus);
            }
            editor = edit;
        }
        else {
            editor = createLineEdit(m_scrollWidget, text, false, 6, m_maxValueLength, definition.isImmutable());
        }
    }
    m_valueWidgets.append(editor);
}

void UserFieldsFrame::clearRows()
{
    setUpdatesEnabled(false);
    for (int i = m_fieldLayout->count() - 1; i >= 0; --i)
        delete m_fieldLayout->takeAt(i);
    for (QWidget* widget : m_nameWidgets) {
        if (widget != nullptr && m_editDefinitions)
            m_nameMapper->removeMappings(widget);
        delete widget;
    }
    for (QWidget* widget : m_valueWidgets)
        delete widget;
    // A remove button may be the one whose press runs this: it goes once its signal returned.
    for (QPushButton* button : m_removeButtons) {
        if (button == nullptr)
            continue;
        m_removeMapper->removeMappings(button);
        button->disconnect(m_removeMapper);
        button->hide();
        button->deleteLater();
    }
    m_nameWidgets.clear();
    m_valueWidgets.clear();
    m_removeButtons.clear();
    setUpdatesEnabled(true);
}

void UserFieldsFrame::rebuild()
{
    clearRows();
    if (!m_attrList)
        return;
    setUpdatesEnabled(false);
    const TqnSD::MsrAttrDefList& definitions = m_attrList->definitions();
    const int n = definitions.count();
    for (int i = 0; i < n; ++i) {
        const MsrAttrDef& definition = definitions[i];
        const int kind = definition.typeId();
        if (!definition.isVisible() || kind < MsrAttrDef::Integer || kind > MsrAttrDef::Remark) {
            m_nameWidgets.append(nullptr);
            m_valueWidgets.append(nullptr);
            m_removeButtons.append(nullptr);
            continue;
        }
        const bool isSet = m_attrList->isSet(i);
        if (kind == MsrAttrDef::Integer)
            addIntegerRow(static_cast<const TqnSD::MsrAttrDefInteger&>(definition), isSet, m_attrList->getInt(i));
        else if (kind == MsrAttrDef::Double)
            addDoubleRow(static_cast<const TqnSD::MsrAttrDefDouble&>(definition), isSet, m_attrList->getDouble(i));
        else
            addStringRow(
                static_cast<const TqnSD::MsrAttrDefString&>(definition), isSet, fromUtf16(m_attrList->getString(i)));
        if (m_editDefinitions) {
            auto* edit = static_cast<QLineEdit*>(m_nameWidgets.last());
            connect(edit, &QLineEdit::textEdited, m_nameMapper, qOverload<>(&QSignalMapper::map));
            m_nameMapper->setMapping(edit, i);
        }
        addRemoveButton(i);
        // Remarks come after every other field, wherever the template puts them.
        const int row = kind == MsrAttrDef::Remark ? i + n : i;
        m_fieldLayout->addWidget(m_nameWidgets.last(), row, 0);
        if (m_valueWidgets.last() != nullptr)
            m_fieldLayout->addWidget(m_valueWidgets.last(), row, 1);
        if (m_editDefinitions && kind != MsrAttrDef::Remark) {
            m_removeButtons.last()->setParent(m_scrollWidget);
            m_fieldLayout->addWidget(m_removeButtons.last(), row, 2);
        }
    }
    m_addButton->setVisible(m_editDefinitions);
    if (m_editDefinitions)
        m_fieldLayout->addWidget(m_addButton, m_fieldLayout->rowCount(), 0);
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
    if (!m_attrList || index < 0 || index >= m_nameWidgets.size() || index >= m_attrList->definitions().count())
        return;
    auto* edit = qobject_cast<QLineEdit*>(m_nameWidgets[index]);
    if (edit == nullptr)
        return;
    const QString text = edit->text();
    if (text == fromUtf16(m_attrList->definitions()[index].name()))
        return;
    m_attrList->definitions().setName(index, utf16Of(text));
    emit attrDefChanged();
}

void UserFieldsFrame::removeAttrDef(int index)
{
    if (!m_attrList || index < 0 || index >= m_attrList->definitions().count())
        throw Ulv::IndexOutOfBoundsException("UserFieldsFrame::removeAttrDef");
    const QString name = fromUtf16(m_attrList->definitions()[index].name());
    if (MsgBox::warning(this, tr("Delete Info Item"), tr("The following item will be deleted:\n %1").arg(name),
            MsgBox::Ok, MsgBox::Cancel)
        != MsgBox::Ok)
        return;
    if (!m_attrList->remove(index)) {
        MsgBox::customButtons(
            this, tr("Delete Failed"), tr("The item could not be deleted."), tr("Ok"), QString(), QString(), -1);
        return;
    }
    emit attrDefChanged();
    rebuild();
}

void UserFieldsFrame::addAttrDef()
{
    if (!m_attrList)
        return;
    if (m_maxCount >= 0 && m_attrList->definitions().count() >= m_maxCount) {
        MsgBox::customButtons(this, tr("Maximum Reached"),
            tr("A maximum of %1 Info Items can be created.").arg(m_maxCount), tr("Ok"), QString(), QString(), -1);
        return;
    }
    NewAttrDefDlg dialog(*m_attrList, m_maxNameLength, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    emit attrDefChanged();
    rebuild();
}

bool UserFieldsFrame::valueText(int index, bool allowText, QString* text)
{
    QWidget* widget = m_valueWidgets.value(index);
    const MsrAttrDef& definition = m_attrList->definitions()[index];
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

// The text a number row is built with for its stored value.
QString shownText(const TqnSD::MsrAttrList& list, int index)
{
    const TqnSD::MsrAttrDef& definition = list.definitions()[index];
    if (definition.typeId() == TqnSD::MsrAttrDef::Integer)
        return QString::number(list.getInt(index));
    return TqnSD::numberAttributeText(
        static_cast<const TqnSD::MsrAttrDefDouble&>(definition), list.getDouble(index), Tqn::currentUnitIndex());
}

} // namespace

bool UserFieldsFrame::readInteger(int index, bool validate)
{
    const auto& definition = static_cast<const TqnSD::MsrAttrDefInteger&>(m_attrList->definitions()[index]);
    if (keepsItsValue(*m_attrList, index, definition.items().count()))
        return true;
    const QString name = fromUtf16(definition.name());
    QString text;
    if (!valueText(index, false, &text))
        return false;
    auto* combo = qobject_cast<QComboBox*>(m_valueWidgets[index]);
    if (validate && combo != nullptr && definition.isImmutable() && combo->isEditable()) {
        MsgBox::warning(this, tr("Invalid Value"), tr("Select a valid value for \"%1\".").arg(name), MsgBox::Ok);
        return false;
    }
    if (m_attrList->isSet(index) && text == shownText(*m_attrList, index))
        return true;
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
    else if (m_attrList->isSet(index) && m_attrList->getInt(index) == value) {
        return true;
    }
    // An immutable field with items takes the chosen item even over a value it had.
    if (definition.isImmutable() && definition.items().count() > 0)
        m_attrList->setInt(index, value);
    else
        (void)m_attrList->set(index, int32_t(value));
    return true;
}

bool UserFieldsFrame::readDouble(int index, bool validate)
{
    const auto& definition = static_cast<const TqnSD::MsrAttrDefDouble&>(m_attrList->definitions()[index]);
    if (keepsItsValue(*m_attrList, index, definition.items().count()))
        return true;
    const QString name = fromUtf16(definition.name());
    QString text;
    if (!valueText(index, false, &text))
        return false;
    auto* combo = qobject_cast<QComboBox*>(m_valueWidgets[index]);
    if (validate && combo != nullptr && definition.isImmutable() && combo->isEditable()) {
        MsgBox::warning(this, tr("Invalid Value"), tr("Select a valid value for \"%1\".").arg(name), MsgBox::Ok);
        return false;
    }
    // A value as its row shows it is the stored one: looking at the screen changes nothing.
    if (m_attrList->isSet(index) && text == shownText(*m_attrList, index))
        return true;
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
    else if (m_attrList->isSet(index) && Ulv::exactlyEqual(m_attrList->getDouble(index), value)) {
        return true;
    }
    if (definition.isImmutable() && definition.items().count() > 0)
        m_attrList->setDouble(index, value);
    else
        (void)m_attrList->set(index, value);
    return true;
}

bool UserFieldsFrame::readString(int index, bool validate)
{
    const auto& definition = static_cast<const TqnSD::MsrAttrDefString&>(m_attrList->definitions()[index]);
    if (keepsItsValue(*m_attrList, index, definition.itemCount()))
        return true;
    const QString name = fromUtf16(definition.name());
    QString text;
    if (!valueText(index, true, &text))
        return false;
    auto* combo = qobject_cast<QComboBox*>(m_valueWidgets[index]);
    if (validate && combo != nullptr && definition.isImmutable() && combo->isEditable()) {
        MsgBox::warning(this, tr("Invalid Value"), tr("Select a valid value for \"%1\".").arg(name), MsgBox::Ok);
        return false;
    }
    if (!validate || !text.isEmpty() || definition.emptyOk) {
        if (text != fromUtf16(m_attrList->getString(index)))
            (void)m_attrList->set(index, text.isEmpty() ? nullptr : utf16Of(text));
        return true;
    }
    MsgBox::critical(this, tr("Invalid Field"), tr("Field %1 must not be empty.").arg(name), MsgBox::Ok);
    return false;
}

bool UserFieldsFrame::apply(TqnSD::MsrAttrList& target, bool validate)
{
    if (!m_attrList)
        return false;
    const TqnSD::MsrAttrDefList& definitions = m_attrList->definitions();
    if (m_editDefinitions) {
        for (int i = 0; i < definitions.count(); ++i) {
            const char16_t* name = definitions[i].name();
            if (name == nullptr || name[0] == 0) {
                MsgBox::customButtons(
                    this, tr("Invalid Name"), tr("All fields must have a name."), tr("Ok"), QString(), QString(), -1);
                return false;
            }
        }
        // Two fields of one name could not be told apart in the values, the reports or the
        // workshop: a rename to a name in use is refused as adding one is.
        for (int i = 1; i < definitions.count(); ++i) {
            for (int j = 0; j < i; ++j) {
                if (std::u16string_view(definitions[i].name()) == std::u16string_view(definitions[j].name())) {
                    NewAttrDefDlg::refuseNameInUse(this);
                    return false;
                }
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
    if (m_attrList->isChanged() || m_attrList->definitions().isChanged()) {
        target = *m_attrList;
        m_attrList->setChanged(false);
        m_attrList->definitions().setChanged(false);
    }
    return true;
}

} // namespace Kit
