/*
 * Shows the stored camera setups as a list and passes the corners and lens correction of the
 * selected one to the SlabCreator as target points. m_setups is kept sorted by name without regard
 * to letter case, and its entry i belongs to list row i; one more row at the end holds the add
 * button. Row widgets report clicks by setup name, and the page looks the row up again with
 * lowerBound. A selection change is what updates the creator, while adding, editing and removing
 * change both lists together and then write all setups to the settings.
 */
#include "workshop/slabs/creator/SelectSlabSetupPage.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "base/text/ValueFormatter.h"
#include "icons/Icons.h"
#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/creator/CreatorWidgets.h"
#include "workshop/slabs/creator/EditSlabSetupDialog.h"
#include "workshop/slabs/creator/SlabCreator.h"

namespace SlabInventoryModule {

namespace {

// A named picture, or the fallback while the resources hold none under the name.
QIcon setupIcon(const char* name, const char* fallback)
{
    QIcon icon = Tqn::Icons::icon(QString::fromLatin1(name));
    return icon.isNull() ? Tqn::Icons::icon(QString::fromLatin1(fallback)) : icon;
}

QPushButton* rowButton(QWidget* parent, const char* name, const QIcon& icon, const QString& tip, const QString& help)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setMaximumSize(24, 24);
    button->setFocusPolicy(Qt::NoFocus);
    // In a dialog a push button is auto-default unless told otherwise, and could then be triggered
    // by the Enter key.
    button->setAutoDefault(false);
    button->setToolTip(tip);
    button->setWhatsThis(help);
    return button;
}

// The one name order for sorting, searching and the check for duplicates. "Saw" and "saw" count as
// the same name, so changing it here changes all three.
int compareNames(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// The editor the page uses by default. It gives nothing when the dialog is cancelled, and callers
// then leave the list and the settings alone. A null setup stands for adding, a pointer for
// editing an existing one.
std::optional<SlabSetup> runSetupDialog(
    QWidget* parent, const QString& title, std::function<bool(const QString&)> nameCheck, const SlabSetup* setup)
{
    EditSlabSetupDialog dialog(parent, std::move(nameCheck), setup);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.slabSetup();
}

} // namespace

// ---- one row

SlabSetupItemWidget::SlabSetupItemWidget(const SlabSetup& setup, QWidget* parent)
    : QWidget(parent)
    , m_name(setup.name)
{
    setObjectName(QStringLiteral("SlabSetupItemWidget"));
    resize(400, 93);
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout"));
    {
        QMargins margins = outer->contentsMargins();
        margins.setBottom(0);
        outer->setContentsMargins(margins);
    }
    auto* labels = new QGridLayout;
    labels->setObjectName(QStringLiteral("gridLayout_2"));
    labels->setSpacing(6);
    // Adds a caption and its still empty value label as one row and returns the value label, whose
    // text is set at the end of the constructor.
    auto pair = [&](int row, const QString& caption, const char* captionName, const char* valueName) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(captionName));
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(valueName));
        labels->addWidget(label, row, 0);
        labels->addWidget(value, row, 1);
        return value;
    };
    m_setupLabel = pair(0, tr("Setup:"), "label", "setupLabel");
    m_sizeLabel = pair(1, tr("Size:"), "label_2", "sizeLabel");
    m_fixedCameraLabel = pair(2, tr("Fixed camera:"), "label_3", "fixedCameraLabel");
    m_lensCorrectionLabel = pair(3, tr("Lens correction:"), "label_4", "lensCorrectionLabel");
    labels->setColumnStretch(1, 1);
    outer->addLayout(labels, 0, 0);

    auto* buttons = new QGridLayout;
    buttons->setObjectName(QStringLiteral("gridLayout_3"));
    auto* selectButton = rowButton(this, "selectButton", setupIcon(":/images/select_setup.png", ":/images/Checked.png"),
        tr("Select setup"), tr("Selects this setup as the one used to take a picture of the slab."));
    auto* editButton
        = rowButton(this, "editButton", setupIcon(":/images/edit.png", ":/images/edit.png"), tr("Recalibrate setup"),
            tr("Opens a window where you can adjust the corners and camera position of this setup."));
    auto* removeButton = rowButton(this, "removeButton", setupIcon(":/images/remove.png", ":/images/remove.png"),
        tr("Delete setup"), tr("Permanently deletes this setup."));
    buttons->addWidget(selectButton, 0, 0);
    buttons->addWidget(editButton, 0, 1);
    buttons->addWidget(removeButton, 0, 2);
    buttons->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0, 1, 3);
    outer->addLayout(buttons, 0, 1);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line, 1, 0, 1, 2);

    connect(selectButton, &QPushButton::clicked, this, &SlabSetupItemWidget::on_selectButton_clicked);
    connect(editButton, &QPushButton::clicked, this, &SlabSetupItemWidget::on_editButton_clicked);
    connect(removeButton, &QPushButton::clicked, this, &SlabSetupItemWidget::on_removeButton_clicked);

    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    // The size is that of the box around the corners, so their order does not matter. Corners at
    // (0, 0), (3000, 0), (3000, 2000) and (0, 2000) give 3000 by 2000. The first corner seeds all
    // four limits.
    double xmin = setup.corners[0].x(), xmax = xmin, ymin = setup.corners[0].y(), ymax = ymin;
    for (const QPointF& p : setup.corners) {
        xmin = std::min(xmin, p.x());
        xmax = std::max(xmax, p.x());
        ymin = std::min(ymin, p.y());
        ymax = std::max(ymax, p.y());
    }
    m_setupLabel->setText(setup.name);
    m_sizeLabel->setText(
        Tqn::formatValueText(Tqn::PropertyType::Length, Tqn::Value::fromDecimal(xmax - xmin), false, formatter)
        + QStringLiteral(" x ")
        + Tqn::formatValueText(Tqn::PropertyType::Length, Tqn::Value::fromDecimal(ymax - ymin), true, formatter));
    // The camera counts as fixed when the setup has a lens correction at all, while the line below
    // also needs a lens name. A correction without a name therefore shows yes here and "-" there.
    m_fixedCameraLabel->setText(Tqn::formatValueText(
        Tqn::PropertyType::YesNo, Tqn::Value::fromBool(setup.lensCorrection.has_value()), false, formatter));
    m_lensCorrectionLabel->setText(setup.lensCorrection && !setup.lensCorrection->lensName.isEmpty()
            ? setup.lensCorrection->description()
            : QStringLiteral("-"));
}

