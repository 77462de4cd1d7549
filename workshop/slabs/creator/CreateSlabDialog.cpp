/*
 * Builds a slab wizard for one creation mode from a list of steps, a stack of pages and a creator
 * that they share. Row, page and step record are added together, so one index addresses all three.
 * Work in the pages changes the creator, whose signal makes the menu ask every step again whether
 * it is reachable, complete and mandatory. Choosing another row deactivates the page being left
 * and activates the new one. Adding the slab checks the steps once more, asks about a name already
 * in the list, saves the settings and accepts.
 */
#include "workshop/slabs/creator/CreateSlabDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSize>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>

#include <array>

#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/creator/CreateWorkingAreaPage.h"
#include "workshop/slabs/creator/MarkSlabDefectsPage.h"
#include "workshop/slabs/creator/SelectMeasuredSlabPage.h"
#include "workshop/slabs/creator/SelectReferencePointsPage.h"
#include "workshop/slabs/creator/SelectSlabSetupPage.h"
#include "workshop/slabs/creator/SetSlabInfoPage.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/creator/SlabImagePages.h"
#include "workshop/slabs/creator/SlabShapePages.h"
#include "workshop/slabs/db/SlabCache.h"
#include "workshop/slabs/db/SlabDatabase.h"

namespace SlabInventoryModule {

namespace {

namespace Keys = Workshop::Keys;

using Predicate = std::function<bool()>;

const char kComplete[] = ":/images/accept.png";
const char kMandatory[] = ":/images/mandatory.png";
const char kOptional[] = ":/images/optional.png";

// The three status pictures, loaded on first use and kept for the life of the program.
const QPixmap& statusPixmap(int which)
{
    // A QPixmap needs the GUI application object, so these cannot be globals built before it. The
    // array is never deleted, so no pixmap is destroyed after that object is gone. Its order has
    // to match the numbers StepItemWidget::status() returns.
    static const auto* pixmaps = new std::array<QPixmap, 3> { QPixmap(QString::fromLatin1(kComplete)),
        QPixmap(QString::fromLatin1(kMandatory)), QPixmap(QString::fromLatin1(kOptional)) };
    return (*pixmaps)[static_cast<size_t>(which)];
}

// One row of the steps list: the step's picture, its text and its status.
class StepItemWidget : public QWidget {
public:
    // The three predicates share one type, so exchanged arguments still compile: the order here is
    // enabled, complete, mandatory, while addStep in the dialog's constructor takes mandatory,
    // enabled, complete.
    StepItemWidget(const QString& icon, const QString& text, Predicate enabled, Predicate complete, Predicate mandatory,
        QWidget* parent)
        : QWidget(parent)
        , isEnabled(std::move(enabled))
        , isComplete(std::move(complete))
        , isMandatory(std::move(mandatory))
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(2, 2, 2, 2);
        auto* stepIcon = new QLabel(this);
        stepIcon->setObjectName(QStringLiteral("stepIconLabel"));
        stepIcon->setFixedSize(32, 32);
        stepIcon->setScaledContents(true);
        stepIcon->setPixmap(QPixmap(icon));
        textLabel = new QLabel(text, this);
        textLabel->setObjectName(QStringLiteral("stepTextLabel"));
        textLabel->setWordWrap(true);
        statusIcon = new QLabel(this);
        statusIcon->setObjectName(QStringLiteral("statusIconLabel"));
        statusIcon->setFixedSize(32, 32);
        statusIcon->setScaledContents(true);
        row->addWidget(stepIcon);
        row->addWidget(textLabel, 1);
        row->addWidget(statusIcon);
    }

    // 0 complete, 1 mandatory, 2 optional.
    int status() const
    {
        // Completeness is asked first, so a finished step shows as complete whether it is
        // mandatory or not. The photograph step without an image gives 1 while there is no outline
        // and 2 once there is one.
        if (isComplete())
            return 0;
        return isMandatory() ? 1 : 2;
    }

