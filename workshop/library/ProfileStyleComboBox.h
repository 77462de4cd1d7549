#pragma once
// Choosing a profile's line style: five presets or a custom style made in the style
// dialog, shown as drawn lines. The table delegate draws and edits the profile-style
// cells of the library table with the same combo box.

#include "sketch/ProfileStyle.h"

#include <array>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyledItemDelegate>

class QPainter;
class QRect;

namespace LibraryModule {

inline constexpr int kProfileStylePresetCount = 5;
// The entry after the presets, whose style is whatever the dialog made.
inline constexpr int kCustomProfileStyleEntry = kProfileStylePresetCount;

const std::array<Tqn::ProfileStyle, kProfileStylePresetCount>& profileStylePresets();
// The index of the first preset equal to the style, or the custom entry.
int profileStyleEntry(const Tqn::ProfileStyle& style);

// One black line across the rectangle, 5 pixels in from either side, at its middle.
void drawProfileStyleLine(QPainter& painter, const QRect& rect, const Tqn::ProfileStyle& style);

class ProfileStyleComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ProfileStyleComboBox(QWidget* parent = nullptr);

    const Tqn::ProfileStyle& profileStyle() const { return m_style; }
    void setProfileStyle(const Tqn::ProfileStyle& style);

public slots:
    void onActivated(int index);
    void onCurrentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tqn::ProfileStyle m_style = profileStylePresets()[0];
};

// Works on cells of a property table model: shows the stored style bytes as a line and
// writes the edited style back as bytes.
class ProfileStyleItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

public slots:
    void onValueSet();
};

} // namespace LibraryModule
