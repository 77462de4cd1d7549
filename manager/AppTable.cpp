/*
 * Shows the host's programs in a table and lets the user change their language and unit. The model
 * keeps no rows of its own: it reads through list() from the list held in the service proxies. An
 * edit runs from the combo's setModelData() through the model's setData() to setLanguage() or
 * setUnit(), which drop the held list, send the request and emit dataChanged() so that the view
 * reads the cell again. The manager's own language is the exception and only raises a signal.
 * Pointers from list() or entry() must not be used after dropCache().
 */
#include "manager/AppTable.h"

#include "base/text/Units.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "devicehost/config/AppConfig.h"
#include "ipc/MessageIds.h"

#include <QtCore/QEvent>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace Manager {

namespace {

constexpr QRgb kOwnRowColour = qRgb(64, 64, 64);
constexpr QRgb kSelectionColour = qRgb(51, 153, 255);
constexpr int kLanguageColumnWidth = 140;
constexpr int kUnitsColumnWidth = 110;

QString tableText(const char* text)
{
    return QCoreApplication::translate("AppTableModel", text);
}

QString languageOf(const TqnSD::AppConfig& config, int32_t index)
{
    return QString::fromStdU16String(config.language(index));
}

} // namespace

// Sets the colour in all three groups, so a selected row looks the same in an active window, an
// inactive one and a disabled table.
void applySelectionColour(QAbstractItemView* view)
{
    QPalette palette = view->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setBrush(group, QPalette::Highlight, QBrush(QColor(kSelectionColour)));
    view->setPalette(palette);
    // The application style gives every item view its input palette as it polishes it; this
    // tells the manager's style to put the table's own colour back.
    view->setProperty(kSelectionColourProperty, QColor(kSelectionColour));
}

// --- Model --------------------------------------------------------------------------------------

AppTableModel::AppTableModel(Tqn::Ipc::ServiceProxies* services, QObject* parent)
    : QAbstractTableModel(parent)
    , m_services(services)
{
}

const TqnSD::AppConfigList* AppTableModel::list() const
{
    if (!m_services)
        return nullptr;
    return Tqn::Ipc::getAppConfigList(m_services->appConfigList);
}

const TqnSD::AppConfig* AppTableModel::entry(int row) const
{
    const TqnSD::AppConfigList* l = list();
    return l ? l->at(row) : nullptr;
}

// Can be const because it changes the holder behind m_services and no member of the model.
// Whatever is needed from the old list has to be read before this call.
void AppTableModel::dropCache() const
{
    if (m_services)
        m_services->appConfigList.reset();
}

QStringList AppTableModel::languageNames(const TqnSD::AppConfig& config)
{
    QStringList names;
    for (int32_t i = 0; i < config.languageCount(); ++i)
        names << languageOf(config, i);
    return names;
}

// The table is flat, so a valid parent has no rows. A missing list also gives 0 rows, while
// columnCount() does not depend on the list and the headers remain.
int AppTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    const TqnSD::AppConfigList* l = list();
    return l ? l->count() : 0;
}

int AppTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AppTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Answered before the list is fetched, as alignment depends on the column alone.
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment horizontal = index.column() == ApplicationColumn ? Qt::AlignLeft : Qt::AlignHCenter;
        return QVariant::fromValue(Qt::Alignment(horizontal | Qt::AlignVCenter));
    }
    const TqnSD::AppConfigList* l = list();
    const TqnSD::AppConfig* config = l ? l->at(index.row()) : nullptr;
    if (!config)
        return {};
    if (role == Qt::ForegroundRole) {
        // The manager's own row gets its own text colour; the other rows return nothing and keep
        // the view's default.
        if (index.row() == l->configApp())
            return QBrush(QColor(kOwnRowColour));
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case ApplicationColumn:
        return QString::fromUtf16(config->execName() ? config->execName() : u"");
    case VersionColumn:
        return QString::fromUtf16(config->version() ? config->version() : u"");
    case LanguageColumn:
        // No choice yet is English, as the host answers a program's language then.
        if (config->runLangIdx() < 0 || config->runLangIdx() >= config->languageCount())
            return QString::fromStdU16String(std::u16string(TqnSD::AppConfig::DefaultLanguage));
        // The index is in range here: with three languages 0, 1 and 2 arrive, while -1 and 3 were
        // answered above.
        return languageOf(*config, config->runLangIdx());
    case UnitsColumn:
        return Tqn::unitName(config->curUnit());
    default:
        return {};
    }
}

