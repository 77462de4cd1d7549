#pragma once
// Helpers of the Draw frame's tests: a real explorer root in a temporary folder, documents
// in their stored form, and answering the modal dialogs the frame runs.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/text/ValueFormatter.h"
#include "testsupport/ModalAnswer.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/tests/DrawModelSamples.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/explorer/ExplorerRoots.h"
#include "workshop/explorer/ExplorerSettings.h"

namespace DrawFrameTest {

inline QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

inline bool processUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeout.count())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

using TqnTest::whenModal;

// Millimetres with one decimal while it lives, whatever the user chose; the format from before
// comes back afterwards.
class MetricLengths {
public:
    MetricLengths()
        : m_saved(Tqn::ValueFormatter::current())
    {
        Tqn::ValueFormatter metric(0, 0, "EUR");
        metric.lengthDecimals = 1;
        Tqn::ValueFormatter::setCurrent(metric);
    }
    ~MetricLengths() { Tqn::ValueFormatter::setCurrent(m_saved); }
    MetricLengths(const MetricLengths&) = delete;
    MetricLengths& operator=(const MetricLengths&) = delete;

private:
    Tqn::ValueFormatter m_saved;
};

// Records the text of the next message box and presses the button.
inline void answerMessage(QStringList* texts, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    whenModal<QMessageBox>([texts, button](QMessageBox* box) {
        if (texts)
            texts->push_back(box->text());
        box->button(button)->click();
    });
}

// Saves through the explorer's save dialog under the name in the project; then (the next
// answer) is scheduled once the dialog is done, so that it waits in the next modal loop.
inline void answerSave(const QString& project, const QString& name, std::function<void()> then = {})
{
    whenModal<ExplorerModule::SaveFileDialog>([project, name, then](ExplorerModule::SaveFileDialog* dialog) {
        dialog->browser()->selectPath(project);
        dialog->nameEdit()->setText(name);
        dialog->accept();
        if (dialog->result() != QDialog::Accepted)
            dialog->reject();
        if (then)
            then();
    });
}

inline DrawingModule::DrawingData namedDocument(const std::vector<std::string>& names)
{
    DrawingModule::DrawingData doc;
    double x = 0.0;
    for (const std::string& name : names) {
        doc.addDrawing(DrawSamples::drawing(name, DrawSamples::rectangleSketch(x, 0.0, 100.0, 50.0)));
        x += 200.0;
    }
    return doc;
}

inline std::vector<std::string> drawingNames(const DrawingModule::DrawingData& doc)
{
    std::vector<std::string> names;
    for (const auto& drawing : doc.drawings)
        names.push_back(drawing->name);
    return names;
}

// An explorer root "Jobs" with the project "kitchen" in a temporary folder, known to the
// settings so that the dialogs browse it.
class ExplorerRoot {
public:
    ExplorerRoot()
    {
        Workshop::HostSettings().clear();
        root = qpath(dir.path() / "Jobs");
        QDir().mkpath(root + QStringLiteral("/kitchen"));
        ExplorerModule::setSharedRootFolders({ root });
        roots = std::make_unique<ExplorerModule::ExplorerRoots>(
            QStringList { root }, ExplorerModule::ExplorerDatabase::Watching::Off, qpath(dir.path() / "cache"));
    }
    ~ExplorerRoot()
    {
        roots.reset();
        ExplorerModule::setSharedRootFolders({});
        Workshop::HostSettings().clear();
    }
    QString file(const QString& relative) const { return root + QLatin1Char('/') + relative; }

    TqnTest::TempDir dir;
    QString root;
    std::unique_ptr<ExplorerModule::ExplorerRoots> roots;
};

} // namespace DrawFrameTest
