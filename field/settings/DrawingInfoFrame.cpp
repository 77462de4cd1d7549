/*
 * Lists each distinct material, cutout and profile that the model's sketches use, one row per
 * item. refresh gathers them in three maps, whose keys both sort the entries and drop repeats, and
 * then appends a row for each to the layout of its group. A row keeps a bare pointer to its item
 * and opens the details through runDialog. Since refresh only appends, clear has to run before it,
 * and also before the items themselves go away.
 */
#include "settings/DrawingInfoFrame.h"

#include "settings/DialogRunner.h"
#include "settings/LibraryItemDetailsDialog.h"

#include "measurement/MsrDataModel.h"
#include "sketch/Cutout.h"
#include "sketch/Profile.h"
#include "sketch/Sketch.h"
#include "sketch/SketchList.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QEvent>
#include <QtGui/QFont>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayoutItem>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <map>
#include <tuple>

namespace Field {

namespace {
namespace drawing_info {

constexpr int kScrollBarRoom = 30;
constexpr int kGroupGap = 6;

// Serves the frame's own labels; the rows look up their button text under a context of their own.
QString uiText(const char* text)
{
    return QCoreApplication::translate("DrawingInfoFrameClass", text);
}

// A null pointer becomes an empty string, so the field is shown blank.
QString fromUtf16(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Entries ordered by name without regard to case, then by the item: the same item used in
// several sketches is listed once, two items sharing a name both.
struct NameKey {
    QString name;
    QByteArray identity;
    // std::map takes two keys as equal when neither is less than the other. "Oak" and "oak" with
    // the same identity are therefore one entry; with different identities they are two, the
    // smaller byte string first.
    bool operator<(const NameKey& other) const
    {
        const int byName = QString::compare(name, other.name, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return identity < other.identity;
    }
};

// Turns an address into a key for items told apart by object, as refresh does with profiles: two
// profile objects with the same name get a row each.
QByteArray pointerIdentity(const void* object)
{
    const auto value = reinterpret_cast<quintptr>(object);
    QByteArray bytes(int(sizeof(value)), '\0');
    // Puts the highest byte first, so comparing the bytes orders keys as comparing the numbers
    // would: 0x1234 ends in the bytes 12 34 after leading zeros.
    for (std::size_t i = 0; i < sizeof(value); ++i)
        bytes[int(sizeof(value) - 1 - i)] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

QLabel* boldLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void clearLayout(QVBoxLayout* layout)
{
    // Each item is taken out of the layout before its widget is deleted, and the widget is read
    // before the item goes. Deletion is immediate, so no row holds a pointer to its item once this
    // returns.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace drawing_info
} // namespace

// --- Row ------------------------------------------------------------------------------------------

DrawingInfoRowWdg::DrawingInfoRowWdg(QWidget* parent, const Tqn::Profile& profile)
    : QWidget(parent)
    , m_profile(&profile)
{
    // Each constructor sets just one of the three item pointers and leaves the others null;
    // onDetailsButtonClicked tells the kind of item by that.
    setupUi(profile.name);
}

DrawingInfoRowWdg::DrawingInfoRowWdg(QWidget* parent, const Tqn::CutoutInfo& cutout)
    : QWidget(parent)
    , m_cutout(&cutout)
{
    setupUi(cutout.name);
}

DrawingInfoRowWdg::DrawingInfoRowWdg(QWidget* parent, const Tqn::Material& material)
    : QWidget(parent)
    , m_material(&material)
{
    setupUi(material.name);
}

void DrawingInfoRowWdg::setupUi(const std::string& name)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    // The name comes from a library file through the measurement: shown as text, never markup.
    nameLabel->setTextFormat(Qt::PlainText);
    // A long name has to grow downwards: the frame fixes the width of the list and never shows a
    // horizontal scroll bar.
    nameLabel->setWordWrap(true);
    nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    nameLabel->setText(QString::fromStdString(name));
    detailsButton = new QPushButton(this);
    detailsButton->setObjectName(QStringLiteral("detailsButton"));
    detailsButton->setFixedHeight(48);
    detailsButton->setMinimumWidth(120);
    detailsButton->setText(QCoreApplication::translate("DrawingInfoRowWdg", "Details"));
    row->addWidget(nameLabel, 1);
    row->addWidget(detailsButton);
    connect(detailsButton, &QPushButton::clicked, this, &DrawingInfoRowWdg::onDetailsButtonClicked);
}

void DrawingInfoRowWdg::changeEvent(QEvent* event)
{
    // Only the button text is translated; the name is data and stays.
    if (event->type() == QEvent::LanguageChange)
        detailsButton->setText(QCoreApplication::translate("DrawingInfoRowWdg", "Details"));
    QWidget::changeEvent(event);
}

void DrawingInfoRowWdg::onDetailsButtonClicked()
{
    // The dialog lives for this call only and its result is ignored, as looking at details changes
    // nothing in the row.
    std::unique_ptr<LibraryItemDetailsDialog> dialog;
    if (m_profile != nullptr)
        dialog = std::make_unique<LibraryItemDetailsDialog>(this, *m_profile);
    else if (m_cutout != nullptr)
        dialog = std::make_unique<LibraryItemDetailsDialog>(this, *m_cutout);
    else if (m_material != nullptr)
        dialog = std::make_unique<LibraryItemDetailsDialog>(this, *m_material);
    if (dialog)
        (void)runDialog(*dialog);
}

// --- Frame ----------------------------------------------------------------------------------------

DrawingInfoFrame::DrawingInfoFrame(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    retranslateUi();
}

DrawingInfoFrame::~DrawingInfoFrame() = default;

void DrawingInfoFrame::setupUi()
{
    using namespace drawing_info;
    setObjectName(QStringLiteral("DrawingInfoFrameClass"));
    resize(438, 358);
    auto* outer = new QVBoxLayout(this);
    // Created without a parent because outer takes it over in addLayout below.
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(12);
    // The label pointers are passed by reference, so each call fills in two of the frame's public
    // fields. Values are plain text, so a project or measurement name with markup characters
    // appears as typed.
    const auto pair = [&](int row, QLabel*& caption, const char* captionName, QLabel*& value, const char* valueName) {
        caption = new QLabel(this);
        caption->setObjectName(QLatin1String(captionName));
        value = new QLabel(this);
        value->setObjectName(QLatin1String(valueName));
        value->setTextFormat(Qt::PlainText);
        value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        gridLayout->addWidget(caption, row, 0);
        gridLayout->addWidget(value, row, 1);
    };
    pair(0, projectLabel, "projectLabel", projectEdit, "projectEdit");
    pair(1, msrLabel, "msrLabel", measurementEdit, "measurementEdit");
    pair(2, createDateLabel, "createDateLabel", createDateEdit, "createDateEdit");
    pair(3, modifiedDateLabel, "modifiedDateLabel", modifiedDateEdit, "modifiedDateEdit");
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    gridLayout->addWidget(line, 4, 0, 1, 2);
    outer->addLayout(gridLayout);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the contents grow in height with the rows, while resizeEvent pins their width.
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget(scrollArea);
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* groups = new QVBoxLayout(scrollAreaWidgetContents);
    groups->setContentsMargins(0, 0, 0, 0);
    // Adds a header, an empty layout for its rows and a gap. The order of the calls below is the
    // order on the screen, and the row layouts stay in place when clear empties them.
    const auto group = [&](QLabel*& header, const char* name, QVBoxLayout*& rows, const char* rowsName) {
        header = boldLabel(scrollAreaWidgetContents, name);
        groups->addWidget(header);
        rows = new QVBoxLayout();
        rows->setObjectName(QLatin1String(rowsName));
        groups->addLayout(rows);
        groups->addSpacing(kGroupGap);
    };
    group(materialsLabel, "materialsLabel", materialLayout, "materialLayout");
    group(cutoutsLabel, "cutoutsLabel", cutoutLayout, "cutoutLayout");
    group(profilesLabel, "profilesLabel", profileLayout, "profileLayout");
    // Takes up the spare height, so short lists stay at the top instead of spreading out.
    groups->addStretch(1);
    scrollArea->setWidget(scrollAreaWidgetContents);
    outer->addWidget(scrollArea, 1);
}

void DrawingInfoFrame::retranslateUi()
{
    using drawing_info::uiText;
    projectLabel->setText(uiText("Project:"));
    msrLabel->setText(uiText("Measurement:"));
    createDateLabel->setText(uiText("Created on:"));
    modifiedDateLabel->setText(uiText("Modified on:"));
    materialsLabel->setText(uiText("Materials:"));
    cutoutsLabel->setText(uiText("Cutouts:"));
    profilesLabel->setText(uiText("Profiles:"));
}

void DrawingInfoFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void DrawingInfoFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Leaves room for the vertical scroll bar: an area 430 wide gives contents of 400, and one
    // narrower than 30 gives 0 rather than a negative width.
    scrollAreaWidgetContents->setFixedWidth(std::max(0, scrollArea->width() - drawing_info::kScrollBarRoom));
}

QString DrawingInfoFrame::dateText(int64_t seconds) const
{
    // Zero or less counts as no date and gives an empty field. Otherwise the time is shown in the
    // local zone on a 24-hour clock: 86400 in UTC reads 02-01-1970 00:00:00, or 01/02/1970
    // 00:00:00 with European dates off. Changing that setting shows at the next refresh.
    if (seconds <= 0)
        return QString();
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds);
    return local.toString(
        m_europeanDates ? QStringLiteral("dd-MM-yyyy hh:mm:ss") : QStringLiteral("MM/dd/yyyy hh:mm:ss"));
}

void DrawingInfoFrame::clear()
{
    // The model pointer stays set, so a refresh can follow directly. The headers stay hidden until
    // refresh finds entries for them.
    for (QLabel* value : { projectEdit, measurementEdit, createDateEdit, modifiedDateEdit })
        value->clear();
    for (QVBoxLayout* rows : { materialLayout, cutoutLayout, profileLayout })
        drawing_info::clearLayout(rows);
    for (QLabel* header : { materialsLabel, cutoutsLabel, profilesLabel })
        header->hide();
}

void DrawingInfoFrame::refresh()
{
    using namespace drawing_info;
    // Without a model the frame stays as clear left it: blank fields and no groups.
    if (m_model == nullptr)
        return;
    projectEdit->setText(fromUtf16(m_model->project()));
    measurementEdit->setText(fromUtf16(m_model->name()));
    createDateEdit->setText(dateText(m_model->dateCreated()));
    modifiedDateEdit->setText(dateText(m_model->dateModified()));

    // Elements without a sketch are dropped here, so the loops below can dereference every entry.
    std::vector<Tqn::SketchPtr> sketches;
    for (const Tqn::SketchList::Element& element : m_model->archiveSketches().elements) {
        if (element.sketch)
            sketches.push_back(element.sketch);
    }
    std::map<NameKey, const Tqn::Profile*> profiles;
    for (const Tqn::ProfilePtr& profile : Tqn::usedProfiles(sketches)) {
        if (profile)
            profiles.emplace(
                NameKey { QString::fromStdString(profile->name), pointerIdentity(profile.get()) }, profile.get());
    }
    // Cutouts and materials are keyed by id, not address. emplace keeps the first entry for a key,
    // so when two sketches use "Granite" with the same id, one row appears and points to the first
    // sketch's material.
    std::map<NameKey, const Tqn::CutoutInfo*> cutouts;
    std::map<NameKey, const Tqn::Material*> materials;
    for (const Tqn::SketchPtr& sketch : sketches) {
        for (const Tqn::CutoutPtr& cutout : sketch->cutouts) {
            if (cutout && cutout->info)
                cutouts.emplace(NameKey { QString::fromStdString(cutout->info->name), cutout->info->id.toByteArray() },
                    cutout->info.get());
        }
        if (sketch->material)
            materials.emplace(
                NameKey { QString::fromStdString(sketch->material->name), sketch->material->id.toByteArray() },
                sketch->material.get());
    }
    // Walking the maps yields the rows already sorted. The contents widget is their parent, and
    // clear deletes them earlier.
    for (const auto& [key, material] : materials)
        materialLayout->addWidget(new DrawingInfoRowWdg(scrollAreaWidgetContents, *material));
    for (const auto& [key, cutout] : cutouts)
        cutoutLayout->addWidget(new DrawingInfoRowWdg(scrollAreaWidgetContents, *cutout));
    for (const auto& [key, profile] : profiles)
        profileLayout->addWidget(new DrawingInfoRowWdg(scrollAreaWidgetContents, *profile));
    // Shows a header only above a group that has rows, undoing the hiding done by clear.
    materialsLabel->setVisible(!materials.empty());
    cutoutsLabel->setVisible(!cutouts.empty());
    profilesLabel->setVisible(!profiles.empty());
}

} // namespace Field
