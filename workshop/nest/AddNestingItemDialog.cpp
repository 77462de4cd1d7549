/*
 * Lets the user pick a drawing, DXF or measurement file, tick the pieces found in it and choose
 * slabs for their materials, then hands both to the nesting controller. Loading a file builds one
 * table model per import mode, and the index in the mode combo box is also the index into those
 * models. Ticking pieces or switching the mode rebuilds the slab rows from the ticked materials,
 * while selecting a row redraws the preview and enables the cutting area editor. The stored window
 * layout, default cut and import mode are read back under one settings group. After the dialog is
 * accepted, addToNesting takes a snapshot and then applies slabs, pieces and custom items in that
 * order.
 */
#include "workshop/nest/AddNestingItemDialog.h"

#include <algorithm>
#include <map>

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include "base/files/FileTypes.h"
#include "formats/DxfImporter.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrToSketch.h"
#include "sketch/SketchList.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingImport.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/panels/LibraryItemDelegate.h"
#include "workshop/explorer/BrowseWidgets.h"
#include "workshop/nest/CreateMaterialDialog.h"
#include "workshop/nest/CuttingDisplay.h"
#include "workshop/nest/CuttingOperationsCache.h"
#include "workshop/nest/EditCuttingAreaDialog.h"
#include "workshop/nest/ImportItemsTableModel.h"
#include "workshop/nest/NestKeys.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/nest/NestingPainter.h"
#include "workshop/nest/SelectSlabDialog.h"
#include "workshop/nesting/export/NestedPieces.h"

namespace NestingModule {

namespace {

// Serves both as the size before settings are read and as the fallback when no dialog size is
// stored.
constexpr QSize kFormSize(800, 600);
constexpr int kPreviewMargin = 10;
constexpr int kWarningColumnWidth = 22;

// Looks up the fixed form texts. The context string must equal the one given to QT_TRANSLATE_NOOP
// at the call, because that macro only marks the text for extraction and returns it unchanged;
// with differing contexts the lookup finds nothing and the source text is shown.
QString trForm(const char* source)
{
    return QCoreApplication::translate("AddNestingItemDialog", source);
}

// Looks up messages and mode names, which sit in a different translation context from the form
// texts of trForm. The optional disambiguation separates entries with equal source text.
QString trAdd(const char* source, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("NestingModule::AddNestingItemDialog", source, disambiguation);
}

QString addDialogGroup()
{
    return QString::fromLatin1(Keys::kAddNestingItemDialog);
}

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Reads what splitterText writes. "300,0" gives {300, 0}; a part that is not a number becomes 0
// instead of being dropped, so the later sizes keep their position. An empty text gives one part
// and so {0}.
QList<int> splitterSizes(const QString& text)
{
    QList<int> sizes;
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        sizes << (ok ? value : 0);
    }
    return sizes;
}

QString splitterText(const QList<int>& sizes)
{
    QStringList parts;
    for (int size : sizes)
        parts << QString::number(size);
    return parts.join(QLatin1Char(','));
}

// The name between the last "/" and the last ".".
std::string baseNameOf(const QString& path)
{
    return DrawingModule::importFileName(path).toStdString();
}

// The default slab chooser. An empty optional means the user cancelled, which chooseSlab takes as
// "keep the present slab". With fromInventory the slab is selected by material name, and the name
// is left empty for a row whose material id has item 0; otherwise a new slab is described,
// starting from the row's material id.
std::optional<Tqn::Slab> chooseSlabByDialog(QWidget* parent, const SlabRow& row, bool fromInventory)
{
    if (fromInventory) {
        SelectSlabDialog dialog(parent, row.materialId.item != 0 ? row.materialName : QString());
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // The wait cursor goes up after the dialog has closed and covers just the fetching of the
        // slab.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        Tqn::Slab slab = dialog.selectedSlab();
        QGuiApplication::restoreOverrideCursor();
        return slab;
    }
    CreateMaterialDialog dialog(parent, row.materialId);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.slab();
}

// The wait cursor while a file loads, restored on every way out.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The cell widget of the slab column: the chosen slab's name and a button to choose one.
class SelectSlabWidget : public QWidget {
public:
    explicit SelectSlabWidget(QWidget* parent)
        : QWidget(parent)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(3, 0, 3, 0);
        m_label = new QLabel(this);
        m_button = new QPushButton(QStringLiteral("..."), this);
        m_button->setFixedWidth(30);
        m_button->setAutoDefault(false);
        layout->addWidget(m_label, 1);
        layout->addWidget(m_button);
    }
    // An empty name means that no slab is chosen yet and shows as "-".
    void setSlabName(const QString& name) { m_label->setText(name.isEmpty() ? QStringLiteral("-") : name); }
    QPushButton* button() const { return m_button; }
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
    QPushButton* m_button;
};

} // namespace

