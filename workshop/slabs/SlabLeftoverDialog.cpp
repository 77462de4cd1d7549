#include "workshop/slabs/SlabLeftoverDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "base/files/FileTypes.h"
#include "basegui/CursorGuards.h"
#include "sketch/Sketch.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/BrowseWidgets.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/SawLayouts.h"
#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/SlabPreview.h"
#include "workshop/slabs/SlabPropertyEditing.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/db/SlabCache.h"
#include "workshop/slabs/db/SlabDatabase.h"

namespace SlabInventoryModule {

namespace {

namespace Keys = Workshop::Keys;
namespace Field = Tqn::SlabField;

// The dialog's own group below "Slab Creator".
class LeftoverSettings : public SlabInventorySettings {
public:
    LeftoverSettings() { beginGroup(QString::fromLatin1(Keys::Slabs::kAddSlabLeftoverDialog)); }
};

const Tqn::CompositeCurve2D* leftoverOutline(const Tqn::SketchList::Element& element)
{
    if (!element.sketch)
        return nullptr;
    for (const Tqn::SketchContourPtr& contour : element.sketch->contours)
        if (contour)
            return &contour->curve();
    return nullptr;
}

bool isFiniteChain(const Tqn::CompositeCurve2D& chain)
{
    for (size_t i = 0; i < chain.size(); ++i) {
        const Tqn::VariantCurve2D& c = chain.curve(i);
        if (!c.isFinite() || !std::isfinite(c.sweep))
            return false;
    }
    return true;
}

// The rectangle of the box grown by the margin, as four straight segments.
Tqn::CompositeCurve2D grownRectangle(const Tqn::BoundingBox2D& box, double m)
{
    const Tqn::Point2D corners[] = { { box.xmin - m, box.ymax + m }, { box.xmax + m, box.ymax + m },
        { box.xmax + m, box.ymin - m }, { box.xmin - m, box.ymin - m } };
    return Tqn::CompositeCurve2D::polyline(corners, true);
}

// One leftover: its prepared slab, the source's id and image number and the form.
class LeftoverTabPage : public QWidget {
public:
    LeftoverTabPage(Tqn::Slab prepared, const Tqn::LibraryId& from, int32_t image, const std::vector<SlabField>& fields,
        std::optional<std::string> alikeName, QWidget* parent)
        : QWidget(parent)
        , slab(std::move(prepared))
        , source(from)
        , imageId(image)
        , alikeInStock(std::move(alikeName))
    {
        auto* column = new QVBoxLayout(this);
        infoWidget = new EditSlabInfoWidget(this);
        infoWidget->setObjectName(QStringLiteral("infoWidget"));
        infoWidget->setFields(fields);
        infoWidget->setSlab(&slab);
        column->addWidget(infoWidget);
        auto* group = new QGroupBox(AddSlabLeftoverDialog::tr("Preview"), this);
        auto* row = new QHBoxLayout(group);
        auto* preview = new SlabPreviewFrame(group);
        preview->setObjectName(QStringLiteral("previewFrame"));
        preview->setMinimumHeight(120);
        preview->setSlab(&slab);
        row->addWidget(preview);
        column->addWidget(group, 1);
    }

    QString apply()
    {
        const QString message = infoWidget->validate(true);
        if (!message.isEmpty())
            return message;
        SlabInfo info = infoWidget->slabInfo();
        slab.properties = std::move(info.properties);
        slab.name = std::move(info.name);
        slab.materialId = info.materialId;
        return {};
    }