QVariant AppTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    switch (section) {
    case ApplicationColumn:
        return tableText("Application");
    case VersionColumn:
        return tableText("Version");
    case LanguageColumn:
        return tableText("Language");
    case UnitsColumn:
        return tableText("Units");
    default:
        return {};
    }
}

Qt::ItemFlags AppTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == LanguageColumn || index.column() == UnitsColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool AppTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return QAbstractTableModel::setData(index, value, role);
    // setLanguage() and setUnit() dereference list() or entry() without a test of their own and
    // rely on this check of the row.
    if (!index.isValid() || !entry(index.row()))
        return false;
    if (index.column() == LanguageColumn)
        return setLanguage(index.row(), value.toString());
    if (index.column() == UnitsColumn)
        return setUnit(index.row(), value.toString());
    return false;
}

// For another program the name is turned into its position in the language list, which is what the
// request carries: with the names A, B and C, choosing C sends 2. A name not in the list gives -1,
// and nothing is sent. On the manager's own row the name is passed on without this lookup.
bool AppTableModel::setLanguage(int row, const QString& language)
{
    if (row == list()->configApp()) {
        // The manager's own language applies at once; the window loads it.
        emit languageChanged(language);
        return true;
    }
    const int32_t index = int32_t(languageNames(*entry(row)).indexOf(language));
    if (index < 0)
        return false;
    // Comes after the lookup, which reads the old list, and before dataChanged(), so that the view
    // does not redraw from the old values.
    dropCache();
    const bool ok = Tqn::Ipc::requestBoolWithTwoInts(Tqn::Ipc::ProgramListMsg::SetLanguage, int32_t(row), index);
    const QModelIndex changed = this->index(row, LanguageColumn);
    // Emitted after a failed request too, so the cell shows what the list holds and not the text
    // the user picked.
    emit dataChanged(changed, changed);
    return ok;
}

// Searches the unit names in order and stops at the first match, so the result is a number from 0
// to kUnitCount - 1. An unknown text returns false before anything is changed or sent.
bool AppTableModel::setUnit(int row, const QString& unitText)
{
    int unit = -1;
    for (int i = 0; i < Tqn::kUnitCount && unit < 0; ++i) {
        if (Tqn::unitName(i) == unitText)
            unit = i;
    }
    if (unit < 0)
        return false;
    // The calibration dialogs read the program-wide unit: the manager's own choice holds at once.
    if (row == list()->configApp())
        Tqn::setCurrentUnitIndex(unit);
    dropCache();
    const bool ok = Tqn::Ipc::setProgramUnit(int32_t(row), uint8_t(unit));
    const QModelIndex changed = this->index(row, UnitsColumn);
    emit dataChanged(changed, changed);
    return ok;
}

// --- Editor -------------------------------------------------------------------------------------

AppTableCombo::AppTableCombo(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* AppTableCombo::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new QComboBox(parent);
}

// The index must come straight from an AppTableModel. With a proxy model in between, the cast
// would fail and the combo would stay empty.
void AppTableCombo::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    const auto* model = qobject_cast<const AppTableModel*>(index.model());
    if (!combo || !model)
        return;
    // Filling the combo moves its current index; the blocker keeps these moves from being
    // signalled as choices.
    const QSignalBlocker blocker(combo);
    combo->clear();
    const TqnSD::AppConfig* config = model->entry(index.row());
    if (index.column() == AppTableModel::LanguageColumn) {
        if (!config) {
            combo->setCurrentIndex(0);
            return;
        }
        combo->addItems(AppTableModel::languageNames(*config));
        combo->setCurrentIndex(
            config->runLangIdx() >= 0 && config->runLangIdx() < combo->count() ? config->runLangIdx() : 0);
        return;
    }
    if (!config)
        return;
    // Offers the units listed for this program and stores each unit number beside its name,
    // because position and number can differ: with units 2 and 5 and a current unit of 5,
    // findData() returns position 1. A current unit that is not offered gives -1, which leaves the
    // combo without a choice.
    for (int32_t i = 0; i < config->unitCount(); ++i) {
        const uint8_t unit = config->unit(i);
        combo->addItem(Tqn::unitName(unit), int(unit));
    }
    combo->setCurrentIndex(combo->findData(int(config->curUnit())));
}