// Builds the widgets first, then restores settings, fills the cut list and connects the remaining
// signals last. The cache may be null: the cut list then stays empty and defaultCut returns null.
// slabMatching is passed on to the slab chooser and also decides whether the slab check runs.
AddNestingItemDialog::AddNestingItemDialog(QWidget* parent, CuttingOperationsCache* cache, bool slabMatching)
    : QDialog(parent)
    , m_cache(cache)
    , m_slabMatching(slabMatching)
    , m_slabChooser(chooseSlabByDialog)
{
    setObjectName(QStringLiteral("AddNestingItemDialog"));
    resize(kFormSize);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));

    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 6);
    m_fileLabel = new QLabel(trForm(QT_TRANSLATE_NOOP("AddNestingItemDialog", "File:")), this);
    m_fileLabel->setObjectName(QStringLiteral("fileLabel"));
    m_browse = new ExplorerModule::BrowseFileWidget(this);
    m_browse->setObjectName(QStringLiteral("browseWidget"));
    auto* modeLabel = new QLabel(trForm(QT_TRANSLATE_NOOP("AddNestingItemDialog", "Mode:")), this);
    modeLabel->setObjectName(QStringLiteral("modeLabel"));
    m_modeCombo = new QComboBox(this);
    m_modeCombo->setObjectName(QStringLiteral("modeComboBox"));
    m_modeCombo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    auto* cutLabel = new QLabel(trForm(QT_TRANSLATE_NOOP("AddNestingItemDialog", "Default cut:")), this);
    cutLabel->setObjectName(QStringLiteral("defaultCutLabel"));
    m_defaultCutCombo = new QComboBox(this);
    m_defaultCutCombo->setObjectName(QStringLiteral("defaultCutComboBox"));
    m_defaultCutCombo->setMaxVisibleItems(25);
    grid->addWidget(m_fileLabel, 0, 0);
    grid->addWidget(m_browse, 0, 1, 1, 2);
    grid->addWidget(modeLabel, 1, 0);
    grid->addWidget(m_modeCombo, 1, 1);
    grid->addWidget(cutLabel, 2, 0);
    grid->addWidget(m_defaultCutCombo, 2, 1);
    // The browse widget spans columns 1 and 2, and this spacer makes column 2 take the spare
    // width. The path field therefore grows with the window while the combo boxes in column 1 stay
    // compact.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    layout->addLayout(grid);

    m_verticalSplitter = new QSplitter(Qt::Vertical, this);
    m_verticalSplitter->setObjectName(QStringLiteral("verticalSplitter"));
    m_verticalSplitter->setChildrenCollapsible(false);
    m_horizontalSplitter = new QSplitter(Qt::Horizontal, m_verticalSplitter);
    m_horizontalSplitter->setObjectName(QStringLiteral("horizontalSplitter"));
    m_horizontalSplitter->setChildrenCollapsible(false);

    m_stack = new QStackedWidget(m_horizontalSplitter);
    m_stack->setObjectName(QStringLiteral("itemsStackedWidget"));
    auto* itemsPage = new QWidget(m_stack);
    itemsPage->setObjectName(QStringLiteral("itemsPage"));
    auto* itemsLayout = new QHBoxLayout(itemsPage);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    m_piecesView = new QTableView(itemsPage);
    // The style sheet below selects by this object name, so the two have to change together.
    m_piecesView->setObjectName(QStringLiteral("piecesTableView"));
    m_piecesView->setStyleSheet(QStringLiteral("#piecesTableView {\nselection-background-color: rgb(105, 169, "
                                               "211);\nselection-color: rgb(255, 255, 255);\n}"));
    m_piecesView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_piecesView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_piecesView->setShowGrid(false);
    m_piecesView->horizontalHeader()->setHighlightSections(false);
    m_piecesView->verticalHeader()->hide();
    itemsLayout->addWidget(m_piecesView);
    auto* errorPage = new QWidget(m_stack);
    errorPage->setObjectName(QStringLiteral("errorPage"));
    auto* errorLayout = new QHBoxLayout(errorPage);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    m_errorLabel = new QLabel(errorPage);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    QPalette white = m_errorLabel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_errorLabel->setPalette(white);
    QFont italic = m_errorLabel->font();
    italic.setItalic(true);
    m_errorLabel->setFont(italic);
    m_errorLabel->setAutoFillBackground(true);
    m_errorLabel->setFrameShape(QFrame::StyledPanel);
    m_errorLabel->setFrameShadow(QFrame::Sunken);
    m_errorLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setMargin(12);
    errorLayout->addWidget(m_errorLabel);
    // The order matters: the items page becomes index 0 and the error page index 1, and other
    // methods switch between them by number.
    m_stack->addWidget(itemsPage);
    m_stack->addWidget(errorPage);
    m_stack->setCurrentWidget(errorPage);

    auto* previewColumn = new QWidget(m_horizontalSplitter);
    previewColumn->setObjectName(QStringLiteral("gridLayoutWidget_2"));
    auto* previewGrid = new QGridLayout(previewColumn);
    previewGrid->setObjectName(QStringLiteral("gridLayout_2"));
    previewGrid->setContentsMargins(0, 0, 0, 0);
    m_editButton
        = new QPushButton(trForm(QT_TRANSLATE_NOOP("AddNestingItemDialog", "Edit cutting area...")), previewColumn);
    m_editButton->setObjectName(QStringLiteral("editCuttingAreaButton"));
    m_editButton->setAutoDefault(false);
    m_editButton->setEnabled(false);
    m_previewGroup = new QGroupBox(trForm(QT_TRANSLATE_NOOP("AddNestingItemDialog", "Piece preview")), previewColumn);
    m_previewGroup->setObjectName(QStringLiteral("groupBox"));
    m_previewGroup->setFlat(true);
    // The label stays empty and only reserves space in the layout. paintEvent paints the preview
    // on the dialog itself, inside the rectangle this label occupies.
    m_previewLabel = new QLabel(previewColumn);
    m_previewLabel->setObjectName(QStringLiteral("previewLabel"));
    m_previewLabel->setMinimumSize(120, 120);
    previewGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    previewGrid->addWidget(m_editButton, 0, 1, 2, 1);
    previewGrid->addWidget(m_previewGroup, 1, 0);
    previewGrid->addWidget(m_previewLabel, 2, 0, 1, 2);
    previewGrid->setRowStretch(2, 1);
    previewGrid->setColumnStretch(0, 1);

    auto* slabsGroup
        = new QGroupBox(trForm(QT_TRANSLATE_NOOP("AddNestingItemDialog", "Add slabs")), m_verticalSplitter);
    slabsGroup->setObjectName(QStringLiteral("slabsGroupBox"));
    slabsGroup->setFlat(true);
    auto* slabsLayout = new QVBoxLayout(slabsGroup);
    slabsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    slabsLayout->setContentsMargins(0, 3, 0, 0);
    m_slabTable = new QTableWidget(0, 2, slabsGroup);
    m_slabTable->setObjectName(QStringLiteral("materialTableWidget"));
    m_slabTable->setHorizontalHeaderLabels({ trForm(QT_TRANSLATE_NOOP("AddNestingItemDialog", "Material")),
        trForm(QT_TRANSLATE_NOOP("AddNestingItemDialog", "Slab")) });
    m_slabTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_slabTable->horizontalHeader()->setStretchLastSection(true);
    m_slabTable->verticalHeader()->hide();
    slabsLayout->addWidget(m_slabTable);
    layout->addWidget(m_verticalSplitter, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addStretch(1);
    m_okButton = new QPushButton(trForm(QT_TRANSLATE_NOOP("AddNestingItemDialog", "Add")), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setAutoDefault(false);
    auto* cancelButton = new QPushButton(trForm(QT_TRANSLATE_NOOP("AddNestingItemDialog", "Cancel")), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    setTabOrder(m_modeCombo, m_defaultCutCombo);
    setTabOrder(m_defaultCutCombo, m_piecesView);
    setTabOrder(m_piecesView, m_editButton);
    setTabOrder(m_editButton, m_slabTable);
    setTabOrder(m_slabTable, m_okButton);
    setTabOrder(m_okButton, cancelButton);

    connect(m_modeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &AddNestingItemDialog::on_modeComboBox_currentIndexChanged);
    connect(m_editButton, &QPushButton::clicked, this, &AddNestingItemDialog::on_editCuttingAreaButton_clicked);
    connect(m_okButton, &QPushButton::clicked, this, &AddNestingItemDialog::on_okButton_clicked);

    {
        Settings settings(addDialogGroup());
        m_browse->restoreSettings(settings);
        resize(settings.value(key(Workshop::Keys::kDialogSize), kFormSize).toSize());
        // Extra width goes to the preview, and in the vertical splitter below extra height goes to
        // the upper part. A stored or default size of 0 opens a pane at its minimum, since the
        // children cannot be collapsed: "300,0" gives the list 300 and leaves the preview to take
        // up the rest.
        m_horizontalSplitter->setStretchFactor(1, 1);
        m_horizontalSplitter->setSizes(
            splitterSizes(settings.value(key(Keys::kNestHorizontalSplitter), QStringLiteral("300,0")).toString()));
        m_verticalSplitter->setStretchFactor(0, 1);
        m_verticalSplitter->setSizes(
            splitterSizes(settings.value(key(Keys::kVerticalSplitter), QStringLiteral("0,150")).toString()));
    }
    m_browse->setFileTypes(
        { Tqn::Suffix::Measurement.toString(), Tqn::Suffix::DrawingFile.toString(), Tqn::Suffix::Dxf.toString() });

    std::vector<DrawingModule::LibraryItemChoice> choices;
    if (m_cache != nullptr) {
        // Entries are added in the order of the cache's operations, and defaultCut uses the combo
        // index directly as an index into that list. Sorting the combo box or inserting an extra
        // entry would make it return the wrong operation.
        for (const Tqn::CuttingOperationPtr& op : m_cache->operations()) {
            const QPixmap picture = CuttingGui::toolPixmap(op->tool);
            const QString name = CuttingGui::operationName(*op);
            m_defaultCutCombo->addItem(QIcon(picture), name, op->id.toByteArray());
            choices.push_back({ name, op->id.toByteArray(), picture });
        }
    }
    m_cutDelegate = std::make_unique<DrawingModule::LibraryItemDelegate>(std::move(choices), true);

    // The cut is stored by library id, not by position, so it is found again after the list
    // changes order. An id that is no longer in the list falls back to entry 0, and an empty list
    // leaves the index at -1.
    const QByteArray storedCut = Settings(addDialogGroup()).value(key(Keys::kDefaultCut)).toByteArray();
    int cut = 0;
    for (int i = 0; i < m_defaultCutCombo->count(); ++i) {
        if (m_defaultCutCombo->itemData(i).toByteArray() == storedCut) {
            cut = i;
            break;
        }
    }
    m_defaultCutCombo->setCurrentIndex(m_defaultCutCombo->count() > 0 ? cut : -1);

    // Connected after the settings and the stored cut are in place, so the changes made above do
    // not run these handlers while the dialog is still being built.
    connect(m_browse, &ExplorerModule::BrowseFileWidget::pathChanged, this, &AddNestingItemDialog::onFilePathChanged);
    connect(m_defaultCutCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &AddNestingItemDialog::onDefaultCutChanged);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The models and the delegate are members and are destroyed when this body ends, but the table
// view is a child widget that the base class deletes later. Without the detaching, the view would
// still refer to them in between.
AddNestingItemDialog::~AddNestingItemDialog()
{
    // The view lets go of the models and the delegate before they go.
    m_piecesView->setItemDelegateForColumn(ImportItemsTableModel::OperationColumn, nullptr);
    m_piecesView->setModel(nullptr);
}

// Gives null without a cache, without a current entry, or when the index lies past the cache's
// list. A null result is passed on to the models as it is, meaning no default operation.
Tqn::CuttingOperationPtr AddNestingItemDialog::defaultCut() const
{
    const int index = m_defaultCutCombo->currentIndex();
    if (m_cache == nullptr || index < 0 || static_cast<size_t>(index) >= m_cache->operations().size())
        return nullptr;
    return m_cache->operations()[static_cast<size_t>(index)];
}

ImportItemsTableModel* AddNestingItemDialog::currentModel() const
{
    return model(m_modeCombo->currentIndex());
}

// Accepts any index, including the -1 of a combo box without a current entry, and answers null
// when no model matches. Callers use that null as "no mode shown".
ImportItemsTableModel* AddNestingItemDialog::model(int mode) const
{
    if (mode < 0 || static_cast<size_t>(mode) >= m_models.size())
        return nullptr;
    return m_models[static_cast<size_t>(mode)].get();
}

// Appends a model and its combo entry together, which keeps their indexes equal. The returned
// reference stays valid when further modes are added: the vector may move its pointers, but the
// models themselves stay where they are on the heap.
ImportItemsTableModel& AddNestingItemDialog::addMode(const QString& name)
{
    // The callbacks capture the cache pointer by value rather than the dialog. The cache therefore
    // has to live at least as long as the models that may call them.
    CuttingOperationsCache* cache = m_cache;
    auto made = std::make_unique<ImportItemsTableModel>(
        [cache](const Tqn::LibraryId& id) { return cache != nullptr ? cache->find(id) : nullptr; },
        [cache](const Tqn::SketchContour::DisplayInfoPtr& info) -> Tqn::CuttingOperationPtr {
            if (cache == nullptr || !info || !info->profile)
                return nullptr;
            return cache->operationForProfile(*info->profile);
        });
    made->setDefaultOperation(defaultCut());
    m_models.push_back(std::move(made));
    // A combo box makes its first entry current by itself, which would show the model before it
    // has shapes. Signals are blocked for that, and the index goes back to -1 so that the later
    // setCurrentIndex in loadFile is a real change and emits its signal even for mode 0.
    const bool blocked = m_modeCombo->blockSignals(true);
    m_modeCombo->addItem(name);
    m_modeCombo->setCurrentIndex(-1);
    m_modeCombo->blockSignals(blocked);
    return *m_models.back();
}

// Adds two modes in a fixed order, 0 for the whole drawing and 1 for the layers. The chosen index
// is what execute stores, so swapping the two calls would change the meaning of stored settings.
Tqn::Result<void> AddNestingItemDialog::loadDxf(const QString& path, const QByteArray& bytes)
{
    // Without a units question installed the importer gets the answer 1.0.
    UnitsQuestion question = m_unitsQuestion;
    Tqn::DxfImporter importer(std::function<double(const QString&)>(
        [this, question](const QString& text) { return question ? question(this, text) : 1.0; }));
    // Runs before any mode is added, so a file that cannot be read leaves the mode list empty.
    if (!importer.loadData(bytes))
        return Tqn::Failure(importer.errorString());
    ImportItemsTableModel& whole
        = addMode(trAdd(QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "Insert whole drawing as one piece")));
    ImportItemsTableModel& layers = addMode(
        trAdd(QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "Insert each layer as a separate piece")));
    // Contours of one colour share a single display info, even across layers. The entry is created
    // when its colour first appears.
    std::map<uint32_t, Tqn::SketchContour::DisplayInfoPtr> infos;
    Tqn::Sketch wholeSketch;
    for (const Tqn::DxfImporter::Layer& layer : importer.layers()) {
        // Fills the top byte, so colours that differ only there become one key: 0x00FF0000 and
        // 0xFFFF0000 both turn into 0xFFFF0000.
        const uint32_t colour = layer.colour | 0xFF000000u;
        Tqn::SketchContour::DisplayInfoPtr& info = infos[colour];
        if (!info) {
            auto made = std::make_shared<Tqn::SketchContour::DisplayInfo>();
            made->color = colour;
            info = std::move(made);
        }
        Tqn::Sketch sketch;
        for (const Tqn::CompositeCurve2D& chain : layer.contours) {
            if (!chain.isEmpty())
                sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(layer.name, chain, info));
        }
        sketch.mergeContours();
        // The whole drawing collects the merged contours of the layers and is merged once more
        // after the loop, because the merge inside the loop sees one layer at a time and cannot
        // work across layers.
        wholeSketch.contours.insert(wholeSketch.contours.end(), sketch.contours.begin(), sketch.contours.end());
        // A layer without usable contours still gets its row, which keeps the list in step with
        // the layers of the file.
        layers.addShape(layer.name, sketch, std::nullopt, true);
    }
    wholeSketch.mergeContours();
    whole.addShape(baseNameOf(path), wholeSketch, std::nullopt, true);
    return {};
}

