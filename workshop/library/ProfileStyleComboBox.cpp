#include "workshop/library/ProfileStyleComboBox.h"

#include "widgets/models/PropertyTableModel.h"
#include "workshop/library/EditProfileStyleDialog.h"
#include "workshop/library/ShapePreview.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>

namespace LibraryModule {

namespace {

constexpr int kLineInset = 5;
constexpr int kDelegateWidth = 100;

// Draws the list of the combo box: the presets as lines, the custom entry as text.
class PopupItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const int row = index.row();
        if (row >= 0 && row < kProfileStylePresetCount) {
            drawProfileStyleLine(*painter, option.rect, profileStylePresets()[static_cast<size_t>(row)]);
            return;
        }
        painter->save();
        painter->drawText(QRectF(option.rect),
            ProfileStyleComboBox::tr("<custom>", "placeholder for custom profile style"), QTextOption());
        painter->restore();
    }
};

Tqn::ProfileStyle styleOfCell(const QModelIndex& index)
{
    const auto* model = qobject_cast<const Tqn::PropertyTableModel*>(index.model());
    const QVariant value = model ? model->value(index) : index.data(Qt::EditRole);
    return Tqn::profileStyleFromBytes(value.toByteArray());
}

} // namespace

const std::array<Tqn::ProfileStyle, kProfileStylePresetCount>& profileStylePresets()
{
    static const std::array<Tqn::ProfileStyle, kProfileStylePresetCount> presets {
        Tqn::ProfileStyle { 3, {} },
        Tqn::ProfileStyle { 5, {} },
        Tqn::ProfileStyle { 3, { 4.0, 4.0 } },
        Tqn::ProfileStyle { 3, { 1.0 / 3.0, 7.0 / 3.0 } },
        Tqn::ProfileStyle { 3, { 4.0, 7.0 / 3.0, 1.0 / 3.0, 7.0 / 3.0 } },
    };
    return presets;
}

int profileStyleEntry(const Tqn::ProfileStyle& style)
{
    const auto& presets = profileStylePresets();
    for (size_t i = 0; i < presets.size(); ++i) {
        if (presets[i] == style)
            return static_cast<int>(i);
    }
    return kCustomProfileStyleEntry;
}

void drawProfileStyleLine(QPainter& painter, const QRect& rect, const Tqn::ProfileStyle& style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Tqn::makePen(style, Qt::black));
    const int y = (rect.top() + rect.bottom()) / 2;
    painter.drawLine(rect.left() + kLineInset, y, rect.right() - kLineInset, y);
    painter.restore();
}

ProfileStyleComboBox::ProfileStyleComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // Ours run first: the style is settled before anyone else hears of a pick.
    connect(this, &QComboBox::currentIndexChanged, this, &ProfileStyleComboBox::onCurrentIndexChanged);
    connect(this, &QComboBox::activated, this, &ProfileStyleComboBox::onActivated);
    setItemDelegate(new PopupItemDelegate(this));
    for (int i = 0; i <= kCustomProfileStyleEntry; ++i)
        addItem(QString());
}

void ProfileStyleComboBox::setProfileStyle(const Tqn::ProfileStyle& style)
{
    m_style = style;
    setCurrentIndex(profileStyleEntry(style));
    update();
}

void ProfileStyleComboBox::onActivated(int index)
{
    if (index != kCustomProfileStyleEntry)
        return;
    EditProfileStyleDialog dialog(m_style, this);
    if (dialog.exec() == QDialog::Accepted)
        m_style = dialog.style();
    update();
}

void ProfileStyleComboBox::onCurrentIndexChanged(int index)
{
    if (index >= 0 && index < kProfileStylePresetCount)
        m_style = profileStylePresets()[static_cast<size_t>(index)];
    update();
}

void ProfileStyleComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    if (currentIndex() < 0)
        return;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    QPainter painter(this);
    drawProfileStyleLine(painter, field, m_style);
}

void ProfileStyleItemDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    drawProfileStyleLine(*painter, option.rect, styleOfCell(index));
}

QSize ProfileStyleItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(kDelegateWidth, option.rect.height());
}

QWidget* ProfileStyleItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new ProfileStyleComboBox(parent);
    connect(editor, &QComboBox::activated, this, &ProfileStyleItemDelegate::onValueSet);
    return editor;
}

void ProfileStyleItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<ProfileStyleComboBox*>(editor);
    if (combo == nullptr)
        return;
    combo->setProfileStyle(styleOfCell(index));
    combo->showPopup();
}

void ProfileStyleItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<ProfileStyleComboBox*>(editor);
    if (combo == nullptr)
        return;
    const QByteArray bytes = Tqn::profileStyleToBytes(combo->profileStyle());
    if (auto* table = qobject_cast<Tqn::PropertyTableModel*>(model))
        table->setValue(index, bytes);
    else
        model->setData(index, bytes, Qt::EditRole);
}

void ProfileStyleItemDelegate::onValueSet()
{
    auto* editor = qobject_cast<QWidget*>(sender());
    if (editor == nullptr)
        return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

} // namespace LibraryModule