// Passes the visible text and not the position. The model can look it up again because both sides
// take their names from languageNames() and unitName().
void AppTableCombo::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
}

// --- Frame --------------------------------------------------------------------------------------

void AppTableFrameForm::setupUi(QWidget* frame)
{
    if (frame->objectName().isEmpty())
        frame->setObjectName(QStringLiteral("AppTableFrameClass"));
    vboxLayout = new QVBoxLayout(frame);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setContentsMargins(8, 8, 8, 8);
    appGroup = new QGroupBox(frame);
    appGroup->setObjectName(QStringLiteral("appGroup"));
    groupLayout = new QVBoxLayout(appGroup);
    groupLayout->setObjectName(QStringLiteral("vboxLayout1"));
    appTableView = new QTableView(appGroup);
    appTableView->setObjectName(QStringLiteral("appTableView"));
    applySelectionColour(appTableView);
    appTableView->setFocusPolicy(Qt::StrongFocus);
    appTableView->setFrameShape(QFrame::NoFrame);
    // With all triggers on, one press on a language or units cell opens its combo; the other
    // columns lack the editable flag.
    appTableView->setEditTriggers(QAbstractItemView::AllEditTriggers);
    appTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    appTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    appTableView->setIconSize(QSize(40, 40));
    appTableView->setWordWrap(false);
    appTableView->setCornerButtonEnabled(false);
    groupLayout->addWidget(appTableView);
    vboxLayout->addWidget(appGroup);
    retranslateUi(frame);
}

void AppTableFrameForm::retranslateUi(QWidget*)
{
    appGroup->setTitle(QCoreApplication::translate("AppTableFrameClass", "Applications"));
}

AppTableFrame::AppTableFrame(QWidget* parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
}

void AppTableFrame::applyHeaderModes()
{
    QHeaderView* header = m_ui.appTableView->horizontalHeader();
    // changeEvent() can call this before a model is set, and the header then has no sections whose
    // mode could be changed.
    if (!m_ui.appTableView->model())
        return;
    header->setSectionResizeMode(AppTableModel::VersionColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(AppTableModel::ApplicationColumn, QHeaderView::Stretch);
}

// The header calls address the model's sections, so they have to follow view->setModel(). A null
// model detaches the old one and ends there.
void AppTableFrame::setModel(AppTableModel* model)
{
    QTableView* view = m_ui.appTableView;
    view->setCurrentIndex(QModelIndex());
    view->setModel(model);
    if (!model)
        return;
    // The view does not take ownership of a delegate set this way; both are deleted with it
    // because it is also their parent.
    view->setItemDelegateForColumn(AppTableModel::LanguageColumn, new AppTableCombo(view));
    view->setItemDelegateForColumn(AppTableModel::UnitsColumn, new AppTableCombo(view));
    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(AppTableModel::LanguageColumn, QHeaderView::Fixed);
    header->resizeSection(AppTableModel::LanguageColumn, kLanguageColumnWidth);
    header->setSectionResizeMode(AppTableModel::UnitsColumn, QHeaderView::Fixed);
    header->resizeSection(AppTableModel::UnitsColumn, kUnitsColumnWidth);
    applyHeaderModes();
    // Without services row 0 is selected. With them the host names the row, so m_services has to
    // be set before this method runs. A negative answer selects nothing, and the bound test below
    // covers an empty list or a row past its end.
    int32_t row = 0;
    if (m_services) {
        row = Tqn::Ipc::requestInt(Tqn::Ipc::ProgramListMsg::ManagerEntry);
        if (row < 0)
            return;
    }
    if (row < model->rowCount())
        view->selectRow(row);
}

void AppTableFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        // The header texts can change length with the language, so the column modes that depend on
        // content and spare width are applied again.
        applyHeaderModes();
    }
    QWidget::changeEvent(event);
}

} // namespace Manager
