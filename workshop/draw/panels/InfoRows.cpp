/*
 * Small helpers for building information rows: findProperty's result can go straight into
 * isShownPrice, which accepts null, and then be formatted by propertyValueText. The widget helpers
 * give their parent ownership of what they return.
 */
#include "workshop/draw/panels/InfoRows.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "base/text/ValueFormatter.h"
#include "workshop/draw/panels/DrawIcons.h"

namespace DrawingModule {

const Tqn::Property* findProperty(const std::vector<Tqn::Property>& properties, int32_t fieldId)
{
    const auto found = std::find_if(properties.begin(), properties.end(),
        [fieldId](const Tqn::Property& property) { return property.fieldId == fieldId; });
    // Points into the caller's vector, so it holds only until that vector changes or goes.
    return found == properties.end() ? nullptr : &*found;
}

bool isShownPrice(const Tqn::Property* property)
{
    return property != nullptr && property->isVisible && !property->value.isEmpty();
}

QString propertyValueText(const Tqn::Property& property)
{
    return Tqn::formatValueText(property.type, property.value, true, Tqn::ValueFormatter::current());
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The default format guesses from the text whether it is markup; plain text turns that guess
    // off.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QPushButton* rowButton(const QString& objectName, const QString& iconFile, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setMaximumSize(24, 24);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(drawIcon(iconFile));
    button->setIconSize(QSize(24, 24));
    button->setFlat(true);
    // In a dialog an auto-default button can be pressed by the Enter key; a row's button must not
    // be.
    button->setAutoDefault(false);
    return button;
}

QListWidget* infoList(QWidget* page)
{
    // Installs itself on the page, which must not have a layout yet.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(page);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(list);
    return list;
}

// Names that differ only in case give 0, so a merge using this order treats "Bolt" and "bolt" as
// the same row.
int compareNamesNoCase(const std::string& a, const std::string& b)
{
    return QString::compare(QString::fromStdString(a), QString::fromStdString(b), Qt::CaseInsensitive);
}

} // namespace DrawingModule
