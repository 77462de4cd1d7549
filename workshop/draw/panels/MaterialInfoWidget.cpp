/*
 * Shows each material of the sketches as a row with its prices, its summed areas and a red note on
 * where the library now differs. MaterialInfoWidget::setMaterials hands mergeSortedRows the sort
 * order and the callbacks that refresh or create a row. A row lays out its labels once, in its
 * constructor; after that setArea replaces the area text and updateLibraryMark the note. The areas
 * arrive as a ShapeAreaSum, which shapeAreaText turns into lines. A click on a row's change button
 * travels up through the page as the changeMaterial signal.
 */
#include "workshop/draw/panels/MaterialInfoWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtGui/QShowEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

#include "base/text/ValueFormatter.h"
#include "workshop/draw/panels/InfoRows.h"
#include "workshop/draw/panels/ToolbarButton.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryModule.h"

namespace DrawingModule {

namespace {

// Looks up a text in the one translation context that the free functions and the row widget share.
// QT_TRANSLATE_NOOP at the callers only marks the literal for extraction; the translation happens
// here, at run time.
QString trMaterialRow(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("MaterialItemInfoWidget", text, disambiguation);
}

QString areaText(double area)
{
    return Tqn::formatValueText(
        Tqn::PropertyType::LargeArea, Tqn::Value::fromDecimal(area), true, Tqn::ValueFormatter::current());
}

// Entries without material after all others; names without regard to case.
int compareMaterials(const MaterialUsage& a, const MaterialUsage& b)
{
    // Two entries without material give 1 - 1 = 0 and are equal; if only a lacks one, 1 - 0 = 1
    // puts it after b. Past this line both pointers are set, so the names can be read.
    if (!a.material || !b.material)
        return (a.material ? 0 : 1) - (b.material ? 0 : 1);
    return compareNamesNoCase(a.material->name, b.material->name);
}

// A price the material is sold by: a number other than zero.
bool isNonZeroPrice(const Tqn::Property* property)
{
    if (property == nullptr)
        return false;
    const Tqn::Value& value = property->value;
    // Values of any other kind, and decimals that are infinite or not a number, count as no price.
    // A negative number does count.
    return (value.kind() == Tqn::Value::Decimal && std::isfinite(value.toDecimal())
               && std::fabs(value.toDecimal()) > 0.0)
        || (value.kind() == Tqn::Value::Integer && value.toInteger() != 0);
}

} // namespace

QStringList libraryChanges(const Tqn::Material& kept)
{
    QStringList changes;
    // Asked before instance(), since Draw can run without the Library module. With no library
    // there is nothing to compare, so no change is reported.
    if (!LibraryModule::Module::exists())
        return changes;
    const std::shared_ptr<LibraryModule::LibraryDatabase> database = LibraryModule::Module::instance().database();
    if (!database)
        return changes;
    const Tqn::Material now = database->itemById(kept.id);
    // A default id in the answer means that the library has no record under the kept id. The
    // function returns here, because comparing with the empty record would add a name line and
    // price lines that mean nothing.
    if (now.id == Tqn::LibraryId()) {
        changes << trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget",
            "Not in the library (any more): the name and prices shown are the drawing's own."));
        return changes;
    }
    if (now.name != kept.name)
        changes << trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "The library names it \"%1\" now."))
                       .arg(QString::fromStdString(now.name));
    // Each sentence is stored whole, not pieced together, so that it can be translated as one; %1
    // takes the library's present price.
    const struct {
        int32_t fieldId;
        const char* changed;
        const char* dropped;
    } prices[] = {
        { LibraryModule::FieldId::UnitPrice,
            QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "The library's unit price is %1 now."),
            QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "The library has no unit price for it now.") },
        { LibraryModule::FieldId::AreaPrice,
            QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "The library's area price is %1 now."),
            QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "The library has no area price for it now.") },
    };
    for (const auto& price : prices) {
        const Tqn::Property* before = findProperty(kept.properties, price.fieldId);
        const Tqn::Property* after = findProperty(now.properties, price.fieldId);
        // Prices are compared by the text the user would read, so a difference that the text does
        // not show gives no line. A missing property and an empty value both become an empty text.
        // If the drawing keeps a price and the library has none, afterText is empty and the "no
        // price" sentence is used; if both are empty, the price is skipped.
        const QString beforeText
            = before != nullptr && !before->value.isEmpty() ? propertyValueText(*before) : QString();
        const QString afterText = after != nullptr && !after->value.isEmpty() ? propertyValueText(*after) : QString();
        if (beforeText == afterText)
            continue;
        changes << (afterText.isEmpty() ? trMaterialRow(price.dropped) : trMaterialRow(price.changed).arg(afterText));
    }
    return changes;
}

