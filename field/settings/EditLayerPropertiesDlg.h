#pragma once
// The editor of one layer property list: the list's name, each property's name and colour,
// adding and removing properties and deleting the whole list. It works on its own copy and hands
// it back; the caller stores it (or removes the list's file) and never sees a half-edited list.

#include "kit/Dialog.h"

#include <QtCore/QList>
#include <QtCore/QSignalMapper>
#include <QtCore/QStringList>

#include <memory>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace FieldCore {
class LayerPropertyList;
}
namespace Kit {
class LineEdit;
}

namespace Field {

class EditLayerPropertiesDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // otherNames: the names of every other stored list, kept alive by the caller while the
    // dialog runs.
    EditLayerPropertiesDlg(const FieldCore::LayerPropertyList& list, const QStringList* otherNames, QWidget* parent);
    ~EditLayerPropertiesDlg() override;

    // True once the user confirmed deleting the whole list.
    bool listDeleted() const { return m_listDeleted; }
    // The edited copy, valid while the dialog lives.
    FieldCore::LayerPropertyList* layerPropertyList() const { return m_list.get(); }

    // The form ("EditLayerPropertiesDlgClass").
    QGroupBox* groupBox = nullptr;
    QLabel* listNameLabel = nullptr;
    Kit::LineEdit* listNameEdit = nullptr;
    QPushButton* removeListButton = nullptr;
    QScrollArea* itemScrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QGridLayout* itemsLayout = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* addButton = nullptr;

    // One entry per property row, in row order.
    QList<QLabel*> numberLabels;
    QList<Kit::LineEdit*> nameEdits;
    QList<QPushButton*> colorButtons;
    QList<QPushButton*> removeButtons;

public slots:
    void on_removeListButton_clicked();
    void addItemButtonClicked();
    void nameEditChanged(int index);
    void colorButtonClicked(int index);
    void removeButtonClicked(int index);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void setupUi();
    void rebuildRows();
    bool checkListName();
    bool checkPropertyName(const QString& name, bool allowOne);

    std::unique_ptr<FieldCore::LayerPropertyList> m_list;
    const QStringList* m_otherNames;
    bool m_listDeleted = false;
    QSignalMapper* m_nameMapper = nullptr;
    QSignalMapper* m_colorMapper = nullptr;
    QSignalMapper* m_removeMapper = nullptr;
};

// Deletes each widget of the list, after removing its mapping when a mapper is given, and empties
// the list.
template <class W> void deleteMappedWidgets(QList<W*>& widgets, QSignalMapper* mapper)
{
    for (W* widget : widgets) {
        if (mapper != nullptr)
            mapper->removeMappings(widget);
        delete widget;
    }
    widgets.clear();
}

// The style sheet of a colour button.
QString colorButtonStyle(int red, int green, int blue);

} // namespace Field
