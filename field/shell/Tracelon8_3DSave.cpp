// The main window's saving: Save, Save As and Save Selection of the save menus, the save before
// a page leaves the measurement, the project information, and the close of the window. The
// measurement goes to its project's folder under "new" as one ".tqn8" file (FieldProjects).

#include "shell/Tracelon8_3D.h"

#include "commands/CmdStack.h"
#include "core/AboutFrame.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "drawing/ModelPreview.h"
#include "drawing/SelectionModel.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "projects/MeasurementSaving.h"
#include "projects/ProjectFolders.h"
#include "projects/ProjectInfoFile.h"
#include "projects/SaveDialogs.h"
#include "projects/SelectionCopy.h"
#include "settings/DialogRunner.h"
#include "settings/RemarksDlg.h"
#include "settings/SetupFrame.h"
#include "shell/Guarded.h"
#include "shell/SaveToHostDialog.h"
#include "transfer/TransferFileFrame.h"

#include "base/files/LogFile.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrLayer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QSettings>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>

#include <vector>

namespace FieldShell {

namespace {
namespace window_save {

QString text16(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Puts the measurement that was current back when the selection's write ends, whichever way.
class RestoreCurrent {
public:
    explicit RestoreCurrent(std::function<void()> restore)
        : m_restore(std::move(restore))
    {
    }
    ~RestoreCurrent() { m_restore(); }
    RestoreCurrent(const RestoreCurrent&) = delete;
    RestoreCurrent& operator=(const RestoreCurrent&) = delete;

private:
    std::function<void()> m_restore;
};

} // namespace window_save
} // namespace

namespace ws = window_save;

void Tracelon8_3D::setUpSaving()
{
    // The about page's exit ends the program: the measurement is saved first.
    connect(m_ui.aboutFrame, &FieldCore::AboutFrame::saveIfModified, this,
        [this] { guarded([this] { (void)saveIfModified(); }); });
}

void Tracelon8_3D::beep(bool confirm)
{
    if (!m_services || !m_services->sound || m_services->sound->isLocked() || !Tqn::Ipc::isConnected())
        return;
    if (confirm)
        m_services->sound->confirmBeep(false);
    else
        m_services->sound->errorBeep(false);
}

QString Tracelon8_3D::projectNameOrDefault() const
{
    const QString project = m_measurement ? ws::text16(m_measurement->project()) : QString();
    //: Name of project if no name defined
    return project.isEmpty() ? tr("Unknown") : project;
}

QString Tracelon8_3D::fileNameOrDefault() const
{
    const QString name = m_measurement ? ws::text16(m_measurement->name()) : QString();
    //: Name of file if no name defined
    return name.isEmpty() ? tr("Unknown") : name;
}

void Tracelon8_3D::saveButton_clicked()
{
    m_cmdStack->cancelAll();
    if (!m_measurement)
        return;
    // The workshop keeps its own names for a measurement it takes back; none are asked for.
    const bool handsBack = m_handOver && !m_handOver->saveAllowed;
    if (!handsBack && (ws::text16(m_measurement->project()).isEmpty() || ws::text16(m_measurement->name()).isEmpty())) {
        (void)saveAsButton_clicked();
        return;
    }
    if (saveCurrentMeasurement()) {
        beep(true);
        Kit::MsgBox::information(this, tr("Save Measurement"), tr("The measurement has been saved."));
    }
    m_ui.drawingFrame->update();
}

bool Tracelon8_3D::saveAsButton_clicked()
{
    m_cmdStack->cancelAll();
    if (!m_measurement)
        return false;
    // For the workshop the name is asked by its own dialog, or not at all when the bytes go back.
    if (m_handOver) {
        if (!saveCurrentMeasurement())
            return false;
        beep(true);
        Kit::MsgBox::information(this, tr("Save Measurement"), tr("The measurement has been saved."));
        return true;
    }
    return saveUnderAnotherName(true);
}

bool Tracelon8_3D::saveUnderAnotherName(bool tell)
{
    QString project = ws::text16(m_measurement->project());
    QString name = ws::text16(m_measurement->name());
    for (;;) {
        FieldProjects::SaveAsDlg dialog(this);
        dialog.selectProject(project);
        dialog.fileNameEdit->setText(name);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        project = dialog.projectName();
        name = dialog.fileName();
        // Save As to the question about another copy of that file asks for a name again.
        if (confirmReplaceFile(project, name, tr("Save File As")) && m_measurement
            && writeMeasurementFile(project, name) == FileWrite::Written) {
            if (tell) {
                beep(true);
                Kit::MsgBox::information(this, tr("Save File As"), tr("The measurement has been saved."));
            }
            // The file holds the names from before; the measurement takes the new ones now.
            m_measurement->setProject(reinterpret_cast<const char16_t*>(project.utf16()));
            m_measurement->setName(reinterpret_cast<const char16_t*>(name.utf16()));
            m_measurement->clearModified();
            m_ui.drawingFrame->update();
            return true;
        }
        if (!m_measurement)
            return false;
    }
}

bool Tracelon8_3D::confirmReplaceFile(const QString& project, const QString& name, const QString& title)
{
    m_replaceOnWrite = false;
    if (!FieldProjects::projectFileExists(project, name))
        return true;
    if (Kit::MsgBox::warning(this, title, tr("%1 already exists.\nDo you want to replace it?").arg(name),
            Kit::MsgBox::Yes, Kit::MsgBox::No)
        != Kit::MsgBox::Yes)
        return false;
    // The old files go once the new one is written, so a failed save loses none of them.
    m_replaceOnWrite = true;
    m_replaceProject = project;
    m_replaceName = name;
    return true;
}

bool Tracelon8_3D::saveCurrentMeasurement()
{
    if (!m_measurement)
        return false;
    // On the door page the measurement only carries the door job's names: the job is saved.
    if (m_currentPage == FieldCore::kDoorMsrPage)
        return saveDoorJob();
    if (m_handOver && !m_handOver->saveAllowed)
        return handMeasurementBack();
    if (m_handOver) {
        FieldDrawing::renderModelPreview(*m_measurement);
        m_measurement->setTransferred(false);
        return saveToHost(*m_measurement, tr("Save Measurement"), false, false);
    }
    if (m_measurement->survey())
        return saveAsButton_clicked();
    switch (writeMeasurementFile(projectNameOrDefault(), fileNameOrDefault())) {
    case FileWrite::Written:
        return true;
    case FileWrite::NotWritten:
        return false;
    case FileWrite::SaveAs:
        // No box of its own: the save is told as one under the measurement's name is, by the
        // callers that tell of it.
        return saveUnderAnotherName(false);
    }
    return false;
}

bool Tracelon8_3D::saveToHost(TqnSD::MsrDataModel& model, const QString& title, bool selection, bool dimensionsLost)
{
    SaveToHostDialog dialog(this, title, hasHost() ? m_services->host.get() : nullptr, &model);
    dialog.onlyContourWarningLabel->setVisible(selection);
    dialog.dimensionWarningWidget->setVisible(selection && dimensionsLost);
    dialog.adjustSize();
    return dialog.exec() == QDialog::Accepted;
}

Tracelon8_3D::FileWrite Tracelon8_3D::writeMeasurementFile(const QString& project, const QString& name)
{
    const bool replace = m_replaceOnWrite && m_replaceProject == project && m_replaceName == name;
    m_replaceOnWrite = false;
    if (project.isEmpty() || name.isEmpty() || !m_measurement)
        return FileWrite::NotWritten;
    TqnSD::MsrDataModel& model = *m_measurement;
    // The file keeps that the templater ended the contour, and the run that goes on after the
    // save measures into the empty contour again, as before it.
    const bool ended = model.endCurrentContourForSave();
    const auto goOn = [&model, ended] {
        if (ended)
            model.newContourInLastLayer(false);
    };
    (void)model.closeLastPolyForSave();
    if (m_ui.drawingFrame->model() != &model) {
        (void)m_ui.drawingFrame->clearHighlight();
        if (FieldDrawing::SelectionModel* selection = m_ui.drawingFrame->selection())
            selection->clear();
        m_ui.drawingFrame->setModel(&model);
    }
    m_ui.drawingFrame->update();
    FieldDrawing::renderModelPreview(model);

    // Another state of the file on the device (replaced since it was opened, a newer transferred
    // copy) is written over or taken away only when the templater says so.
    const std::vector<FieldProjects::SaveConflict> conflicts
        = replace ? std::vector<FieldProjects::SaveConflict>() : FieldProjects::saveConflicts(model, project, name);
    if (!conflicts.empty()) {
        // The question offers what it names: this measurement in the device file's place, under
        // another name, or not saved (the device's file kept, the measurement open and changed).
        const int answer = Kit::MsgBox::warning(this, tr("Save Measurement"),
            FieldProjects::saveConflictQuestion(model, conflicts), Kit::MsgBox::buttonText(Kit::MsgBox::Yes),
            tr("Save As"), Kit::MsgBox::buttonText(Kit::MsgBox::No), -1, 2);
        if (answer != 0) {
            goOn();
            return answer == 1 ? FileWrite::SaveAs : FileWrite::NotWritten;
        }
    }
    const Tqn::Result<FieldProjects::MeasurementWrite> written
        // The device's copies were looked at just now and written over only as the templater said.
        = FieldProjects::writeMeasurementToProject(
            model, project, name, QDateTime::currentSecsSinceEpoch(), replace, FieldProjects::ChangedCopies::Replace);
    goOn();
    if (!written) {
        reportSaveFailure(written.message(), project + QLatin1Char('/') + name);
        return FileWrite::NotWritten;
    }
    switch (*written) {
    case FieldProjects::MeasurementWrite::WrittenOldFileKept:
        // The measurement is safe in its new file; only a replaced one stayed behind.
        Kit::MsgBox::critical(this, tr("Save Measurement"), tr("Cannot remove the existing file."), Kit::MsgBox::Ok);
        break;
    case FieldProjects::MeasurementWrite::Written:
        break;
    }
    model.clearModified();
    Tqn::LogFile::instance().write(QStringLiteral("Save measurement"), project + QLatin1Char('/') + name);
    return FileWrite::Written;
}

bool Tracelon8_3D::reportSaveFailure(const QString& text, const QString& target)
{
    // The log keeps what the box said, for the dealer the box sends the templater to.
    const QString saved = target.isEmpty() ? projectNameOrDefault() + QLatin1Char('/') + fileNameOrDefault() : target;
    (void)Tqn::LogFile::instance().write(
        QStringLiteral("Save measurement failed"), saved + QStringLiteral(": ") + text);
    beep(false);
    Kit::MsgBox::critical(this, tr("Save Failed"),
        text + QLatin1Char('\n') + tr("Contact your dealer if the problem persists."), Kit::MsgBox::Ok);
    return false;
}

bool Tracelon8_3D::saveIfModified()
{
    if (m_hooks.saveIfModified)
        return m_hooks.saveIfModified(*this);
    if (!m_measurement || !m_measurement->isModified())
        return true;
    // The workshop's save asks for its own name, or hands the bytes back without one.
    if (m_handOver)
        return saveCurrentMeasurement();
    // A form test's window has no device to save on.
    if (!FieldCore::hasDeviceFolders())
        return true;
    if (!ws::text16(m_measurement->project()).isEmpty() && !ws::text16(m_measurement->name()).isEmpty())
        return saveCurrentMeasurement();
    QString project = ws::text16(m_measurement->project());
    QString name = ws::text16(m_measurement->name());
    for (;;) {
        FieldProjects::SaveAsDlg dialog(this);
        dialog.selectProject(project);
        dialog.fileNameEdit->setText(name);
        if (dialog.exec() != QDialog::Accepted || !m_measurement)
            return false;
        project = dialog.projectName();
        name = dialog.fileName();
        // A name typed here must not overwrite another measurement unasked.
        if (!confirmReplaceFile(project, name, tr("Save File As")))
            continue;
        m_measurement->setProject(reinterpret_cast<const char16_t*>(project.utf16()));
        m_measurement->setName(reinterpret_cast<const char16_t*>(name.utf16()));
        return saveCurrentMeasurement();
    }
}

void Tracelon8_3D::saveSelectionButton_clicked()
{
    if (!m_measurement)
        return;
    // Without saving into the workshop the entry is not offered: the workshop keeps the bytes
    // it gets as the edited measurement, and the selection must not take its place.
    if (m_handOver && !m_handOver->saveAllowed)
        return;
    FieldDrawing::SelectionModel* selection = m_ui.drawingFrame->selection();
    if (!selection || selection->contCount() == 0) {
        Kit::MsgBox::critical(this, tr("No Selection"), tr("Nothing selected."), Kit::MsgBox::Ok);
        return;
    }
    bool dimensionsLost = false;
    std::unique_ptr<TqnSD::MsrDataModel> copy
        = FieldProjects::copySelectedMeasurement(*m_measurement, *selection, dimensionsLost);
    if (!copy) {
        Kit::MsgBox::critical(this, tr("Copy Failed"), tr("Select at least one element."), Kit::MsgBox::Ok);
        return;
    }
    if (m_handOver) {
        FieldDrawing::renderModelPreview(*copy);
        copy->setTransferred(false);
        if (saveToHost(*copy, tr("Save Selection"), true, dimensionsLost)) {
            beep(true);
            Kit::MsgBox::information(this, tr("Save Selection"), tr("The selection has been saved."));
        }
        return;
    }
    FieldProjects::SaveSelectionDlg dialog(this, dimensionsLost);
    dialog.prjNameCombo->setEditText(ws::text16(copy->project()));
    dialog.fileNameEdit->setText(ws::text16(copy->name()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString project = dialog.projectName();
    const QString name = dialog.fileName();
    if (!confirmReplaceFile(project, name, tr("Save Selection")))
        return;

    std::vector<TqnSD::MsrPickResult> raw;
    std::vector<TqnSD::MsrPickContResult> contours;
    std::vector<TqnSD::MsrPickDimResult> dimensions;
    for (int32_t i = 0; i < selection->rawCount(); ++i)
        raw.push_back(selection->getRaw(i));
    for (int32_t i = 0; i < selection->contCount(); ++i)
        contours.push_back(selection->getCont(i));
    for (int32_t i = 0; i < selection->dimCount(); ++i)
        dimensions.push_back(selection->getDim(i));

    std::swap(m_measurement, copy);
    bool written = false;
    {
        // The measurement the user works on comes back however the write ends, a throw too.
        const ws::RestoreCurrent restore([&] {
            std::swap(m_measurement, copy);
            if (m_ui.drawingFrame->model() != m_measurement.get()) {
                (void)m_ui.drawingFrame->clearHighlight();
                if (FieldDrawing::SelectionModel* s = m_ui.drawingFrame->selection())
                    s->clear();
                m_ui.drawingFrame->setModel(m_measurement.get());
            }
            m_ui.drawingFrame->update();
            if (FieldDrawing::SelectionModel* s = m_ui.drawingFrame->selection()) {
                s->clear();
                for (const auto& pick : raw)
                    s->addOrRemove(pick);
                for (const auto& pick : contours)
                    s->addOrRemove(pick);
                for (const auto& pick : dimensions)
                    s->addOrRemove(pick);
            }
            m_ui.drawingFrame->update();
        });
        switch (writeMeasurementFile(project, name)) {
        case FileWrite::Written:
            written = true;
            break;
        case FileWrite::NotWritten:
            break;
        case FileWrite::SaveAs:
            // The selection under the name given in Save As's dialog.
            written = saveUnderAnotherName(false);
            break;
        }
    }
    if (written) {
        beep(true);
        Kit::MsgBox::information(this, tr("Save Selection"), tr("The selection has been saved."));
    }
}

bool Tracelon8_3D::saveProjectInformation(TqnSD::MsrAttrList* list, const QString& project)
{
    QString name = project;
    if (name.isEmpty() && m_measurement)
        name = ws::text16(m_measurement->project());
    if (name.isEmpty() || !list)
        return false;
    if (!FieldProjects::storeProjectInfoFile(name, *list).ok())
        return false;
    list->setChanged(false);
    list->definitions().setChanged(false);
    return true;
}

bool Tracelon8_3D::editInformation(
    QWidget* caller, TqnSD::MsrAttrList& list, bool isProjectInfo, bool allowSaveAsDefault, const QString& title)
{
    Field::RemarksDlg dialog(isProjectInfo, allowSaveAsDefault, caller ? caller : this);
    dialog.remarksGroup->setTitle(title);
    dialog.setAttrList(list);
    if (Field::runDialog(dialog) != QDialog::Accepted || !dialog.attrList())
        return false;
    list = *dialog.attrList();
    return true;
}

void Tracelon8_3D::setMenuAreaEnabled(bool enabled)
{
    m_ui.menuStack->setEnabled(enabled);
}

void Tracelon8_3D::closeEvent(QCloseEvent* event)
{
    // A running transfer ends or is cancelled on its own page first, as for a page change.
    if (m_transferScreen && m_transferScreen->isTransferring()) {
        event->ignore();
        return;
    }
    bool mayClose = false;
    guarded([&] {
        // A settings page with unsaved edits asks first, as the screen's own Close does.
        if (m_currentPage == FieldCore::kSetupPage && !m_ui.setupFrame->closeWithWindow())
            return;
        // An edit for the workshop closes as the edit page closes it: the templater is asked
        // whether the changes go back, and may drop them.
        if (m_handOver) {
            if (m_currentPage == FieldCore::kReportInfoPage)
                on_sketchBackButton_clicked();
            mayClose = on_editCloseButton_clicked();
            return;
        }
        // The question comes before the start page is shown: that page lets the measurement go,
        // and a cancelled close must keep it.
        mayClose = saveIfModified();
        if (mayClose)
            showPage(FieldCore::kSplashPage, true);
    });
    if (!mayClose) {
        event->ignore();
        return;
    }
    QSettings().setValue(QStringLiteral("WindowGeometry"), saveGeometry());
    Kit::TracelonApplication::MainWindow::closeEvent(event);
    if (m_hooks.quit)
        m_hooks.quit(0);
    else
        QCoreApplication::exit(0);
}

} // namespace FieldShell
