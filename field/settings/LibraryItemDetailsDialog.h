#pragma once
// The details of one library item that a measurement refers to: its name, its properties, its
// picture from the active library and its shape. A box whose content is missing (no library,
// no picture column, no shape) stays hidden.

#include "kit/Dialog.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace Tqn {
class FieldsWidget;
struct CutoutInfo;
struct Material;
struct NamedItem;
struct Profile;
enum class LibraryTableKind;
} // namespace Tqn

namespace Field {

class LibraryItemDetailsDialog : public Kit::Dialog {
    Q_OBJECT
public:
    LibraryItemDetailsDialog(QWidget* parent, const Tqn::Profile& profile);
    LibraryItemDetailsDialog(QWidget* parent, const Tqn::Material& material);
    LibraryItemDetailsDialog(QWidget* parent, const Tqn::CutoutInfo& cutout);
    ~LibraryItemDetailsDialog() override;

    // The captions and values of the rows, in order (the name first).
    QStringList captions() const;
    QStringList values() const;

    // The form ("LibraryItemDetailsDialogClass").
    QGroupBox* groupBox = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    Tqn::FieldsWidget* fieldsWidget = nullptr;
    QGroupBox* imageGroupBox = nullptr;
    QLabel* imageLabel = nullptr;
    QGroupBox* shapeGroupBox = nullptr;
    QLabel* shapeLabel = nullptr;
    QPushButton* closeButton = nullptr;

private:
    void setupUi();
    void addFields(const Tqn::NamedItem& item, Tqn::LibraryTableKind kind);
    void showPicture(const Tqn::NamedItem& item, Tqn::LibraryTableKind kind);
    void finish();

    QStringList m_captionTexts;
    QList<QLabel*> m_values;
};

} // namespace Field