QString noClosedOutlineText(const std::vector<std::string>& names)
{
    // The names "Island", "" and "Top" give "No closed outline: Island, Top"; if every name is
    // empty, the text stands without a list.
    QStringList named;
    for (const std::string& name : names) {
        if (!name.empty())
            named << QString::fromStdString(name);
    }
    // The words the quote uses where it leaves such a piece's stone out.
    if (named.isEmpty())
        return trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "No closed outline"));
    return trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "No closed outline: %1"))
        .arg(named.join(QStringLiteral(", ")));
}

void ShapeAreaSum::add(std::optional<double> shapeArea, double sketchBoundingArea, const std::string& name)
{
    // A missing shape area is recorded by name and not added as 0, while the bounding box below
    // counts in either case. Adding a sketch of 2 in a box of 3, then one without outline in a box
    // of 4, leaves area 2, withOutline 1, one name and boundingArea 7.
    if (shapeArea) {
        area += *shapeArea;
        ++withOutline;
    }
    else {
        withoutOutline.push_back(name);
    }
    boundingArea += sketchBoundingArea;
}

QString shapeAreaText(const ShapeAreaSum& sum, const QString& suffix)
{
    QStringList lines;
    // A sum without any sketch shows a zero area, but one made up only of sketches without a
    // closed outline shows no area line, since 0 would read as a measured value. A mix gives both
    // lines, the area first.
    if (sum.withOutline > 0 || sum.withoutOutline.empty())
        lines << areaText(sum.area) + suffix;
    if (!sum.withoutOutline.empty())
        lines << noClosedOutlineText(sum.withoutOutline);
    return lines.join(QLatin1Char('\n'));
}

