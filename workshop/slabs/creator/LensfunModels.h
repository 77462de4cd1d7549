#pragma once
// The lens database as the lens correction dialog offers it: camera makers with their models
// for two combo boxes, and the lenses that fit the chosen camera. Each model keeps its own
// selection and reports every change of it; both only read the database, which must outlive
// them.

#include <QtCore/QAbstractItemModel>
#include <QtCore/QAbstractListModel>
#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <vector>

class lfDatabase;
struct lfCamera;
struct lfLens;

// The selected camera travels through signals, queued ones and signal spies included.
Q_DECLARE_OPAQUE_POINTER(const lfCamera*)
Q_DECLARE_METATYPE(const lfCamera*)

namespace SlabInventoryModule {

struct LensfunCameraEntry {
    QString maker;
    QString model;
    const lfCamera* camera = nullptr;
};

class LensfunCameraModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit LensfunCameraModel(const lfDatabase* database, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Exact search first, a loose one when that finds nothing; empty texts list everything
    // and keep the current selection where it is still listed. True when a maker is listed.
    bool findCameras(const QByteArray& maker, const QByteArray& model);

    int selectedMaker() const { return m_selectedMaker; }
    int selectedModel() const { return m_selectedModel; }
    const lfCamera* selectedCamera() const;
    const std::vector<LensfunCameraEntry>& cameras() const { return m_cameras; }

public slots:
    void setSelectedMaker(int row);
    void setSelectedModel(int row);

signals:
    void selectedMakerChanged(int maker);
    void selectedModelChanged(int model);
    void selectedCameraChanged(const lfCamera* camera);

private:
    int groupSize(int maker) const;
    void announceSelection();

    const lfDatabase* m_database;
    std::vector<LensfunCameraEntry> m_cameras;
    // The first entry of each maker group.
    std::vector<int> m_makers;
    int m_selectedMaker = -1;
    int m_selectedModel = -1;
};

struct LensfunLensEntry {
    QString name;
    const lfLens* lens = nullptr;
};

class LensfunLensListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LensfunLensListModel(const lfDatabase* database, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The lens the photograph names (UTF-8), searched for among the camera's lenses.
    void setLensName(const QByteArray& name) { m_lensName = name; }
    const QByteArray& lensName() const { return m_lensName; }
    int selectedLensIndex() const { return m_selectedLens; }
    const lfLens* selectedLens() const;
    const std::vector<LensfunLensEntry>& lenses() const { return m_lenses; }

public slots:
    void setSelectedCamera(const lfCamera* camera);
    void setSelectedLens(int row);

signals:
    void selectedLensIndexChanged(int row);
    void selectedLensChanged();

private:
    const lfDatabase* m_database;
    QByteArray m_lensName;
    std::vector<LensfunLensEntry> m_lenses;
    int m_selectedLens = -1;
};

} // namespace SlabInventoryModule
