#pragma once
// The application table of the manager's main page: the client programs that the device host
// knows, with their versions, and the choice of each program's language and length unit. The
// model holds no copy of the list: it reads the proxy bundle's cache on every call, and every
// change drops the cache so that the next read fetches the host's list anew. A list that cannot
// be had gives an empty table that refuses edits.

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QWidget>

class QAbstractItemView;
class QGroupBox;
class QTableView;
class QVBoxLayout;

namespace TqnSD {
class AppConfig;
class AppConfigList;
} // namespace TqnSD

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Manager {

class AppTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column : int { ApplicationColumn = 0, VersionColumn, LanguageColumn, UnitsColumn, ColumnCount };

    explicit AppTableModel(Tqn::Ipc::ServiceProxies* services, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Edits of the language and unit columns by their shown texts; false for a text that names
    // none of the entry's choices, a row outside the list or a list that cannot be had.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The list (from the cache, fetched when there is none) and one of its entries; null when
    // there is no list or no such entry.
    const TqnSD::AppConfigList* list() const;
    const TqnSD::AppConfig* entry(int row) const;

    // The languages of an entry as shown ("English" for an empty slot).
    static QStringList languageNames(const TqnSD::AppConfig& config);

signals:
    // The manager's own language was chosen: the window loads it.
    void languageChanged(QString language);

private:
    bool setLanguage(int row, const QString& language);
    bool setUnit(int row, const QString& unitText);
    void dropCache() const;

    Tqn::Ipc::ServiceProxies* m_services;
};

// The editor of the language and unit columns: a combo box of the entry's choices.
class AppTableCombo : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit AppTableCombo(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// The table's selection colour in every colour group, kept when the style polishes the view.
void applySelectionColour(QAbstractItemView* view);
// The property of a widget whose selection colour the manager's style keeps.
inline constexpr char kSelectionColourProperty[] = "tqnSelectionColour";

struct AppTableFrameForm {
    QVBoxLayout* vboxLayout = nullptr;
    QGroupBox* appGroup = nullptr;
    QVBoxLayout* groupLayout = nullptr;
    QTableView* appTableView = nullptr;

    void setupUi(QWidget* frame);
    void retranslateUi(QWidget* frame);
};

class AppTableFrame : public QWidget {
    Q_OBJECT
public:
    explicit AppTableFrame(QWidget* parent = nullptr);

    void setServices(Tqn::Ipc::ServiceProxies* services) { m_services = services; }
    // Installs the model with its editors and header and selects the row the host names (109).
    void setModel(AppTableModel* model);
    QTableView* view() const { return m_ui.appTableView; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyHeaderModes();

    AppTableFrameForm m_ui;
    Tqn::Ipc::ServiceProxies* m_services = nullptr;
};

} // namespace Manager