// The material may be null: the row then reads "(none)", has no price lines, hides the info button
// and leaves m_libraryLabel null.
MaterialItemInfoWidget::MaterialItemInfoWidget(std::shared_ptr<const Tqn::Material> material, QWidget* parent)
    : QWidget(parent)
    , m_material(std::move(material))
{
    setObjectName(QStringLiteral("MaterialItemInfoWidget"));
    resize(300, 100);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setColumnStretch(0, 1);
    auto* info = new QGridLayout();
    info->setObjectName(QStringLiteral("materialInfoGridLayout"));
    info->setHorizontalSpacing(6);
    info->setVerticalSpacing(3);
    // The side margins stay as the layout reports them; only top and bottom are set to 3.
    const QMargins defaults = info->contentsMargins();
    info->setContentsMargins(defaults.left(), 3, defaults.right(), 3);
    auto* infoColumn = new QVBoxLayout();
    infoColumn->setSpacing(0);
    infoColumn->addLayout(info);
    grid->addLayout(infoColumn, 0, 0);
    auto* buttons = new QGridLayout();
    buttons->setObjectName(QStringLiteral("gridLayout_2"));
    buttons->setHorizontalSpacing(6);
    buttons->setVerticalSpacing(0);
    buttons->setContentsMargins(0, 6, 4, 6);
    m_changeButton = rowButton(QStringLiteral("changeMaterialButton"), QStringLiteral("select_material.png"), this);
    m_changeButton->setToolTip(trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "Change material")));
    m_changeButton->setWhatsThis(trMaterialRow(QT_TRANSLATE_NOOP(
        "MaterialItemInfoWidget", "Opens a dialog where you can select a material from the Library module.")));
    m_infoButton = rowButton(QStringLiteral("infoButton"), QStringLiteral("info.png"), this);
    m_infoButton->setToolTip(trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "Show details")));
    m_infoButton->setWhatsThis(
        trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "Displays detailed information for this material.")));
    buttons->addWidget(m_changeButton, 0, 0);
    buttons->addWidget(m_infoButton, 0, 1);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    grid->addLayout(buttons, 0, 1);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0, 1, 2);

    info->addWidget(plainLabel(trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "Material:")), this), 0, 0);
    info->addWidget(
        plainLabel(m_material ? QString::fromStdString(m_material->name)
                              : QCoreApplication::translate("MaterialItemInfoWidget", "(none)", "no material"),
            this),
        0, 1);
    info->setColumnStretch(1, 1);
    // The next free grid row. Each price shown takes one, so with two prices the area lands in row
    // 3, and without any in row 1.
    int next = 1;
    if (m_material) {
        const Tqn::Property* unit = findProperty(m_material->properties, LibraryModule::FieldId::UnitPrice);
        const Tqn::Property* byArea = findProperty(m_material->properties, LibraryModule::FieldId::AreaPrice);
        // The prices the quote charges: a material priced per area shows its area price even
        // where the library hides that column, and not a unit price of zero beside it.
        const bool priced = isNonZeroPrice(unit) || isNonZeroPrice(byArea);
        // As soon as one of the two prices is non-zero, the other appears only if it is non-zero
        // too. If neither is, isShownPrice decides for each by itself.
        const auto shown
            = [priced](const Tqn::Property* price) { return priced ? isNonZeroPrice(price) : isShownPrice(price); };
        if (shown(unit)) {
            info->addWidget(
                plainLabel(byArea ? trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "Unit price:"))
                                  : trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "Price:")),
                    this),
                next, 0);
            info->addWidget(plainLabel(propertyValueText(*unit), this), next, 1);
            ++next;
        }
        // The caption depends on whether the other property exists, not on whether it is shown. A
        // stored unit price of 0 beside an area price of 80 hides the unit line but still gives
        // "Area price:"; with no unit property at all it is just "Price:".
        if (shown(byArea)) {
            info->addWidget(plainLabel(unit ? trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "Area price:"))
                                            : trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "Price:")),
                                this),
                next, 0);
            info->addWidget(plainLabel(propertyValueText(*byArea), this), next, 1);
            ++next;
        }
    }
    // Aligned to the top because the area text beside it runs over several lines.
    info->addWidget(plainLabel(trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget", "Area:")), this), next, 0,
        Qt::AlignLeft | Qt::AlignTop);
    // Stays empty until setArea is called, which setMaterials does right after creating a row.
    m_areaLabel = plainLabel(QString(), this);
    info->addWidget(m_areaLabel, next, 1);
    if (m_material) {
        // The shape's area above has the openings of library sinks and hobs taken away; the
        // quote sells those as cutouts and prices the stone around them whole.
        QLabel* priced = plainLabel(trMaterialRow(QT_TRANSLATE_NOOP("MaterialItemInfoWidget",
                                        "The quote prices the stone without taking away the openings of "
                                        "library cutouts (sinks, hobs): it sells those as cutouts.")),
            this);
        priced->setObjectName(QStringLiteral("quotedAreaLabel"));
        priced->setWordWrap(true);
        infoColumn->addWidget(priced);
        m_libraryLabel = plainLabel(QString(), this);
        m_libraryLabel->setObjectName(QStringLiteral("libraryChangedLabel"));
        m_libraryLabel->setWordWrap(true);
        m_libraryLabel->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0)"));
        infoColumn->addWidget(m_libraryLabel);
        updateLibraryMark();
    }
    else {
        m_infoButton->hide();
    }
    // Connects the clicks by name: on_infoButton_clicked and on_changeMaterialButton_clicked find
    // the child widgets called infoButton and changeMaterialButton. It must run after both buttons
    // exist, and renaming a button or a slot alone breaks the link at run time without a compile
    // error.
    QMetaObject::connectSlotsByName(this);
}

