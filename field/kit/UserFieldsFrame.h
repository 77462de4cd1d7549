#pragma once

// One editor row per information field: in values mode a label and a value editor per visible
// field, in definitions mode an editable name per field with Remove and an Add button. The
// frame works on its own copy of the list and hands changes over in apply().

#include <QtWidgets/QWidget>

#include <memory>

class QComboBox;
class QGridLayout;
class QPushButton;
class QScrollArea;
class QSignalMapper;

namespace TqnSD {
class MsrAttrDef;
class MsrAttrDefDouble;
class MsrAttrDefInteger;
class MsrAttrDefString;
class MsrAttrList;
} // namespace TqnSD

namespace Kit {

class LineEdit;

class UserFieldsFrame : public QWidget {
    Q_OBJECT
public:
    explicit UserFieldsFrame(QWidget* parent = nullptr);
    ~UserFieldsFrame() override;

    // Takes a deep copy of list and rebuilds the rows; the caller keeps its list.
    void setAttrList(const TqnSD::MsrAttrList& list);
    // Reads the editors back into the working copy, validates when asked and, when anything
    // changed, copies the working copy into target. False (target untouched) without a working
    // copy or when a check failed; the failed check has shown its message.
    bool apply(TqnSD::MsrAttrList& target, bool validate);

    const TqnSD::MsrAttrList* workingCopy() const { return m_attrList.get(); }

    // Set by the owner before setAttrList.
    bool m_editDefinitions = false;
    int m_maxCount = -1;
    int m_maxNameLength = 32767;
    int m_maxValueLength = 32767;

    // One entry per definition, null where the definition has no row.
    QList<QWidget*> m_nameWidgets;
    QList<QWidget*> m_valueWidgets;
    QList<QPushButton*> m_removeButtons;
    QPushButton* m_addButton = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_scrollWidget = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    QGridLayout* m_fieldLayout = nullptr;

signals:
    void attrDefChanged();

public slots:
    void comboActivated(QWidget* widget);
    void nameEditChanged(int index);
    void removeAttrDef(int index);
    void addAttrDef();

private:
    LineEdit* createLineEdit(
        QWidget* parent, const QString& text, bool alignTop, int inputKind, int maxLength, bool readOnly);
    QComboBox* createComboBox(
        const QString& text, const QStringList& items, int inputKind, int maxLength, bool immutable);
    void addRemoveButton(int index);
    QWidget* nameWidget(const TqnSD::MsrAttrDef& definition, bool readOnly, bool alignTop);
    void addIntegerRow(const TqnSD::MsrAttrDefInteger& definition, bool isSet, int value);
    void addDoubleRow(const TqnSD::MsrAttrDefDouble& definition, bool isSet, double value);
    void addStringRow(const TqnSD::MsrAttrDefString& definition, bool isSet, const QString& value);
    void clearRows();
    void rebuild();
    // The text of a value editor; false (message shown) for an editor of no known kind.
    bool valueText(int index, bool allowText, QString* text);
    bool readInteger(int index, bool validate);
    bool readDouble(int index, bool validate);
    bool readString(int index, bool validate);

    std::unique_ptr<TqnSD::MsrAttrList> m_attrList;
    QSignalMapper* m_comboMapper = nullptr;
    QSignalMapper* m_nameMapper = nullptr;
    QSignalMapper* m_removeMapper = nullptr;
};

} // namespace Kit
