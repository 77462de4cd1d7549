#pragma once
// The strip above the editor's canvas: one tab per drawing, a "..." button while tabs are
// left out, and a list button that opens a popup table of all drawings (rename, copy,
// remove, sort). It only shows and reports: the host changes the document.

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QWidget>

#include <deque>
#include <string>
#include <vector>

#include "workshop/draw/model/DrawingData.h"

class QPushButton;
class QTabBar;

namespace DrawingModule {

inline constexpr QRgb kCurrentDrawingColor = 0xFFFF6600u;

class DrawingTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kind : int { Plain = 0, Measured = 1, Slab = 2, SlabLeftover = 3 };
    struct Row {
        QString name;
        QString measurementName;
        int drawingIndex = 0;
        int kind = Plain;
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setDrawings(const std::vector<DrawingData::DrawingPtr>& drawings);
    void setCurrentName(const QString& name);
    const std::vector<Row>& rows() const { return m_rows; }
    int sortColumn() const { return m_sortColumn; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void sort(int column, Qt::SortOrder order) override;

signals:
    void renameDrawing(int index, const QString& name);
    void renameMeasurement(int index, const QString& name);
    void copyDrawing(int index);
    void removeDrawing(int index);

public slots:
    void onClicked(const QModelIndex& index);

private:
    bool removable(const Row& row) const;
    void sortRows();

    std::vector<Row> m_rows;
    QString m_currentName;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// A table that is a popup window.
class PopupTableView : public QTableView {
    Q_OBJECT
public:
    explicit PopupTableView(QWidget* parent);
    QSize sizeHint() const override;

protected:
    void hideEvent(QHideEvent* event) override;
};

class DrawingTabWidget : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        std::string name;
        int drawingIndex = 0;
    };

    explicit DrawingTabWidget(QWidget* parent = nullptr);
    ~DrawingTabWidget() override;

    void setDrawings(const std::vector<DrawingData::DrawingPtr>& drawings, bool keepOrder);
    void setCurrentDrawing(int drawingIndex);
    void setCurrentName(const std::string& name);
    // Gives the named drawing's tab the highlight colour while a tool works from that drawing
    // (the current drawing's tab keeps its own); an empty name marks no tab.
    void markDrawing(const std::string& name);
    const std::string& markedName() const { return m_markedName; }
    // Bit 0 hides the measurement column of the list, bit 1 the copy column.
    void setHiddenColumns(int flags);

    const std::deque<Entry>& entries() const { return m_entries; }
    QTabBar* tabBar() const { return m_tabBar; }
    QPushButton* listButton() const { return m_listButton; }
    QPushButton* moreButton() const { return m_moreButton; }
    PopupTableView* listView() const { return m_listView; }
    DrawingTableModel* listModel() const { return m_listModel; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void currentDrawingIndexChanged(int index);
    void renameDrawing(int index, const QString& name);
    void renameMeasurement(int index, const QString& name);
    void copyDrawing(int index);
    void removeDrawing(int index);

public slots:
    void onListButtonClicked(bool checked);
    void onTabMoved(int from, int to);
    void onCurrentTabChanged(int position);
    void onCurrentRowChanged(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTabs();
    void setCurrentTab(int position);
    void fitColumns();
    void selectRowOf(int drawingIndex);

    std::deque<Entry> m_entries;
    QPushButton* m_listButton;
    QPushButton* m_moreButton;
    QTabBar* m_tabBar;
    PopupTableView* m_listView;
    DrawingTableModel* m_listModel;
    std::string m_currentName;
    std::string m_markedName;
};

} // namespace DrawingModule