    // Hides QWidget::isEnabled(): a call through a StepItemWidget pointer runs the predicate and
    // does not tell whether the widget itself is enabled.
    Predicate isEnabled;
    Predicate isComplete;
    Predicate isMandatory;
    QLabel* textLabel = nullptr;
    QLabel* statusIcon = nullptr;
};

// The context must be the one given to QT_TRANSLATE_NOOP at the addStep calls. That macro only
// marks the text for extraction; the translation is looked up here, at run time.
QString trStep(const char* text)
{
    return QCoreApplication::translate("SlabInventoryModule::CreateSlabDialog", text);
}

} // namespace

// Holds the creator by value, so it lives exactly as long as this struct. The widget pointers do
// not own: Qt's parent-child tree deletes what they point to.
struct CreateSlabDialog::Private {
    SlabCreator creator;
    QListWidget* steps = nullptr;
    QStackedWidget* stack = nullptr;
    QPushButton* addSlab = nullptr;
    QPushButton* cancel = nullptr;
    std::vector<StepItemWidget*> items;
    // The user has made something of the slab since the wizard opened.
    bool worked = false;

    // Gives null for a step outside the list, -1 included, which lets the step queries answer
    // false or an empty string without checking the range themselves.
    StepItemWidget* item(int step) const
    {
        return step >= 0 && static_cast<size_t>(step) < items.size() ? items[static_cast<size_t>(step)] : nullptr;
    }
};