// Adds three modes in a fixed order: 0 whole drawing, 1 layers, 2 sketches. loadFile falls back to
// 2 when no mode is stored, so the sketches come up first. As in loadDxf, reading comes before the
// first addMode, so a failure leaves no modes behind.
Tqn::Result<void> AddNestingItemDialog::loadMeasurement(const QString& path, const QByteArray& bytes)
{
    Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> read = TqnSD::measurementFromBytes(
        bytes, DrawingModule::importProjectName(path), DrawingModule::importFileName(path));
    if (!read)
        return read.failure();
    const std::unique_ptr<TqnSD::MsrDataModel> measurement = std::move(read).value();
    ImportItemsTableModel& whole
        = addMode(trAdd(QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "Insert whole drawing as one piece")));
    ImportItemsTableModel& layers = addMode(
        trAdd(QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "Insert each layer as a separate piece")));
    ImportItemsTableModel& sketches = addMode(
        trAdd(QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "Insert each sketch as a separate piece")));
    const int32_t layerCount = measurement->layerCount();
    Tqn::Sketch all = Tqn::measurementToSketch(*measurement, Tqn::selectAllLayers(layerCount), true, {});
    all.mergeContours();
    whole.addShape(baseNameOf(path), all, std::nullopt, true);
    for (int32_t i = 0; i < layerCount; ++i) {
        // Builds a fresh selection for every pass and sets a single entry: with three layers and i
        // = 1, just entry 1 is set to true. Reusing one selection would pile up the layers of the
        // earlier passes.
        Tqn::LayerSelection only(static_cast<size_t>(layerCount));
        only[static_cast<size_t>(i)].reset(true);
        Tqn::Sketch sketch = Tqn::measurementToSketch(*measurement, only, true, {});
        sketch.mergeContours();
        const char16_t* name = measurement->layers()[i].objectName();
        // A layer without a name gets an empty string, since building a string from a null pointer
        // is not possible here.
        layers.addShape(
            name != nullptr ? QString::fromUtf16(name).toStdString() : std::string(), sketch, std::nullopt, true);
    }
    for (const Tqn::SketchList::Element& element : measurement->archiveSketches().elements) {
        if (element.sketch)
            sketches.addShape(element.name, *element.sketch, std::nullopt, (element.flags & 4u) != 0);
    }
    return {};
}

