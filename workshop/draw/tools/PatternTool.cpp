/*
 * Gives the editor's tool set its pattern entry. When the entry runs, it asks the chooser for a
 * pattern and builds a PatternState with it; a null result means that no tool starts. The default
 * chooser turns a standard exception from the library into a message box, so its caller just sees
 * that no pattern was chosen.
 */
#include "workshop/draw/tools/PatternTool.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/patterns/BrowsePatternDialog.h"
#include "workshop/draw/patterns/PatternDatabase.h"
#include "workshop/draw/tools/PatternState.h"

namespace DrawingModule {

namespace {

QString widgetText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::DrawingWidget", text);
}

} // namespace

std::optional<Pattern> choosePatternFromLibrary(DrawingWidget& widget)
{
    QWidget* parent = widget.parentWidget() != nullptr ? widget.parentWidget() : &widget;
    try {
        const QString path = PatternDatabase::libraryPath();
        // A missing path is thrown into the handler below, so it shows the same message as a
        // database that fails to open.
        if (path.isEmpty())
            throw std::runtime_error("no data folder");
        std::unique_ptr<PatternDatabase> db = PatternDatabase::open(path);
        // The dialog is built on the database, so the database is declared first and outlives it;
        // the pattern is taken before both go.
        BrowsePatternDialog dialog(*db, BrowsePatternDialog::Mode::Select,
            widgetText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Select Pattern")), parent);
        if (BrowsePatternDialog::execWithSettings(dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.pattern();
    }
    catch (const std::exception&) {
        QMessageBox::critical(&widget, widget.windowTitle(),
            widgetText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Cannot open patterns database.")));
        return std::nullopt;
    }
}

void installPatternTool(ToolSet& tools, PatternChooser chooser)
{
    tools.makePattern = [chooser](DrawingModuleState& current, const QString& toolName,
                            const std::vector<Tqn::CompositeCurve2D>& chains, ToolContinuation finish) -> ToolStatePtr {
        DrawingWidget* widget = current.drawingWidget();
        if (widget == nullptr || !chooser)
            return nullptr;
        std::optional<Pattern> pattern = chooser(*widget);
        if (!pattern)
            return nullptr;
        return std::make_unique<PatternState>(current, toolName, chains, std::move(*pattern), std::move(finish));
    };
    // The earlier install function moves into the new one and runs first. Dropping that call would
    // lose the connections made by whatever was installed before.
    tools.install = [previous = std::move(tools.install)](DrawingWidget& widget) {
        if (previous)
            previous(widget);
        if (QAction* action = widget.action("actionPattern"))
            QObject::connect(action, &QAction::triggered, &widget, &DrawingWidget::onPattern);
    };
}

} // namespace DrawingModule
