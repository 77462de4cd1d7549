/*
 * Keeps a list of row widgets in step with the profiles a sketch uses. setProfiles drops entries
 * that have no profile and merges the others into the rows by name, so a row that stays only gets
 * a new length. A row reads everything else once, in its constructor, and its two buttons reach
 * their slots through their object names. The rows share the page's select function by pointer.
 */
#include "workshop/draw/panels/ProfileInfoWidget.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

#include "base/text/ValueFormatter.h"
#include "sketch/ProfileStyle.h"
#include "workshop/draw/panels/InfoRows.h"
#include "workshop/draw/panels/ToolbarButton.h"
#include "workshop/library/LibraryFields.h"

namespace DrawingModule {

namespace {

// The context must stay the same string as in the QT_TRANSLATE_NOOP marks below, or the lookup
// finds no translation and returns the English text.
QString trProfileRow(const char* text)
{
    return QCoreApplication::translate("ProfileItemInfoWidget", text);
}

// Uses the formatter current at the call, so a label keeps its text after a change of formatter
// until setLength runs again.
QString lengthText(double length)
{
    return Tqn::formatValueText(
        Tqn::PropertyType::LargeLength, Tqn::Value::fromDecimal(length), true, Tqn::ValueFormatter::current());
}

// Dereferences both records unchecked, which is why setProfiles first removes entries without one.
int compareProfiles(const ProfileUsage& a, const ProfileUsage& b)
{
    return compareNamesNoCase(a.displayInfo->profile->name, b.displayInfo->profile->name);
}

} // namespace

// Keeps only the profile of the display info; colour, line width and dashes go into the icon and
// are then dropped. Without a profile an empty one stands in, so m_profile is not null and the
// slots need no check.
ProfileItemInfoWidget::ProfileItemInfoWidget(Tqn::SketchContour::DisplayInfo displayInfo, double length,
    const SelectProfileFunction* select, bool showShape, QWidget* parent)
    : QWidget(parent)
    , m_profile(displayInfo.profile ? displayInfo.profile : std::make_shared<const Tqn::Profile>())
    , m_select(select)
{
    setObjectName(QStringLiteral("ProfileItemInfoWidget"));
    resize(300, 100);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setColumnStretch(1, 1);
    m_imageLabel = new QLabel(this);
    m_imageLabel->setObjectName(QStringLiteral("imageLabel"));
    grid->addWidget(m_imageLabel, 0, 0);
    auto* info = new QGridLayout();
    info->setObjectName(QStringLiteral("profileInfoGridLayout"));
    info->setHorizontalSpacing(6);
    info->setVerticalSpacing(3);
    // Only top and bottom become 3; left and right stay as the layout reports them.
    const QMargins defaults = info->contentsMargins();
    info->setContentsMargins(defaults.left(), 3, defaults.right(), 3);
    grid->addLayout(info, 0, 1);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 6, 4, 6);
    m_selectButton = rowButton(QStringLiteral("selectProfileButton"), QStringLiteral("select_elements.png"), this);
    m_selectButton->setToolTip(trProfileRow(QT_TRANSLATE_NOOP("ProfileItemInfoWidget", "Select profile")));
    m_selectButton->setWhatsThis(trProfileRow(
        QT_TRANSLATE_NOOP("ProfileItemInfoWidget", "Changes the selection to all lines and arcs with this profile.")));
    m_infoButton = rowButton(QStringLiteral("infoButton"), QStringLiteral("info.png"), this);
    m_infoButton->setToolTip(trProfileRow(QT_TRANSLATE_NOOP("ProfileItemInfoWidget", "Show details")));
    m_infoButton->setWhatsThis(
        trProfileRow(QT_TRANSLATE_NOOP("ProfileItemInfoWidget", "Displays detailed information for this profile.")));
    buttons->addWidget(m_selectButton, 0, Qt::AlignTop);
    buttons->addWidget(m_infoButton, 0, Qt::AlignTop);
    grid->addLayout(buttons, 0, 2);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 2, 0, 1, 3);

    // The function can be absent in two ways: no pointer, or a pointer to an empty function. The
    // button is hidden, not left out, so selectProfileButton() still returns a widget.
    if (m_select == nullptr || !*m_select)
        m_selectButton->hide();
    Tqn::ProfileStyle style;
    style.lineWidth = displayInfo.lineWidth;
    style.dashPattern = displayInfo.dashPattern;
    // An empty cross-section makes profileIcon draw a sample line in the given style instead.
    m_imageLabel->setPixmap(profileIcon(showShape ? m_profile->curves : std::vector<Tqn::CompositeCurve2D>(),
        QColor::fromRgb(displayInfo.color), style));

    info->addWidget(plainLabel(trProfileRow(QT_TRANSLATE_NOOP("ProfileItemInfoWidget", "Profile:")), this), 0, 0);
    info->addWidget(plainLabel(QString::fromStdString(m_profile->name), this), 0, 1);
    info->setColumnStretch(1, 1);
    const Tqn::Property* unit = findProperty(m_profile->properties, LibraryModule::FieldId::UnitPrice);
    const Tqn::Property* byLength = findProperty(m_profile->properties, LibraryModule::FieldId::LengthPrice);
    // Row 0 holds the name, and next is the first free row. With both prices shown they take rows
    // 1 and 2 and the length row 3; with neither, the length moves up to row 1.
    int next = 1;
    if (isShownPrice(unit)) {
        // The caption names the kind of price only if the profile also has the other price
        // property; a lone price is simply called "Price:".
        info->addWidget(plainLabel(byLength ? trProfileRow(QT_TRANSLATE_NOOP("ProfileItemInfoWidget", "Unit price:"))
                                            : trProfileRow(QT_TRANSLATE_NOOP("ProfileItemInfoWidget", "Price:")),
                            this),
            next, 0);
        info->addWidget(plainLabel(propertyValueText(*unit), this), next, 1);
        ++next;
    }
    if (isShownPrice(byLength)) {
        info->addWidget(plainLabel(unit ? trProfileRow(QT_TRANSLATE_NOOP("ProfileItemInfoWidget", "Length price:"))
                                        : trProfileRow(QT_TRANSLATE_NOOP("ProfileItemInfoWidget", "Price:")),
                            this),
            next, 0);
        info->addWidget(plainLabel(propertyValueText(*byLength), this), next, 1);
        ++next;
    }
    info->addWidget(plainLabel(trProfileRow(QT_TRANSLATE_NOOP("ProfileItemInfoWidget", "Length:")), this), next, 0);
    m_lengthLabel = plainLabel(QString(), this);
    info->addWidget(m_lengthLabel, next, 1);
    setLength(length);
    // Connects the two on_..._clicked slots by matching the names of child objects, so both
    // buttons must exist by now, and a renamed button would lose its slot.
    QMetaObject::connectSlotsByName(this);
}