SlabSetupItemWidget::~SlabSetupItemWidget() = default;

void SlabSetupItemWidget::on_selectButton_clicked()
{
    // The name is sent rather than a row number, because rows shift when setups are added or
    // removed.
    emit select(m_name);
}

void SlabSetupItemWidget::on_editButton_clicked()
{
    emit edit(m_name);
}

void SlabSetupItemWidget::on_removeButton_clicked()
{
    emit remove(m_name);
}

// ---- the page

SelectSlabSetupPage::SelectSlabSetupPage(SlabCreator* creator, QWidget* parent)
    : CreateSlabWizardPage(parent)
    , m_creator(creator)
    , m_editor(runSetupDialog)
{
    setObjectName(QStringLiteral("SelectSlabSetupPageClass"));
    resize(500, 300);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(0, 0, 0, 0);
    m_title = makeTitleLabel(tr("Select the used setup"), this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    column->addWidget(m_title);
    auto* hint = new QLabel(tr("Click the green check mark to select a setup."), this);
    hint->setObjectName(QStringLiteral("label"));
    column->addWidget(hint);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("slabSetupListWidget"));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clicks on a row select nothing; a selection comes only from code. This is why the calls to
    // setCurrentRow pass ClearAndSelect: in this mode the form without a command would not select
    // the row.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // The rule finds the list by its object name, so the two must be changed together.
    m_list->setStyleSheet(QStringLiteral("#slabSetupListWidget::item:selected { background: rgb(105, 169, 211); }"));
    column->addWidget(m_list, 1);

    {
        SlabInventorySettings settings;
        // The older form is read only while the current one holds no setups. The setups are
        // inserted one by one through addSetupItem, so the order in which they were stored need
        // not be sorted.
        std::vector<SlabSetup> stored = readSlabSetups(settings);
        if (stored.empty())
            stored = readOldSlabSetups(settings);
        for (const SlabSetup& setup : stored)
            addSetupItem(setup, false);
    }

    // This row is appended after the stored setups. Later insertions go at an index of at most
    // m_setups.size(), which keeps it last.
    auto* addRow = new QWidget(m_list);
    auto* addLayout = new QHBoxLayout(addRow);
    addLayout->setContentsMargins(9, 9, 9, 9);
    m_addButton = new QPushButton(addRow);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setFlat(true);
    m_addButton->setIcon(Tqn::Icons::icon(QStringLiteral(":/images/add.png")));
    m_addButton->setIconSize(QSize(24, 24));
    m_addButton->setMaximumSize(24, 24);
    m_addButton->setFocusPolicy(Qt::NoFocus);
    m_addButton->setAutoDefault(false);
    m_addButton->setToolTip(tr("Add setup"));
    m_addButton->setWhatsThis(tr("Opens a dialog where you can add a new setup."));
    addLayout->addWidget(m_addButton);
    addLayout->addStretch(1);
    auto* addItem = new QListWidgetItem;
    // Without flags the item can be neither selected nor used as an item; the button inside is a
    // widget of its own.
    addItem->setFlags(Qt::NoItemFlags);
    addItem->setSizeHint(addRow->minimumSizeHint());
    m_list->addItem(addItem);
    // The item must already be in the list, since a widget is attached by the item's index. The
    // size hint is set by hand because the item does not take its size from the widget.
    m_list->setItemWidget(addItem, addRow);
    connect(m_addButton, &QPushButton::clicked, this, &SelectSlabSetupPage::onAddSetup);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
        &SelectSlabSetupPage::on_slabSetupListWidget_itemSelectionChanged);
}

