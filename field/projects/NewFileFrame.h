#pragma once
// The page on which the templater picks a project, names a new measurement file and sees the
// settings the measurement will start with. It prepares one measurement in memory: the main
// window's start takes a copy of it, and "Add" writes it at once as an empty file into the
// project's folder under "new".

#include <QtCore/QDateTime>
#include <QtWidgets/QFrame>

#include <cstdint>
#include <functional>
#include <memory>

#include "measurement/MsrLayer.h"
#include "projects/DeviceAccess.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Kit {
class LineEdit;
}
namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrAttrList;
class MsrCalib;
class MsrDataModel;
} // namespace TqnSD

namespace FieldProjects {

// The file name as typed turned into the name of the file: trimmed, "#d" and "#t" (either
// case) replaced by the date ("dd-MM-yyyy" in the European form, else "MM-dd-yyyy") and the
// time ("hh.mm.ss"), a trailing ".tqn8" (either case) dropped, trimmed again.
QString expandFileName(const QString& typed, const QDateTime& now, bool euDate);
// The next name after typed: a trailing number one up in at least its width (up to 9 digits),
// else "01" appended. Empty for an empty text.
QString nextFileName(const QString& typed);

class NewFileFrame : public QFrame {
    Q_OBJECT
public:
    explicit NewFileFrame(QWidget* parent = nullptr);
    ~NewFileFrame() override;

    // The main window hands its services over once; null takes them away.
    void setServiceProxies(Tqn::Ipc::ServiceProxies* proxies);
    // Absent, the page builds no measurement and writes dates in the US form.
    void setDevice(DeviceAccess device);
    // Whether a device was handed over (services or a device of a test's own).
    bool hasDevice() const { return bool(m_device.calibration); }
    // The clock of the date and time placeholders and of the creation time; the system clock
    // when empty.
    void setClock(std::function<QDateTime()> clock);

    // Fills the page for a new measurement and, with a device, prepares it afresh.
    void prepare(bool singlePlane, TqnSD::PlaneMode mode, bool allowSaveAsDefault);
    // Completes the prepared measurement with the selected project, the name and fresh
    // information; false (with the reason shown) when checkNewFile refuses.
    bool createProjectFile();
    // Refuses (with a message box) no selected project, an empty name, a name that cannot be a
    // file name, and a name a file of the project already has.
    bool checkNewFile();
    // The prepared measurement, owned by the page; null before the first prepare with a device.
    TqnSD::MsrDataModel* model() const { return m_model.get(); }
    void setSettingsEnabled(bool enabled);
    bool allowSaveAsDefault() const { return m_allowSaveAsDefault; }
    // The typed name with the placeholders expanded; stores the text as typed as the last file.
    QString buildFileName();

    // The form ("NewFileFrameClass").
    QGroupBox* projectGroup = nullptr;
    QListWidget* projectList = nullptr;
    QPushButton* newProjectButton = nullptr;
    QPushButton* infoProjectButton = nullptr;
    QGroupBox* fileGroup = nullptr;
    Kit::LineEdit* fileEdit = nullptr;
    QLabel* dateInsertLabel = nullptr;
    QLabel* insertTimeLabel = nullptr;
    QPushButton* createFileButton = nullptr;
    QPushButton* infoFileButton = nullptr;
    QFrame* frame = nullptr;
    QLabel* projectionLabel = nullptr;
    QLineEdit* projectionEdit = nullptr;
    QLabel* penLabel = nullptr;
    QLineEdit* penEdit = nullptr;
    QLabel* compensationLabel = nullptr;
    QLineEdit* compensationEdit = nullptr;
    QLabel* closedLabel = nullptr;
    QLineEdit* closedEdit = nullptr;

public slots:
    void setPlaneMode(bool singlePlane, TqnSD::PlaneMode mode);
    void on_newProjectButton_clicked();
    void on_createFileButton_clicked();
    // The selected project's information, read from its file or its template, edited in the
    // window's information dialog and stored as the project's file when accepted.
    void on_infoProjectButton_clicked();
    // The prepared measurement's information (fresh from the measurement template while it has
    // none), edited in the window's information dialog and given to the measurement when
    // accepted.
    void on_infoFileButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void updateProjectList();
    void proposeNextFileName();
    QString selectedProject() const;
    QDateTime now() const;
    bool euDate() const;
    // A fresh information list from the measurement template, nothing in it typed yet.
    std::unique_ptr<TqnSD::MsrAttrList> freshInformation() const;
    // Such a list, given to the measurement.
    void giveFreshInformation();

    DeviceAccess m_device;
    std::function<QDateTime()> m_clock;
    std::unique_ptr<TqnSD::MsrDataModel> m_model;
    bool m_allowSaveAsDefault = true;
    bool m_singlePlane = true;
    TqnSD::PlaneMode m_planeMode = TqnSD::PlaneMode5;
};

// The projection text of a plane mode; empty for mode 5 and anything unknown.
QString projectionText(bool singlePlane, int32_t mode);

} // namespace FieldProjects