ProfileItemInfoWidget::~ProfileItemInfoWidget() = default;

void ProfileItemInfoWidget::setLength(double length)
{
    m_lengthLabel->setText(lengthText(length));
}

void ProfileItemInfoWidget::on_infoButton_clicked()
{
    showSketchToolTip(
        m_infoButton->mapToGlobal(m_infoButton->rect().topRight()), m_profile->name, m_profile->properties,
        [](int32_t fieldId, const Tqn::Property& property) {
            return LibraryModule::getProfilePropertyName(fieldId, QString::fromStdString(property.name));
        },
        QString(), true);
}

// The receiver gets a plain pointer; the profile stays owned by the row's shared pointer.
void ProfileItemInfoWidget::on_selectProfileButton_clicked()
{
    if (m_select != nullptr && *m_select)
        (*m_select)(m_profile.get());
}

ProfileInfoWidget::ProfileInfoWidget(SelectProfileFunction select, QWidget* parent)
    : QWidget(parent)
    , m_list(infoList(this))
    , m_select(std::move(select))
{
}

ProfileInfoWidget::~ProfileInfoWidget() = default;

// Gives null for an index with no row, since there is no item widget to cast.
ProfileItemInfoWidget* ProfileInfoWidget::row(int index) const
{
    return qobject_cast<ProfileItemInfoWidget*>(m_list->itemWidget(m_list->item(index)));
}

void ProfileInfoWidget::setProfiles(std::vector<ProfileUsage>& profiles)
{
    // Entries without a profile have no row: there is nothing to price or to select.
    std::erase_if(
        profiles, [](const ProfileUsage& usage) { return !usage.displayInfo || !usage.displayInfo->profile; });
    // The static_cast relies on the last function being the only maker of rows in this list.
    mergeSortedRows(
        m_list, m_rows, profiles, compareProfiles,
        [](QWidget* widget, const ProfileUsage& usage) {
            static_cast<ProfileItemInfoWidget*>(widget)->setLength(usage.length);
        },
        [this](const ProfileUsage& usage) {
            return new ProfileItemInfoWidget(*usage.displayInfo, usage.length, &m_select, showProfileShapes, m_list);
        });
}

} // namespace DrawingModule