SelectSlabSetupPage::~SelectSlabSetupPage() = default;

// Gives null for the row with the add button, whose widget is not a SlabSetupItemWidget.
SlabSetupItemWidget* SelectSlabSetupPage::itemWidget(int row) const
{
    return qobject_cast<SlabSetupItemWidget*>(m_list->itemWidget(m_list->item(row)));
}

// Only as many rows as there are setups are searched, so the add row is never reported. This
// relies on list rows and m_setups having the same order.
int SelectSlabSetupPage::selectedRow() const
{
    for (int row = 0; row < static_cast<int>(m_setups.size()); ++row) {
        if (m_list->item(row)->isSelected())
            return row;
    }
    return -1;
}

// Gives the first row whose name is not less than the given one, or m_setups.size() when all are
// less. The name there need not be equal: with Bench and Saw, "Door" gives 1 and "Table" gives 2.
// Callers must check the range, and compare again if they need a match.
int SelectSlabSetupPage::lowerBound(const QString& name) const
{
    const auto at = std::find_if(
        m_setups.begin(), m_setups.end(), [&](const SlabSetup& setup) { return compareNames(setup.name, name) >= 0; });
    return static_cast<int>(at - m_setups.begin());
}

// Writes the complete list, so it is called after m_setups has taken up a change.
void SelectSlabSetupPage::storeSetups()
{
    SlabInventorySettings settings;
    writeSlabSetups(settings, m_setups);
}

void SelectSlabSetupPage::loadSettings()
{
    m_list->doItemsLayout();
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Workshop::Keys::Slabs::kSelectSlabSetupPage));
    const QString last = settings.value(QString::fromLatin1(Workshop::Keys::Slabs::kLastUsedSetup)).toString();
    for (size_t i = 0; i < m_setups.size(); ++i) {
        // The stored name must match exactly, letter case included. If none does, for instance
        // because the setup was deleted, nothing is selected. A match changes the selection, and
        // through it the creator receives its target points.
        if (m_setups[i].name == last) {
            m_list->setCurrentRow(static_cast<int>(i), QItemSelectionModel::ClearAndSelect);
            break;
        }
    }
}

void SelectSlabSetupPage::saveSettings()
{
    const int row = selectedRow();
    // Without a selection the name stored earlier stays as it is.
    if (row < 0)
        return;
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Workshop::Keys::Slabs::kSelectSlabSetupPage));
    settings.setValue(
        QString::fromLatin1(Workshop::Keys::Slabs::kLastUsedSetup), m_setups[static_cast<size_t>(row)].name);
}

QString SelectSlabSetupPage::incompleteMessage()
{
    return selectedRow() < 0 ? tr("No setup is selected.\nSelect the setup you want to use.") : QString();
}

void SelectSlabSetupPage::on_slabSetupListWidget_itemSelectionChanged()
{
    const int row = selectedRow();
    // With nothing selected, both the target points and the lens correction are cleared, so the
    // creator does not keep values from a setup that is no longer chosen.
    if (row < 0) {
        m_creator->setTargetPoints({}, std::nullopt);
        return;
    }
    const SlabSetup& setup = m_setups[static_cast<size_t>(row)];
    std::vector<Tqn::Point2D> points;
    // The corners keep their stored order.
    for (const QPointF& p : setup.corners)
        points.emplace_back(p.x(), p.y());
    m_creator->setTargetPoints(std::move(points), setup.lensCorrection);
}