// Adds mode 0 for production pieces and mode 1 for drawings. Reading fails before anything is
// added, and loadFile stores no mode for this kind of file, so the pieces always come up first.
Tqn::Result<void> AddNestingItemDialog::loadDrawing(const QByteArray& bytes)
{
    DrawingModule::DrawingData document;
    std::vector<Tqn::Property> properties;
    if (Tqn::Result<void> read = DrawingModule::readDrawingDocument(bytes, &document, &properties); !read)
        return read;
    // The items are copied out because the document is local and ends with this method.
    // addToNesting later appends them to those of the controller.
    for (const DrawingModule::DrawingData::CustomItemPtr& item : *document.customItems)
        m_customItems.push_back(*item);
    ImportItemsTableModel& pieces
        = addMode(trAdd(QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "Insert production pieces")));
    ImportItemsTableModel& drawings = addMode(
        trAdd(QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "Insert each drawing as a separate piece")));
    // What the drawing offers, as the nesting's check of its pieces finds them again.
    for (const DrawingShape& shape : drawingShapes(document))
        (shape.isPiece ? pieces : drawings).addShape(shape.name, shape.sketch, shape.solid, shape.inUse);
    return {};
}

// Drops everything from the previous file before reading the new one, so a failed load leaves an
// empty dialog and not a mix of two files. The caller has to report the failure; nothing is shown
// from here.
Tqn::Result<void> AddNestingItemDialog::loadFile(const QString& path, const QByteArray& bytes)
{
    const WaitCursor wait;
    // The view has to release its model before the models are destroyed by the next line.
    m_piecesView->setModel(nullptr);
    m_models.clear();
    {
        // Clearing the combo box changes its index. With signals blocked, the mode handler does
        // not run in the middle of the reset.
        const bool blocked = m_modeCombo->blockSignals(true);
        m_modeCombo->clear();
        m_modeCombo->blockSignals(blocked);
    }
    m_customItems.clear();
    m_slabRows.clear();
    // Slab choices never outlive their file.
    updateSlabs();
    // No bytes count as a failure without a text of its own; setFile and onFilePathChanged put
    // their message over it.
    if (bytes.isEmpty())
        return Tqn::Failure();

    int mode = 0;
    const Tqn::FileKind kind = Tqn::fileKindOfName(path);
    if (kind == Tqn::FileKind::Dxf) {
        if (Tqn::Result<void> loaded = loadDxf(path, bytes); !loaded)
            return loaded;
        mode = Settings(addDialogGroup()).value(key(Keys::kImportDxfMode), 0).toInt();
    }
    else if (kind == Tqn::FileKind::Measurement) {
        if (Tqn::Result<void> loaded = loadMeasurement(path, bytes); !loaded)
            return loaded;
        mode = Settings(addDialogGroup()).value(key(Keys::kImportMsrMode), 2).toInt();
    }
    else if (kind == Tqn::FileKind::DrawingFile) {
        if (Tqn::Result<void> loaded = loadDrawing(bytes); !loaded)
            return loaded;
    }
    else {
        // Other file kinds end as a success with no models, which setFile then reports as a file
        // without data.
        return {};
    }
    // Connected once the models are filled, so adding the shapes does not trigger repaints and
    // slab updates. A data change repaints the preview, and a changed set of ticked pieces
    // rebuilds the slab rows.
    for (const std::unique_ptr<ImportItemsTableModel>& made : m_models) {
        connect(made.get(), &QAbstractItemModel::dataChanged, this, qOverload<>(&QWidget::update));
        connect(made.get(), &ImportItemsTableModel::selectionChanged, this, &AddNestingItemDialog::updateSlabs);
    }
    // The index is -1 until here, so a valid mode emits the change signal and shows its model. A
    // stored mode of 5 with three entries leaves it at -1, where nothing changes and no signal
    // comes; the handler is then called directly.
    m_modeCombo->setCurrentIndex(mode);
    // A stored mode this file lacks leaves none current: the slabs still follow.
    if (m_modeCombo->currentIndex() < 0)
        on_modeComboBox_currentIndexChanged(-1);
    return {};
}

