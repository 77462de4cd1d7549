/*
 * Builds the drawing frame on demand and ties it to the library, the explorer and the Nest and
 * Quote modules. installDrawModule wraps the two functions the hooks already hold: the module list
 * comes from the earlier one and has its Draw entries replaced, and the new wiring runs the
 * earlier wiring first. The list holds factories only, while the wiring works on frames the host
 * already has. Reading a drawing file needs no frame and goes from bytes to document to properties
 * and thumbnail.
 */
#include "workshop/draw/frame/DrawModuleEntry.h"

#include "base/files/FileHelpers.h"
#include "workshop/core/files/FileReaders.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/frame/DrawingDialog.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/PropertyFiles.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/ShapeEditor.h"
#include "workshop/shell/ModuleHost.h"
#include "workshop/shell/StubFrame.h"

#include <QtGui/QAction>

#include <exception>

namespace DrawingModule {

namespace {

// The library's picture of a material; 0 while there is no library.
int32_t libraryMaterialImageId(const Tqn::LibraryId& reference)
{
    if (!LibraryModule::Module::exists())
        return 0;
    // A failed lookup gives 0 like a missing library, so a standard exception from the database
    // does not reach the frame that asks for a picture.
    try {
        const std::shared_ptr<LibraryModule::LibraryDatabase> database = LibraryModule::Module::instance().database();
        return database ? database->itemById(reference).imageId : 0;
    }
    catch (const std::exception&) {
        return 0;
    }
}

// A real module frame of that role: stubs get no send action.
Workshop::FileModuleFrame* realFileFrame(Workshop::ModuleHost& host, Workshop::ModuleRole role)
{
    Workshop::ModuleFrame* frame = host.frameOf(role);
    // Stubs are ruled out before the wider cast. Both casts give null for a null frame, so nullptr
    // stands for no frame, a stub, or a frame that is no FileModuleFrame.
    if (qobject_cast<Workshop::StubFileFrame*>(frame))
        return nullptr;
    return qobject_cast<Workshop::FileModuleFrame*>(frame);
}

QAction* makeSendAction(DrawingFrame* draw, Workshop::FileModuleFrame* target)
{
    // Icon and title are read once, at wiring. The action is a child of the Draw frame, which
    // deletes it.
    auto* action = new QAction(target->icon(), target->windowTitle(), draw);
    action->setToolTip(DrawingFrame::tr("Send drawing to %1").arg(target->windowTitle()));
    action->setWhatsThis(DrawingFrame::tr("Save the current drawing file and then send it to the %1 module.")
                             .arg(target->windowTitle()));
    QObject::connect(action, &QAction::triggered, draw, &DrawingFrame::onSendToModule);
    return action;
}

} // namespace

Tqn::Result<Workshop::FileDetails> readDrawingFile(const QString& path)
{
    QByteArray bytes;
    QString why;
    if (!Tqn::readWholeFile(path, kMaxDrawingFileBytes, bytes, &why))
        return Tqn::Failure(why, path);
    // Decoding and drawing the thumbnail may throw. That becomes a Failure with the path, the same
    // form as for a file that cannot be read.
    try {
        DrawingData document;
        std::vector<Tqn::Property> properties;
        if (Tqn::Result<void> read = readDrawingDocument(bytes, &document, &properties); !read)
            return Tqn::Failure(read.failure()).at(path);
        Workshop::FileDetails result;
        result.properties = ExplorerModule::propertiesToBytes(properties);
        result.preview = renderDrawingThumbnail(document);
        return result;
    }
    catch (const std::exception& e) {
        return Tqn::Failure(QString::fromUtf8(e.what()), path);
    }
}

void registerDrawingFileReader()
{
    Workshop::registerFileReader(QString::fromLatin1(kDrawingDocumentSuffix), readDrawingFile);
}

Workshop::ModuleFactory drawModuleFactory(decltype(Workshop::WorkshopHooks::editMeasurement) editMeasurement)
{
    return { Workshop::ModuleRole::Draw, Workshop::Keys::kModuleDraw,
        QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Draw and edit shapes."), 1,
        [editMeasurement = std::move(editMeasurement)](QWidget* parent) -> Workshop::ModuleFrame* {
            // The factory can run more than once, so the callback is passed on without being moved
            // out of the lambda.
            auto* frame = new DrawingFrame(parent, editMeasurement);
            frame->setMaterialImageLookup(libraryMaterialImageId);
            // Without a host for parent the frame is still made, just without these two
            // hand-overs.
            if (Workshop::ModuleHost* host = Workshop::ModuleHost::of(parent)) {
                host->connectOpenIn(frame, &DrawingFrame::openInNest, Workshop::ModuleRole::Nest);
                host->connectOpenIn(frame, &DrawingFrame::openInQuote, Workshop::ModuleRole::Quote);
            }
            return frame;
        } };
}

void installDrawModule(Workshop::WorkshopHooks& hooks)
{
    LibraryModule::registerShapeEditing(makeShapeEditingService());
    // The old function is moved out before hooks.modules is assigned, so the new one owns it and
    // cannot end up calling itself.
    auto modules = std::move(hooks.modules);
    // Editing a measurement again is the Measure module's hand-over, installed before this one.
    hooks.modules = [modules = std::move(modules), edit = hooks.editMeasurement] {
        std::vector<Workshop::ModuleFactory> list = modules ? modules() : Workshop::defaultModuleFactories();
        // Entries are replaced in their places, so the order of the list stays. A list with no
        // Draw role gets none added.
        for (Workshop::ModuleFactory& factory : list) {
            if (factory.role == Workshop::ModuleRole::Draw)
                factory = drawModuleFactory(edit);
        }
        return list;
    };
    auto wire = std::move(hooks.wireModules);
    hooks.wireModules = [wire = std::move(wire)](Workshop::ModuleHost& host) {
        if (wire)
            wire(host);
        auto* draw = qobject_cast<DrawingFrame*>(host.frameOf(Workshop::ModuleRole::Draw));
        if (!draw)
            return;
        // After the explorer's readers, so that drawings get their properties and previews.
        if (host.frameOf(Workshop::ModuleRole::Explorer))
            registerDrawingFileReader();
        Workshop::FileModuleFrame* nest = realFileFrame(host, Workshop::ModuleRole::Nest);
        Workshop::FileModuleFrame* quote = realFileFrame(host, Workshop::ModuleRole::Quote);
        draw->setSendActions(
            nest ? makeSendAction(draw, nest) : nullptr, quote ? makeSendAction(draw, quote) : nullptr);
        auto* explorer = qobject_cast<ExplorerModule::ExplorerFrame*>(host.frameOf(Workshop::ModuleRole::Explorer));
        QAction* publish = explorer ? explorer->publishAction() : nullptr;
        // Set once by hand, since the signal connected below reports later changes only.
        draw->setPublishAvailable(publish && publish->isVisible());
        // The explorer is given its publisher after the modules are wired, and may lose it again.
        if (publish)
            QObject::connect(publish, &QAction::visibleChanged, draw,
                [draw, publish] { draw->setPublishAvailable(publish->isVisible()); });
    };
}

} // namespace DrawingModule