void SelectSlabSetupPage::selectSetup(const QString& name)
{
    const int row = lowerBound(name);
    if (row < static_cast<int>(m_setups.size()))
        m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void SelectSlabSetupPage::onAddSetup()
{
    const std::optional<SlabSetup> added = m_editor(
        this, tr("Add Setup"),
        [this](const QString& name) {
            // A name is free when no setup has it in any letter case. With Bench stored, "bench"
            // finds row 0, compares equal and is refused.
            const int at = lowerBound(name);
            return at >= static_cast<int>(m_setups.size())
                || compareNames(m_setups[static_cast<size_t>(at)].name, name) != 0;
        },
        nullptr);
    if (!added)
        return;
    // The new setup is put in its sorted place but not selected, so the creator's target points
    // stay as they are.
    addSetupItem(*added, false);
    storeSetups();
}

void SelectSlabSetupPage::editSetup(const QString& name)
{
    const int row = lowerBound(name);
    if (row >= static_cast<int>(m_setups.size()))
        return;
    // A copy, because the editor gets a pointer to it and the entry in m_setups is erased
    // afterwards.
    const SlabSetup current = m_setups[static_cast<size_t>(row)];
    const std::optional<SlabSetup> edited = m_editor(
        this, tr("Recalibrate Setup"),
        [this, own = current.name](const QString& candidate) {
            // The setup may keep its own name, or change only its letter case, although that name
            // is taken in the list.
            if (compareNames(candidate, own) == 0)
                return true;
            const int at = lowerBound(candidate);
            return at >= static_cast<int>(m_setups.size())
                || compareNames(m_setups[static_cast<size_t>(at)].name, candidate) != 0;
        },
        &current);
    if (!edited)
        return;
    // Must be read before the row is removed. The edited setup is removed and inserted anew
    // because its name may sort elsewhere: with Bench and Saw, renaming Bench to Table moves it
    // from row 0 to row 1. If it was selected, selecting it again sends the new corners to the
    // creator.
    const bool wasSelected = selectedRow() == row;
    removeSetupItem(row);
    addSetupItem(*edited, wasSelected);
    storeSetups();
}

void SelectSlabSetupPage::removeSetup(const QString& name)
{
    QMessageBox box(QMessageBox::Question, m_title->text(), tr("Are you sure you want to delete this setup?"),
        QMessageBox::NoButton, this);
    QPushButton* remove = box.addButton(tr("Delete"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    // Enter confirms the deletion, while Escape and closing the box count as Cancel.
    box.setDefaultButton(remove);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() != remove)
        return;
    // The row is looked up only after the question is answered, so the index fits the list as it
    // is then.
    const int row = lowerBound(name);
    if (row >= static_cast<int>(m_setups.size()))
        return;
    removeSetupItem(row);
    storeSetups();
}

void SelectSlabSetupPage::addSetupItem(const SlabSetup& setup, bool select)
{
    // Finds the first greater name, so a setup whose name equals an existing one goes after it.
    const auto at = std::find_if(
        m_setups.begin(), m_setups.end(), [&](const SlabSetup& s) { return compareNames(s.name, setup.name) > 0; });
    // The row number is taken before the insertion, which makes the iterator invalid.
    const int row = static_cast<int>(at - m_setups.begin());
    // m_setups and the list must receive the setup at the same row, since every lookup uses one
    // index for both.
    m_setups.insert(at, setup);
    auto* widget = new SlabSetupItemWidget(setup, m_list);
    connect(widget, &SlabSetupItemWidget::select, this, &SelectSlabSetupPage::selectSetup);
    connect(widget, &SlabSetupItemWidget::edit, this, &SelectSlabSetupPage::editSetup);
    connect(widget, &SlabSetupItemWidget::remove, this, &SelectSlabSetupPage::removeSetup);
    auto* item = new QListWidgetItem;
    item->setSizeHint(widget->minimumSizeHint());
    m_list->insertItem(row, item);
    m_list->setItemWidget(item, widget);
    if (select)
        m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void SelectSlabSetupPage::removeSetupItem(int index)
{
    if (index < 0 || index >= static_cast<int>(m_setups.size()))
        return;
    // Read before anything is erased, while index still means the same row in both lists.
    const bool wasSelected = selectedRow() == index;
    m_setups.erase(m_setups.begin() + index);
    // Deleted later rather than at once: the removal usually starts from a click on one of this
    // widget's own buttons, whose signal is still being handled.
    if (QWidget* widget = m_list->itemWidget(m_list->item(index)))
        widget->deleteLater();
    // Taking the selected row out announces the empty selection, and the creator then loses
    // the target points.
    delete m_list->takeItem(index);
    // Covers the case in which the creator still holds target points after the selected row has
    // gone; the slot is then called directly and clears them.
    if (wasSelected && m_creator->hasTargetPoints())
        on_slabSetupListWidget_itemSelectionChanged();
}

} // namespace SlabInventoryModule