// Shows the model of the given mode, or detaches the view when there is none. The slab rows are
// rebuilt in both cases, because they follow the ticks of the mode shown and not those of the
// other modes.
void AddNestingItemDialog::on_modeComboBox_currentIndexChanged(int index)
{
    ImportItemsTableModel* shown = model(index);
    if (shown == nullptr) {
        m_piecesView->setModel(nullptr);
        onPiecesSelectionChanged({});
    }
    else {
        m_piecesView->setModel(shown);
        m_piecesView->setItemDelegateForColumn(ImportItemsTableModel::OperationColumn, m_cutDelegate.get());
        // The header has sections only once a model supplies columns, so the column settings must
        // follow setModel.
        QHeaderView* header = m_piecesView->horizontalHeader();
        header->setSectionResizeMode(ImportItemsTableModel::NameColumn, QHeaderView::Stretch);
        m_piecesView->resizeColumnToContents(ImportItemsTableModel::OperationColumn);
        header->setSectionResizeMode(ImportItemsTableModel::WarningColumn, QHeaderView::Fixed);
        header->resizeSection(ImportItemsTableModel::WarningColumn, kWarningColumnWidth);
        // setModel gives the view a new selection model, so this connection is made anew for every
        // switch. It also has to exist before selectRow(0) below, whose signal enables the edit
        // button and repaints the preview.
        connect(m_piecesView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) { onPiecesSelectionChanged(selected); });
        // With no rows there is no selection signal to rely on, so the empty selection is reported
        // by hand and switches the edit button off.
        if (shown->rowCount() == 0) {
            m_errorLabel->setText(trAdd(
                QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "File contains no data for this mode.")));
            m_stack->setCurrentIndex(1);
            onPiecesSelectionChanged({});
        }
        else {
            m_stack->setCurrentIndex(0);
            m_piecesView->selectRow(0);
        }
    }
    updateSlabs();
}