void MaterialItemInfoWidget::updateLibraryMark()
{
    // The row of sketches without material never creates this label.
    if (m_libraryLabel == nullptr)
        return;
    const QStringList changes = m_material ? libraryChanges(*m_material) : QStringList();
    m_libraryLabel->setText(changes.join(QLatin1Char('\n')));
    // A hidden label takes no room in the layout, so a row that agrees with the library stays
    // compact.
    m_libraryLabel->setVisible(!changes.isEmpty());
}

void MaterialItemInfoWidget::showEvent(QShowEvent* event)
{
    // The library may have changed while Draw was out of sight.
    updateLibraryMark();
    QWidget::showEvent(event);
}

MaterialItemInfoWidget::~MaterialItemInfoWidget() = default;

void MaterialItemInfoWidget::setArea(const ShapeAreaSum& areas)
{
    // Replaces the whole text: the shape area and any sketches without outline first, the bounding
    // box on the last line. Only the shape line may be missing; the bounding box is always given.
    m_areaLabel->setText(
        shapeAreaText(
            areas, QLatin1Char(' ') + QCoreApplication::translate("MaterialItemInfoWidget", "(shape)", "shape area"))
        + QLatin1Char('\n') + areaText(areas.boundingArea) + QLatin1Char(' ')
        + QCoreApplication::translate("MaterialItemInfoWidget", "(bounding box)", "bounding box area"));
}

void MaterialItemInfoWidget::on_infoButton_clicked()
{
    if (!m_material)
        return;
    // Opens the tip at the button's top right corner in screen coordinates. The callback supplies
    // each property's caption from its field id and the name stored with it.
    showSketchToolTip(
        m_infoButton->mapToGlobal(m_infoButton->rect().topRight()), m_material->name, m_material->properties,
        [](int32_t fieldId, const Tqn::Property& property) {
            return LibraryModule::getMaterialPropertyName(fieldId, QString::fromStdString(property.name));
        },
        QString(), true);
}

void MaterialItemInfoWidget::on_changeMaterialButton_clicked()
{
    // Sends null for the row without material, so receivers have to expect it. Otherwise the
    // pointer is borrowed from the row's shared pointer and is no share in the material.
    emit changeMaterial(m_material.get());
}

MaterialInfoWidget::MaterialInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_list(infoList(this))
{
}

MaterialInfoWidget::~MaterialInfoWidget() = default;

MaterialItemInfoWidget* MaterialInfoWidget::row(int index) const
{
    return qobject_cast<MaterialItemInfoWidget*>(m_list->itemWidget(m_list->item(index)));
}

void MaterialInfoWidget::setMaterials(std::vector<MaterialUsage>& materials)
{
    mergeSortedRows(
        m_list, m_rows, materials, compareMaterials,
        [](QWidget* widget, const MaterialUsage& usage) {
            // The unchecked cast relies on this list holding only the widgets made by the callback
            // below.
            static_cast<MaterialItemInfoWidget*>(widget)->setArea(usage.areas);
        },
        [this](const MaterialUsage& usage) {
            auto* widget = new MaterialItemInfoWidget(usage.material, m_list);
            widget->setArea(usage.areas);
            // Signal to signal: the page passes a row's request on unchanged. The connection is
            // made once, at creation, so refreshing a row must not repeat it.
            connect(widget, &MaterialItemInfoWidget::changeMaterial, this, &MaterialInfoWidget::changeMaterial);
            return widget;
        });
}

} // namespace DrawingModule