    Tqn::Slab slab;
    Tqn::LibraryId source;
    int32_t imageId;
    // The name of a leftover of the stock that may be this one (stocked without its source).
    std::optional<std::string> alikeInStock;
    // The user said it is that one: Add creates no slab of this page.
    bool leftOut = false;
    EditSlabInfoWidget* infoWidget = nullptr;
};

} // namespace

bool isUsableLeftover(const Tqn::SketchList::Element& element)
{
    const Tqn::CompositeCurve2D* outline = leftoverOutline(element);
    return outline && !outline->isEmpty() && isFiniteChain(*outline) && outline->isClosed()
        && !outline->isSelfIntersecting();
}

std::optional<StockedLeftover> leftoverInStock(
    SlabDatabase& database, const Tqn::Slab& leftover, const Tqn::LibraryId& source, int32_t imageId)
{
    constexpr double tolerance = 0.01;
    if (leftover.workingArea.isEmpty() || source.item == 0)
        return std::nullopt;
    const Tqn::BoundingBox2D& box = leftover.workingArea.boundingBox();
    const double length = leftover.workingArea.curve().totalLength();
    const auto within = [](double a, double b) { return std::fabs(a - b) <= tolerance; };
    std::optional<StockedLeftover> alike;
    // A leftover shows its source's picture: the slabs of that picture number are the ones it
    // can have become (for a source without picture, every slab without one).
    for (const Tqn::LibraryId& id : cachedSlabsWithImage(database.cache().connection(), imageId)) {
        const Tqn::Slab cached = database.cache().slab(id);
        if (cached.workingArea.isEmpty())
            continue;
        const Tqn::BoundingBox2D& other = cached.workingArea.boundingBox();
        if (!within(box.xmin, other.xmin) || !within(box.ymin, other.ymin) || !within(box.xmax, other.xmax)
            || !within(box.ymax, other.ymax) || !within(length, cached.workingArea.curve().totalLength()))
            continue;
        // The same outline is the same stone only on a leftover of the same slab: a slab of the
        // same size and picture (a clone of a bundle), its leftover, or a whole slab the size of
        // the leftover are other stone. Its file says which slab it was cut from.
        const SlabDatabase::SlabFileResult file = database.readSlabFile(id, std::nullopt);
        if (!file.entry)
            continue;
        if (file.entry->content.leftoverOf) {
            if (*file.entry->content.leftoverOf == source)
                return StockedLeftover { id, true };
            continue;
        }
        // Leftovers stocked before their files named the source carry no source: one of the
        // same outline (a leftover has no slab contour of its own), the same material and the
        // name a leftover of this source is given may be this one, or the rest of a clone of
        // the source, whose leftovers have the same picture, material and name.
        if (!alike && cached.contour.isEmpty() && cached.materialId == leftover.materialId
            && cached.name == leftover.name)
            alike = StockedLeftover { id, false };
    }
    return alike;
}

Tqn::Slab leftoverSource(SlabDatabase& database, const Tqn::SketchList::Element& element)
{
    const std::shared_ptr<Tqn::Material>& material = element.sketch ? element.sketch->material : nullptr;
    return material && material->id.item != 0 ? database.readSlab(material->id) : Tqn::Slab();
}

Tqn::Slab leftoverSlab(Tqn::Slab source, const Tqn::SketchList::Element& element)
{
    Tqn::Slab slab = std::move(source);
    const std::shared_ptr<Tqn::Material>& material = element.sketch ? element.sketch->material : nullptr;
    const std::string sourceName = material ? material->name : std::string();
    slab.name = sourceName + "_"
        + QCoreApplication::translate("SlabInventoryModule::AddSlabLeftoverDialog", "leftover").toStdString();
    for (Tqn::Property& property : slab.properties) {
        if (property.fieldId == Field::kSlabPrice) {
            property.value = Tqn::Value();
            break;
        }
    }
    for (Tqn::Property& property : slab.properties) {
        if (property.fieldId == Field::kDate) {
            property.value = Tqn::Value::fromTimePoint(QDateTime::currentMSecsSinceEpoch());
            break;
        }
    }
    // A source without a working area (none read) leaves the outline where the layout has it.
    Tqn::Point2D corner { 0, 0 };
    if (!slab.workingArea.isEmpty())
        corner = slab.workingArea.boundingBox().minimum();
    const Tqn::CompositeCurve2D* outline = leftoverOutline(element);
    Tqn::CompositeCurve2D moved
        = outline ? outline->transformed(Tqn::Transformation2D::translation(corner)) : Tqn::CompositeCurve2D();
    slab.setWorkingArea(Tqn::SlabContour(std::move(moved)));
    slab.contour = Tqn::SlabContour();
    // The leftover is the stone of its outline: a defect of the source elsewhere (on the part
    // cut away, or off the stone altogether) is none of its own.
    if (!slab.workingArea.isEmpty())
        std::erase_if(slab.defects,
            [&](const Tqn::SlabContour& defect) { return !touchesRegion(slab.workingArea, defect.curve()); });
    const Tqn::BoundingBox2D box = slab.workingArea.boundingBox();
    if (!slab.workingArea.isEmpty())
        slab.image.contour = Tqn::SlabContour(grownRectangle(box, 0.05 * (box.xmax - box.xmin)));
    return slab;
}

AddSlabLeftoverDialog::AddSlabLeftoverDialog(SlabDatabase* database, QWidget* parent)
    : QDialog(parent)
    , m_stock(database)
{
    setObjectName(QStringLiteral("AddSlabLeftoverDialogClass"));
    resize(630, 334);
    setWindowTitle(tr("Add leftover"));
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* fileLabel = new QLabel(tr("File:"), this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    m_browse = new ExplorerModule::BrowseFileWidget(this);
    m_browse->setObjectName(QStringLiteral("browseWidget"));
    // Return in the field takes the path typed there; as the dialog's default button the
    // browse button would open the file browser over it.
    m_browse->browseButton()->setAutoDefault(false);
    top->addWidget(fileLabel);
    top->addWidget(m_browse, 1);
    column->addLayout(top);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    auto* addPage = new QWidget(m_stack);
    addPage->setObjectName(QStringLiteral("addPage"));
    auto* addColumn = new QVBoxLayout(addPage);
    addColumn->setContentsMargins(0, 0, 0, 0);
    m_skipped = new QLabel(addPage);
    m_skipped->setObjectName(QStringLiteral("skippedLabel"));
    m_skipped->setWordWrap(true);
    m_skipped->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    m_skipped->hide();
    m_tabs = new QTabWidget(addPage);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    addColumn->addWidget(m_skipped);
    addColumn->addWidget(m_tabs, 1);
    auto* errorPage = new QWidget(m_stack);
    errorPage->setObjectName(QStringLiteral("errorPage"));
    auto* errorColumn = new QVBoxLayout(errorPage);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    m_error = new QLabel(errorPage);
    m_error->setObjectName(QStringLiteral("errorLabel"));
    QFont italic = m_error->font();
    italic.setItalic(true);
    m_error->setFont(italic);
    m_error->setStyleSheet(QStringLiteral("background: white"));
    m_error->setFrameShape(QFrame::StyledPanel);
    m_error->setFrameShadow(QFrame::Sunken);
    m_error->setLineWidth(3);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    errorColumn->addWidget(m_error);
    m_stack->addWidget(addPage);
    m_stack->addWidget(errorPage);
    column->addWidget(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ok = new QPushButton(tr("Add"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setAutoDefault(false);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    connect(m_browse, &ExplorerModule::BrowseFileWidget::pathChanged, this, &AddSlabLeftoverDialog::onPathChanged);
    connect(m_ok, &QPushButton::clicked, this, &AddSlabLeftoverDialog::on_okButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_browse->setCaption(tr("Select nesting file"));
    m_browse->setFileTypes({ QStringLiteral(".dvnx") });
    {
        LeftoverSettings settings;
        m_browse->restoreSettings(settings);
    }
    m_readFile = [this](const Workshop::ExplorerPath&) { return m_browse->fileData(); };
    showMessage(tr("Select a nesting file."));
    resize(LeftoverSettings().value(QString::fromLatin1(Keys::kDialogSize), QSize(700, 500)).toSize());
}

AddSlabLeftoverDialog::~AddSlabLeftoverDialog() = default;

void AddSlabLeftoverDialog::showMessage(const QString& text)
{
    m_error->setText(text);
    m_stack->setCurrentIndex(1);
}

const Tqn::Slab* AddSlabLeftoverDialog::pageSlab(int tab) const
{
    const auto* page = dynamic_cast<const LeftoverTabPage*>(m_tabs->widget(tab));
    return page ? &page->slab : nullptr;
}

int32_t AddSlabLeftoverDialog::pageImageId(int tab) const
{
    const auto* page = dynamic_cast<const LeftoverTabPage*>(m_tabs->widget(tab));
    return page ? page->imageId : 0;
}

EditSlabInfoWidget* AddSlabLeftoverDialog::pageInfoWidget(int tab) const
{
    const auto* page = dynamic_cast<const LeftoverTabPage*>(m_tabs->widget(tab));
    return page ? page->infoWidget : nullptr;
}

void AddSlabLeftoverDialog::onPathChanged()
{
    for (int i = m_tabs->count() - 1; i >= 0; --i) {
        QWidget* page = m_tabs->widget(i);
        m_tabs->removeTab(i);
        delete page;
    }
    m_skipped->clear();
    m_skipped->hide();
    const Workshop::ExplorerPath path = m_browse->path();
    if (path.isEmpty()) {
        // A place on disk that no root folder holds: said at once rather than nothing.
        const QString typed = m_browse->lineEdit()->text().trimmed();
        if (QDir::isAbsolutePath(QDir::fromNativeSeparators(typed)))
            showMessage(tr("\"%1\" is not in a root folder of the Zezadod Ozuz.").arg(typed));
        return;
    }
    if (Tqn::fileKindOfName(path) != Tqn::FileKind::Nesting) {
        showMessage(tr("Select a nesting file."));
        return;
    }
    Tqn::SketchList layouts;
    NestingModule::NestingFileParts parts;
    parts.sawLayouts = &layouts;
    bool read = false;
    try {
        read = NestingModule::readNestingFile(m_readFile(path), Tqn::SlabImageProvider(), parts).ok();
    }
    catch (const std::exception&) {
        read = false;
    }
    if (!read) {
        showMessage(tr("Cannot load file."));
        return;
    }
    std::vector<const Tqn::SketchList::Element*> leftovers;
    QStringList skipped;
    for (const Tqn::SketchList::Element& element : layouts.elements) {
        if ((element.flags & NestingModule::kSlabLeftoverFlag) == 0)
            continue;
        if (isUsableLeftover(element))
            leftovers.push_back(&element);
        else
            skipped.push_back(QString::fromUtf8(element.name.data(), static_cast<qsizetype>(element.name.size())));
    }
    const QString skippedText = skipped.isEmpty()
        ? QString()
        : tr("Left out, since their outline is not one closed contour without self-crossing: %1")
              .arg(skipped.join(QStringLiteral(", ")));
    if (leftovers.empty()) {
        showMessage(skipped.isEmpty() ? tr("The file does not contain any slab leftovers.") : skippedText);
        return;
    }
    // Only the stock the dialog was opened on: the pages keep its image numbers.
    SlabDatabase* database = m_stock.current();
    if (!database) {
        showMessage(m_stock.wasOpen() ? slabListChangedMessage() : tr("The slab list is not open."));
        return;
    }
    Tqn::WaitCursorGuard cursor;
    std::vector<SlabField> fields = database->cache().fields();
    std::erase_if(fields, [](const SlabField& field) { return field.fieldId == Field::kStatus; });
    QStringList added;
    for (const Tqn::SketchList::Element* element : leftovers) {
        Tqn::Slab slab = leftoverSlab(leftoverSource(*database, *element), *element);
        const std::shared_ptr<Tqn::Material>& material = element->sketch->material;
        const Tqn::LibraryId source = material ? material->id : Tqn::LibraryId();
        const int32_t image = source.item != 0 ? database->cache().imageId(source) : 0;
        const QString name = QString::fromUtf8(element->name.data(), static_cast<qsizetype>(element->name.size()));
        // The same piece of stone twice in the stock would be sold twice; one that may be it
        // is asked about at Add.
        const std::optional<StockedLeftover> stocked = leftoverInStock(*database, slab, source, image);
        if (stocked && stocked->sameSource) {
            added << name;
            continue;
        }
        std::optional<std::string> alike;
        if (stocked)
            alike = database->cache().slab(stocked->id).name;
        auto* page = new LeftoverTabPage(std::move(slab), source, image, fields, std::move(alike), m_tabs);
        m_tabs->addTab(page, name);
    }
    QStringList notes;
    if (!skippedText.isEmpty())
        notes << skippedText;
    if (!added.isEmpty())
        notes << tr("Left out, since the slab list holds them already: %1").arg(added.join(QStringLiteral(", ")));
    if (m_tabs->count() == 0) {
        showMessage(notes.join(QLatin1Char('\n')));
        return;
    }
    if (!notes.isEmpty()) {
        m_skipped->setText(notes.join(QLatin1Char('\n')));
        m_skipped->show();
    }
    m_stack->setCurrentIndex(0);
}

void AddSlabLeftoverDialog::on_okButton_clicked()
{
    if (m_tabs->count() == 0) {
        QMessageBox::critical(
            this, windowTitle(), tr("Select a nesting file that contains slab leftovers."), QMessageBox::Ok);
        return;
    }
    for (int i = 0; i < m_tabs->count(); ++i) {
        auto* page = dynamic_cast<LeftoverTabPage*>(m_tabs->widget(i));
        const QString message = page ? page->apply() : QString();
        if (!message.isEmpty()) {
            m_tabs->setCurrentIndex(i);
            QMessageBox::critical(this, windowTitle(), message, QMessageBox::Ok);
            return;
        }
    }
    // A leftover that the stock may hold already, stocked before leftovers named their source:
    // only the user knows whether it is this stone or the rest of a slab alike (a clone).
    std::vector<LeftoverTabPage*> leftOut;
    for (int i = 0; i < m_tabs->count(); ++i) {
        auto* page = dynamic_cast<LeftoverTabPage*>(m_tabs->widget(i));
        if (!page || !page->alikeInStock)
            continue;
        m_tabs->setCurrentIndex(i);
        QMessageBox box(QMessageBox::Question, windowTitle(),
            tr("The slab list holds a leftover \"%1\" with the outline, material and name of \"%2\", added "
               "before leftovers named the slab they were cut from: it may be this leftover, or the rest of another "
               "slab of the same bundle.\n\nIs it this leftover? Yes leaves \"%2\" out, No adds it.")
                .arg(QString::fromStdString(*page->alikeInStock), m_tabs->tabText(i)),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        // A stone twice in the list shows there; a stone left out is missed.
        box.setDefaultButton(QMessageBox::No);
        const int answer = box.exec();
        if (answer == QMessageBox::Yes)
            leftOut.push_back(page);
        else if (answer != QMessageBox::No)
            return;
    }
    for (int i = 0; i < m_tabs->count(); ++i) {
        auto* page = dynamic_cast<LeftoverTabPage*>(m_tabs->widget(i));
        if (page)
            page->leftOut = std::find(leftOut.begin(), leftOut.end(), page) != leftOut.end();
    }
    accept();
}

std::vector<Tqn::LibraryId> AddSlabLeftoverDialog::createSlabs(SlabDatabase& database)
{
    std::vector<Tqn::LibraryId> created;
    for (int i = 0; i < m_tabs->count(); ++i) {
        const auto* page = dynamic_cast<const LeftoverTabPage*>(m_tabs->widget(i));
        if (!page || page->leftOut)
            continue;
        try {
            // A leftover without source (no material record) is a slab like any other.
            created.push_back(page->source.item != 0
                    ? database.createLeftover(page->slab, SlabStatusCounts { 1, 0, 0 }, page->imageId, page->source)
                    : database.createSlab(page->slab, SlabStatusCounts { 1, 0, 0 }, page->imageId));
        }
        catch (const SlabDatabase::Error& error) {
            QMessageBox::critical(parentWidget(), windowTitle(), error.message(), QMessageBox::Ok);
            break;
        }
    }
    return created;
}

void AddSlabLeftoverDialog::closeEvent(QCloseEvent* event)
{
    LeftoverSettings settings;
    settings.setValue(QString::fromLatin1(Keys::kLastBrowseDir), m_browse->browseFolder());
    settings.setValue(QString::fromLatin1(Keys::kDialogSize), size());
    QDialog::closeEvent(event);
}

} // namespace SlabInventoryModule