// Updates the models of all modes, not just the one shown, so the chosen cut still holds after
// switching the mode.
void AddNestingItemDialog::onDefaultCutChanged(int)
{
    const Tqn::CuttingOperationPtr cut = defaultCut();
    for (const std::unique_ptr<ImportItemsTableModel>& m : m_models)
        m->setDefaultOperation(cut);
}

// Receives only the newly selected cells. With single row selection that is empty when nothing new
// is selected. The repaint goes to the whole dialog because the preview is painted on it.
void AddNestingItemDialog::onPiecesSelectionChanged(const QItemSelection& selected)
{
    m_editButton->setEnabled(!selected.isEmpty());
    update();
}

int AddNestingItemDialog::selectedRow() const
{
    if (m_piecesView->model() == nullptr || m_piecesView->selectionModel() == nullptr)
        return -1;
    const QModelIndexList rows = m_piecesView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// Maps piece coordinates to dialog coordinates. An empty result means there is nothing to draw, so
// a caller holding a value may rely on a current model and a valid row.
std::optional<Tqn::Transformation2D> AddNestingItemDialog::previewTransformation() const
{
    const ImportItemsTableModel* shown = currentModel();
    const int row = selectedRow();
    if (shown == nullptr || row < 0)
        return std::nullopt;
    Tqn::BoundingBox2D box = shown->shape(row)->boundingBox();
    const Tqn::BoundingBox2D& cutBox = shown->cuttingArea(row)->boundingBox();
    // The view has to hold both the piece and its cutting area. With a piece from 0 to 100 and a
    // cutting area from -5 to 105, the box runs from -5 to 105. A box that is empty is left out,
    // so it cannot distort the other.
    if (box.isEmpty())
        box = cutBox;
    else if (!cutBox.isEmpty())
        box.extend(cutBox);
    // Nothing to fit: a piece without extent is not drawn at all.
    if (box.isEmpty() || !(box.width() > 0.0 || box.height() > 0.0))
        return std::nullopt;
    const QRect target(m_previewLabel->mapTo(this, QPoint(0, 0)), m_previewLabel->size());
    const Tqn::Transformation2D fit
        = Tqn::fitToViewTransformation(target.width(), target.height(), box, kPreviewMargin);
    // The fit works from the label's own corner, and the translation then moves the result to
    // where the label sits in the dialog. With the label at (400, 60), a fitted point (10, 10)
    // lands on (410, 70).
    return Tqn::Transformation2D::translation({ double(target.left()), double(target.top()) }) * fit;
}

// Paints the white preview area even with nothing selected, which wipes the last piece. The
// rectangle is computed in the same way as in previewTransformation; if the two differed, the
// piece would be placed outside the clip.
void AddNestingItemDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QRect target(m_previewLabel->mapTo(this, QPoint(0, 0)), m_previewLabel->size());
    painter.fillRect(target, Qt::white);
    const std::optional<Tqn::Transformation2D> view = previewTransformation();
    if (!view)
        return;
    const ImportItemsTableModel* shown = currentModel();
    const int row = selectedRow();
    painter.setClipRect(target);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    NestingPainter nesting(painter, *view);
    // The cutting area goes first so that the piece is drawn on top of it.
    nesting.drawCuttingArea(*shown->cuttingArea(row), Tqn::Transformation2D::identity(), kCutAreaColour);
    nesting.drawItem(*shown->shape(row), Tqn::Transformation2D::identity(), Qt::transparent);
}

// Edits the selected piece's cutting area and stores it only when the editor is accepted. A
// runner, when set, takes the place of exec and must answer with a dialog result code.
void AddNestingItemDialog::on_editCuttingAreaButton_clicked()
{
    ImportItemsTableModel* shown = currentModel();
    const int row = selectedRow();
    if (shown == nullptr || row < 0 || m_cache == nullptr)
        return;
    EditCuttingAreaDialog editor(shown->shape(row), *shown->cuttingArea(row), *m_cache, this);
    const int answer = m_cuttingAreaRunner ? m_cuttingAreaRunner(editor) : editor.exec();
    // Puts a new constant object in the model instead of altering the old one, so anything still
    // holding the previous area keeps it unchanged.
    if (answer == QDialog::Accepted)
        shown->setCuttingArea(row, std::make_shared<const Tqn::NestingCuttingArea>(editor.cuttingArea()));
}