CreateSlabDialog::CreateSlabDialog(CreationMode mode, std::vector<SlabField> fields, QWidget* parent)
    : QDialog(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("CreateSlabDialogClass"));
    resize(800, 500);
    setWindowTitle(tr("Add Slab"));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(9);
    d->steps = new QListWidget(this);
    d->steps->setObjectName(QStringLiteral("stepsListWidget"));
    d->steps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->steps->setStyleSheet(QStringLiteral("QListWidget::item:disabled\n{\n  background: transparent;\n}\n"
                                           "QListWidget::item:selected\n{\n  background: rgb(105,169,211);\n}"));
    d->steps->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    d->steps->setFixedWidth(200);
    d->stack = new QStackedWidget(this);
    d->stack->setObjectName(QStringLiteral("stackedWidget"));
    grid->addWidget(d->steps, 0, 0);
    grid->addWidget(d->stack, 0, 1);
    grid->setColumnStretch(1, 1);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    d->addSlab = new QPushButton(tr("Add Slab"), this);
    d->addSlab->setObjectName(QStringLiteral("addSlabButton"));
    // Push buttons in a QDialog are auto-default unless told otherwise; with this off for both
    // buttons, Enter pressed in an input field does not add the slab or cancel the wizard.
    d->addSlab->setAutoDefault(false);
    d->cancel = new QPushButton(tr("Cancel"), this);
    d->cancel->setObjectName(QStringLiteral("cancelButton"));
    d->cancel->setAutoDefault(false);
    buttons->addWidget(d->addSlab);
    buttons->addWidget(d->cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(d->cancel, &QPushButton::clicked, this, [this] {
        if (confirmDiscard())
            reject();
    });
    connect(d->addSlab, &QPushButton::clicked, this, &CreateSlabDialog::on_addSlabButton_clicked);
    connect(d->steps, &QListWidget::currentRowChanged, this, &CreateSlabDialog::on_stepsListWidget_currentRowChanged);
    // Connected before any step exists. A signal during construction is harmless, because
    // updateMenu() loops over just the steps added so far.
    connect(&d->creator, &SlabCreator::stateChanged, this, &CreateSlabDialog::updateMenu);

    // The predicates below copy this pointer and are called long after the constructor has
    // returned. It stays valid because the creator lives in d.
    SlabCreator* c = &d->creator;
    const auto addStep = [this](CreateSlabWizardPage* page, const char* icon, const char* text, Predicate mandatory,
                             Predicate enabled, Predicate complete) {
        auto* item = new QListWidgetItem(d->steps);
        // The row takes its height from this hint, not from the widget placed on it: 48 leaves
        // room for the 32 pixel pictures with their 2 pixel margins above and below.
        item->setSizeHint(QSize(150, 48));
        auto* widget = new StepItemWidget(QString::fromLatin1(icon), trStep(text), std::move(enabled),
            std::move(complete), std::move(mandatory), d->steps);
        d->steps->setItemWidget(item, widget);
        d->items.push_back(widget);
        // The stack becomes the page's parent in place of the dialog, which is why deleting the
        // stack in the destructor deletes the pages too.
        d->stack->addWidget(page);
    };
    const Predicate always = [] { return true; };
    const Predicate never = [] { return false; };
    const auto hasContour = [c] { return c->hasOutline(); };
    const auto hasImage = [c] { return c->hasImage(); };
    const auto hasTargets = [c] { return c->hasTargetPoints(); };
    const auto addPhotograph = [&] {
        // Mandatory only as long as nothing else has given an outline, and reachable only with
        // target points. After a measurement that brought targets but no outline the photograph is
        // required; after one that brought an outline it is optional.
        addStep(
            new SelectSlabImagePage(c, this), ":/images/photo.png",
            QT_TRANSLATE_NOOP("SlabInventoryModule::CreateSlabDialog", "Process image"),
            [c] { return !c->hasOutline(); }, hasTargets, hasImage);
    };
    switch (mode) {
    case CreationMode::Dimensions:
        // The typed size is the slab's size until the user defines another working area.
        c->setOutlineStartsWorkingArea(true);
        addStep(new CreateRectangularSlabPage(c, this), ":/images/dimensions.png",
            QT_TRANSLATE_NOOP("SlabInventoryModule::CreateSlabDialog", "Create shape"), always, always, hasContour);
        addPhotograph();
        break;
    case CreationMode::Measurement:
        addStep(new SelectMeasuredSlabPage(c, SelectMeasuredSlabPage::Measurements, true, this),
            ":/images/tracelon.png", QT_TRANSLATE_NOOP("SlabInventoryModule::CreateSlabDialog", "Select measurement"),
            always, always, [c] { return c->hasOutline() || c->hasTargetPoints(); });
        addPhotograph();
        break;
    case CreationMode::Setup:
        addStep(new SelectSlabSetupPage(c, this), ":/images/setup.png",
            QT_TRANSLATE_NOOP("SlabInventoryModule::CreateSlabDialog", "Select setup"), always, always, hasTargets);
        addPhotograph();
        break;
    case CreationMode::Image:
        addStep(new SelectScannedSlabImagePage(c, this), ":/images/photo.png",
            QT_TRANSLATE_NOOP("SlabInventoryModule::CreateSlabDialog", "Process image"), always, always, hasImage);
        addStep(new SelectMeasuredSlabPage(c, SelectMeasuredSlabPage::DxfDrawings, false, this),
            ":/images/tracelon.png", QT_TRANSLATE_NOOP("SlabInventoryModule::CreateSlabDialog", "Select measurement"),
            never, always, [c] { return c->hasLayers(); });
        break;
    case CreationMode::Pattern:
        // This one page has to deliver both outline and image, as this mode gets no separate
        // photograph step.
        addStep(new CreatePatternSlabPage(c, this), ":/images/photo.png",
            QT_TRANSLATE_NOOP("SlabInventoryModule::CreateSlabDialog", "Process image"), always, always,
            [c] { return c->hasOutline() && c->hasImage(); });
        break;
    }
    const bool offsetMode = mode != CreationMode::Measurement && mode != CreationMode::Setup;
    // Add Slab stops at the first incomplete mandatory step. In each mode the mandatory steps
    // ahead of this one cannot all be complete without an outline or an image, so it does not stop
    // here while this row is still disabled.
    addStep(
        new CreateWorkingAreaPage(c, offsetMode, this), ":/images/working_area.png",
        QT_TRANSLATE_NOOP("SlabInventoryModule::CreateSlabDialog", "Define working area"), always,
        [c] { return c->hasOutline() || c->hasImage(); }, [c] { return c->hasWorkingArea(); });
    // A Pattern wizard ends up with three steps, the other modes with six.
    if (mode != CreationMode::Pattern) {
        addStep(
            new MarkSlabDefectsPage(c, this), ":/images/draw_defects.png",
            QT_TRANSLATE_NOOP("SlabInventoryModule::CreateSlabDialog", "Mark defects"), never,
            [c] { return c->hasWorkingArea() && c->hasImage(); }, [c] { return c->hasDefects(); });
        addStep(
            new SelectReferencePointsPage(c, this), ":/images/select_reference_points.png",
            QT_TRANSLATE_NOOP("SlabInventoryModule::CreateSlabDialog", "Select reference points"), never,
            [c] { return c->hasWorkingArea(); }, [c] { return c->hasReferencePoints(); });
    }
    auto* info = new SetSlabInfoPage(c, this);
    info->setFieldDefinitions(fields);
    addStep(info, ":/images/information.png",
        QT_TRANSLATE_NOOP("SlabInventoryModule::CreateSlabDialog", "Add information"), always, always,
        [c] { return c->hasInfo(); });

    // Runs before the connection that sets worked, so a page that changes the creator while
    // restoring its settings does not cause a discard question later.
    for (int i = 0; i < d->stack->count(); ++i)
        page(i)->loadSettings();
    {
        // The first page is already the current one: choosing its row enters nothing.
        d->steps->setCurrentRow(0);
    }
    // Needed even if loading the settings changed nothing: until the first pass the rows have no
    // status picture and none is disabled.
    updateMenu();
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Keys::Slabs::kCreateSlabDialog));
    // Replaces the 800 by 500 set at the start: the size saved when a slab was last added, or 900
    // by 600 if there is none.
    resize(settings.value(QString::fromLatin1(Keys::Slabs::kLastDialogSize), QSize(900, 600)).toSize());
    // From here on every change of the creator is the user's own.
    connect(&d->creator, &SlabCreator::stateChanged, this, [this] { d->worked = true; });
}