// Rebuilds the rows from the ticked materials, one per distinct material id, and carries over
// slabs already chosen. Ticked pieces of materials A, A and B give two rows. Unticking the last
// piece of A drops its row along with the slab, and ticking it again starts with an empty one.
void AddNestingItemDialog::updateSlabs()
{
    std::vector<SlabRow> old = std::move(m_slabRows);
    // A moved-from vector has no guaranteed content, so it is cleared before being filled again.
    // Without a current model it stays empty and the table loses its rows.
    m_slabRows.clear();
    if (const ImportItemsTableModel* shown = currentModel()) {
        for (const Tqn::Material* material : shown->checkedMaterials()) {
            // Pieces without a material share the default id and so meet in one "(unspecified)"
            // row.
            const Tqn::LibraryId id = material != nullptr ? material->id : Tqn::LibraryId();
            const auto same = [&id](const SlabRow& row) { return row.materialId == id; };
            if (std::any_of(m_slabRows.begin(), m_slabRows.end(), same))
                continue;
            const auto kept = std::find_if(old.begin(), old.end(), same);
            if (kept != old.end()) {
                m_slabRows.push_back(*kept);
                continue;
            }
            SlabRow row;
            row.materialId = id;
            row.materialName = material != nullptr ? QString::fromStdString(material->name)
                                                   : QCoreApplication::translate("NestingModule::AddNestingItemDialog",
                                                       "(unspecified)", "no material selected");
            m_slabRows.push_back(std::move(row));
        }
    }
    // Sorts by name without regard to case, so "birch" comes before "Oak". Equal names are ordered
    // by id, which keeps two such materials from changing places with the order in which pieces
    // were ticked.
    std::stable_sort(m_slabRows.begin(), m_slabRows.end(), [](const SlabRow& a, const SlabRow& b) {
        const int byName = a.materialName.compare(b.materialName, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return a.materialId.toByteArray() < b.materialId.toByteArray();
    });

    const int count = static_cast<int>(m_slabRows.size());
    const int before = m_slabTable->rowCount();
    m_slabTable->setRowCount(count);
    // Existing rows keep their widgets and only added ones get new: going from 2 to 4 rows creates
    // rows 2 and 3, and when the table shrinks the loop does not run.
    for (int r = before; r < count; ++r) {
        auto* label = new QLabel(m_slabTable);
        label->setMargin(6);
        m_slabTable->setCellWidget(r, 0, label);
        auto* chooser = new SelectSlabWidget(m_slabTable);
        connect(chooser->button(), &QPushButton::clicked, this, &AddNestingItemDialog::onSelectSlabButtonClicked);
        m_slabTable->setCellWidget(r, 1, chooser);
    }
    // Sorting may have moved any material to another row, so the texts of old rows are written
    // again too. Table row r must always show m_slabRows[r], as chooseSlab uses the same index.
    for (int r = 0; r < count; ++r) {
        const SlabRow& row = m_slabRows[static_cast<size_t>(r)];
        if (auto* label = qobject_cast<QLabel*>(m_slabTable->cellWidget(r, 0))) {
            // Names come from files and may contain markup characters. Plain text shows them as
            // written, and the tool tip, which would detect rich text by itself, gets the escaped
            // form.
            label->setTextFormat(Qt::PlainText);
            label->setText(row.materialName);
            label->setToolTip(row.materialName.toHtmlEscaped());
        }
        if (auto* chooser = static_cast<SelectSlabWidget*>(m_slabTable->cellWidget(r, 1)))
            chooser->setSlabName(QString::fromStdString(row.slab.name));
    }
}

// Null when the row has no chooser widget, such as a row outside the table.
QPushButton* AddNestingItemDialog::slabButton(int row) const
{
    auto* chooser = static_cast<SelectSlabWidget*>(m_slabTable->cellWidget(row, 1));
    return chooser != nullptr ? chooser->button() : nullptr;
}

// Finds the row by comparing buttons with the sender instead of storing a row number in the
// connection. sender() is meaningful only during a signal, so code that wants a row directly calls
// chooseSlab.
void AddNestingItemDialog::onSelectSlabButtonClicked()
{
    for (int r = 0; r < m_slabTable->rowCount(); ++r) {
        if (slabButton(r) == sender()) {
            chooseSlab(r);
            return;
        }
    }
}

// Asks for a slab for one row and shows its name. The old slab stays when the row is invalid, no
// chooser is set, the user cancels or the check refuses. The check applies only with slab matching
// on, and a missing check lets the choice through.
void AddNestingItemDialog::chooseSlab(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_slabRows.size() || !m_slabChooser)
        return;
    std::optional<Tqn::Slab> chosen = m_slabChooser(this, m_slabRows[static_cast<size_t>(row)], m_slabMatching);
    if (!chosen || (m_slabMatching && m_slabCheck && !m_slabCheck(this, *chosen)))
        return;
    m_slabRows[static_cast<size_t>(row)].slab = std::move(*chosen);
    if (auto* chooser = static_cast<SelectSlabWidget*>(m_slabTable->cellWidget(row, 1)))
        chooser->setSlabName(QString::fromStdString(m_slabRows[static_cast<size_t>(row)].slab.name));
}

// Closes the dialog only when the shown mode has a ticked piece; ticks in other modes do not
// count. Otherwise the dialog stays open after the message.
void AddNestingItemDialog::on_okButton_clicked()
{
    const ImportItemsTableModel* shown = currentModel();
    if (shown != nullptr && shown->hasCheckedItems()) {
        accept();
        return;
    }
    QMessageBox::critical(this, windowTitle(),
        trAdd(QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "Select the pieces to add.")), QMessageBox::Ok);
}

// Writes the sizes in the form the constructor reads back, for example "300,480" for two panes.
void AddNestingItemDialog::writeWindowSettings()
{
    Settings settings(addDialogGroup());
    settings.setValue(key(Workshop::Keys::kDialogSize), size());
    settings.setValue(key(Keys::kNestHorizontalSplitter), splitterText(m_horizontalSplitter->sizes()));
    settings.setValue(key(Keys::kVerticalSplitter), splitterText(m_verticalSplitter->sizes()));
}

// The entry point for showing the dialog. Without a path it asks for a file first, and if none is
// chosen it returns Rejected without opening the dialog or writing settings. The window layout is
// saved after either outcome, but the path, mode and cut only after accepting.
int AddNestingItemDialog::execute()
{
    if (m_browse->path().isEmpty()) {
        m_browse->browseFile();
        if (m_browse->path().isEmpty())
            return QDialog::Rejected;
    }
    const int result = exec();
    if (result == QDialog::Accepted) {
        Settings settings(addDialogGroup());
        m_browse->storeSettings(settings);
        const Tqn::FileKind kind = Tqn::fileKindOfName(filePath());
        // DXF and measurement files keep separate modes because their lists differ: index 1 or 2
        // has no fixed meaning across file kinds.
        if (kind == Tqn::FileKind::Dxf)
            settings.setValue(key(Keys::kImportDxfMode), m_modeCombo->currentIndex());
        else if (kind == Tqn::FileKind::Measurement)
            settings.setValue(key(Keys::kImportMsrMode), m_modeCombo->currentIndex());
        // Stores the library id bytes held by the current entry, which the constructor compares
        // with its list next time.
        settings.setValue(key(Keys::kDefaultCut), m_defaultCutCombo->currentData().toByteArray());
    }
    writeWindowSettings();
    return result;
}

// Loads bytes supplied by the caller instead of reading them through the browse widget. Failures
// are returned with the path attached rather than shown on the error page, and a file that yields
// no modes counts as one.
Tqn::Result<void> AddNestingItemDialog::setFile(const QString& path, const QByteArray& bytes)
{
    m_browse->setPath(path);
    if (Tqn::Result<void> loaded = loadFile(path, bytes); !loaded)
        return loaded.failure()
            .under(trAdd(QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "Cannot open file \"%1\"."))
                       .arg(Workshop::toNativePath(path)))
            .at(path);
    if (m_models.empty())
        return Tqn::Failure(
            trAdd(QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "File contains no data.")), path);
    return {};
}

// Only hides the widgets. The browse widget still holds the path that filePath and execute read.
void AddNestingItemDialog::hideFileChooser()
{
    m_fileLabel->hide();
    m_browse->hide();
}

QString AddNestingItemDialog::filePath() const
{
    return m_browse->path();
}

// Reports a failed load on the error page, with the general message placed over the cause.
void AddNestingItemDialog::onFilePathChanged()
{
    if (Tqn::Result<void> loaded = loadFile(m_browse->path(), m_browse->fileData()); !loaded) {
        m_errorLabel->setText(
            loaded.failure()
                .under(trAdd(QT_TRANSLATE_NOOP("NestingModule::AddNestingItemDialog", "Cannot open file.")))
                .message);
        m_stack->setCurrentIndex(1);
    }
    updateSlabs();
}

// Returns the ticked pieces of the mode shown, and an empty list when no mode is current.
std::vector<PieceEntry> AddNestingItemDialog::selectedItems() const
{
    const ImportItemsTableModel* shown = currentModel();
    return shown != nullptr ? shown->checkedItems() : std::vector<PieceEntry>();
}

// Rows where no slab was chosen are left out, so the result can be shorter than the table or
// empty.
std::vector<Tqn::Slab> AddNestingItemDialog::slabs() const
{
    std::vector<Tqn::Slab> out;
    for (const SlabRow& row : m_slabRows) {
        if (row.hasSlab())
            out.push_back(row.slab);
    }
    return out;
}

// Applies an accepted dialog to the nesting and tells whether anything was added. With neither
// pieces nor slabs it returns before the snapshot, so the controller is left untouched.
bool addToNesting(NestingController& controller, const AddNestingItemDialog& dialog)
{
    const std::vector<PieceEntry> pieces = dialog.selectedItems();
    const std::vector<Tqn::Slab> slabs = dialog.slabs();
    if (pieces.empty() && slabs.empty())
        return false;
    // Taken before the first change, so the snapshot holds the state without any of the additions
    // below.
    controller.pushSnapshot();
    for (const Tqn::Slab& slab : slabs)
        controller.addSlab(slab);
    if (!pieces.empty()) {
        // One input file object is created for the whole call and handed over together with all
        // the pieces.
        auto file = std::make_shared<const Tqn::NestingInputFile>(
            Tqn::NestingInputFile { Workshop::toNativePath(dialog.filePath()).toStdString() });
        controller.addItems(std::move(file), pieces);
    }
    if (!dialog.customItems().empty()) {
        // The file's custom items are appended to a copy of the controller's list, which is then
        // set as a whole. Setting just the new items would leave out those already there.
        std::vector<Tqn::CustomItem> items = controller.customItems();
        items.insert(items.end(), dialog.customItems().begin(), dialog.customItems().end());
        controller.setCustomItems(std::move(items));
    }
    return true;
}

} // namespace NestingModule