bool CreateSlabDialog::confirmDiscard()
{
    // The flag is never cleared, so the question still comes after the user has undone every
    // change.
    if (!d->worked)
        return true;
    return QMessageBox::question(this, windowTitle(),
               tr("Discard the new slab?\nEverything entered and drawn for it will be lost."),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void CreateSlabDialog::closeEvent(QCloseEvent* event)
{
    // The window's close button leaves as Cancel does.
    if (!confirmDiscard()) {
        event->ignore();
        return;
    }
    // The base class rejects the dialog here. Since reject() itself does not ask, the user is
    // questioned once, as with Cancel.
    QDialog::closeEvent(event);
}

// Members are destroyed before the QWidget base deletes its children. Left to the base, the pages
// would still exist after d, and the creator in it, had gone.
CreateSlabDialog::~CreateSlabDialog()
{
    // The pages refer to the creator: they go first.
    delete d->stack;
}

// The pointer is good only while the dialog exists, so a caller has to take the slab before
// destroying it.
SlabCreator* CreateSlabDialog::slabCreator() const
{
    return &d->creator;
}

QListWidget* CreateSlabDialog::stepsListWidget() const
{
    return d->steps;
}

QStackedWidget* CreateSlabDialog::stackedWidget() const
{
    return d->stack;
}

QPushButton* CreateSlabDialog::addSlabButton() const
{
    return d->addSlab;
}

QPushButton* CreateSlabDialog::cancelButton() const
{
    return d->cancel;
}

int CreateSlabDialog::stepCount() const
{
    return static_cast<int>(d->items.size());
}

// Null when the stack has no page at that index, for instance -1.
CreateSlabWizardPage* CreateSlabDialog::page(int step) const
{
    return qobject_cast<CreateSlabWizardPage*>(d->stack->widget(step));
}

bool CreateSlabDialog::isStepEnabled(int step) const
{
    const StepItemWidget* item = d->item(step);
    return item && item->isEnabled();
}

bool CreateSlabDialog::isStepComplete(int step) const
{
    const StepItemWidget* item = d->item(step);
    return item && item->isComplete();
}

bool CreateSlabDialog::isStepMandatory(int step) const
{
    const StepItemWidget* item = d->item(step);
    return item && item->isMandatory();
}

QString CreateSlabDialog::stepText(int step) const
{
    const StepItemWidget* item = d->item(step);
    return item ? item->textLabel->text() : QString();
}

QString CreateSlabDialog::stepStatusIcon(int step) const
{
    const StepItemWidget* item = d->item(step);
    if (!item)
        return {};
    // Same order as in statusPixmap(), indexed by the same status number; the two must change
    // together.
    static const char* const names[] = { kComplete, kMandatory, kOptional };
    return QString::fromLatin1(names[item->status()]);
}

// Goes through all steps each time, as one change can move several: a new outline completes the
// shape step, makes the photograph optional and opens the working area.
void CreateSlabDialog::updateMenu()
{
    for (int i = 0; i < stepCount(); ++i) {
        StepItemWidget* widget = d->items[static_cast<size_t>(i)];
        widget->statusIcon->setPixmap(statusPixmap(widget->status()));
        const bool enabled = widget->isEnabled();
        // Both are needed: disabling the widget greys the picture and text, while the item's flags
        // keep the row from being chosen.
        widget->setEnabled(enabled);
        if (QListWidgetItem* item = d->steps->item(i))
            item->setFlags(enabled ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags);
    }
}

void CreateSlabDialog::on_stepsListWidget_currentRowChanged(int row)
{
    // Also covers the list having no current row, reported as -1, and the initial selection of row
    // 0.
    if (row < 0 || row >= d->stack->count() || row == d->stack->currentIndex())
        return;
    if (CreateSlabWizardPage* current = page(d->stack->currentIndex()))
        current->deactivate();
    // The new page is activated while the old one is still showing, so it can prepare itself
    // before it becomes visible.
    page(row)->activate();
    d->stack->setCurrentIndex(row);
}

void CreateSlabDialog::on_addSlabButton_clicked()
{
    // Comes before the checks, so whatever the open page passes to the creator on being left
    // already counts in them.
    if (CreateSlabWizardPage* current = page(d->stack->currentIndex()))
        current->deactivate();
    for (int i = 0; i < stepCount(); ++i) {
        if (!isStepMandatory(i) || isStepComplete(i))
            continue;
        // Selecting the row switches the page through on_stepsListWidget_currentRowChanged(), so
        // the message appears over the step it speaks of.
        if (i != d->stack->currentIndex())
            d->steps->setCurrentRow(i);
        QMessageBox::critical(this, windowTitle(), page(i)->incompleteMessage(), QMessageBox::Ok);
        return;
    }
    // The same slab made twice (the wizard run again for a slab already added) would stand in the
    // list twice and be planned twice; a second slab of one name is made only when the user says
    // so.
    const std::string& name = d->creator.slab().name;
    // Without a module, a database or a name there is nothing to compare, and the slab is accepted
    // without this question.
    SlabDatabase* database = Module::exists() ? Module::instance().database() : nullptr;
    if (database && !name.empty()
        && !cachedSlabsNamed(database->cache().connection(), QString::fromStdString(name)).empty()) {
        const QMessageBox::StandardButton answer = QMessageBox::question(this, windowTitle(),
            tr("The slab list already holds a slab named \"%1\".\nAdd another slab of that name?")
                .arg(QString::fromStdString(name)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // Reached only when the slab is accepted: a cancelled wizard leaves the stored page settings
    // and dialog size as they were.
    for (int i = 0; i < d->stack->count(); ++i)
        page(i)->saveSettings();
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(Keys::Slabs::kCreateSlabDialog));
    settings.setValue(QString::fromLatin1(Keys::Slabs::kLastDialogSize), geometry().size());
    accept();
}

// QDialog answers Escape with reject(), which would drop the slab without the question
// confirmDiscard() asks, so the key is used up here.
void CreateSlabDialog::keyPressEvent(QKeyEvent* event)
{
    // The drawing pages discard a shape with Escape; it never closes the wizard.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace SlabInventoryModule
