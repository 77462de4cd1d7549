// Shows a measurement file in the drawing view with the real command stack, for trying the
// commands by hand: a press rotates (a roll near the right edge), the view buttons pan, zoom and
// fit, the seven selection buttons select, and "Report" runs a base command that lists every pick
// the selection hands it. The prompt panel sits under the view as in the field program.

#include <QtCore/QCommandLineParser>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <memory>
#include <vector>

#include "commands/CmdStack.h"
#include "commands/CommandSelect.h"
#include "commands/CommandWindow.h"
#include "commands/PromptPanel.h"
#include "commands/ViewCommands.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrPick.h"

using namespace FieldCommands;

namespace {

// The stack needs an owner to tell about edit buttons; the viewer has none, so the call does
// nothing.
class ViewerWindow : public CommandWindow {
public:
    void updateEditButtons() override { }
};

// A base command that writes each pick it gets into a label.
class ReportPicks : public BgCommand {
public:
    ReportPicks(CmdStack* stack, QLabel* label)
        : BgCommand(stack)
        , m_label(label)
    {
    }
    // The prompt replaces the text of an earlier pick, and deactivate() empties the label, so an
    // empty label means that the command is not active.
    void activate() override { m_label->setText(QStringLiteral("Report: choose a selection mode")); }
    void deactivate() override { m_label->setText(QString()); }
    // The kind is written for each pick. The two casts are tried independently, so a pick that is
    // neither type still gives a line such as "kind 2", and a contour pick gives "kind 2, layer 0,
    // poly 3".
    void processPick(const TqnSD::MsrAbstractPickResult* pick) override
    {
        QString text = QStringLiteral("kind %1").arg(pick->kind());
        if (const auto* c = dynamic_cast<const TqnSD::MsrPickContResult*>(pick))
            text += QStringLiteral(", layer %1, poly %2").arg(c->layerIndex()).arg(c->polyIndex());
        if (const auto* d = dynamic_cast<const TqnSD::MsrPickDimResult*>(pick))
            text += QStringLiteral(", dimension %1").arg(d->dimensionIndex());
        m_label->setText(text);
    }

private:
    // Not owned: the label is a child of the viewer's window.
    QLabel* m_label;
};

} // namespace

// Returns 2 for a wrong number of arguments, 1 when the measurement cannot be loaded, and
// otherwise the event loop's result.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("CommandsViewer"));
    QCoreApplication::setApplicationName(QStringLiteral("fieldcommands_viewer"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("the measurement file (.tqn8)"));
    // Handles --help and unknown options itself by ending the process, so only the count of files
    // is left to check.
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "fieldcommands_viewer: one measurement file expected\n");
        return 2;
    }
    Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> loaded
        = TqnSD::loadMeasurementFile(QFileInfo(parser.positionalArguments().front()), {}, {});
    if (!loaded) {
        std::fprintf(stderr, "fieldcommands_viewer: %s\n", qPrintable(loaded.message()));
        return 1;
    }
    // Declared before the window and the stack and so destroyed after them: the frame is given
    // only a plain pointer to the model.
    std::unique_ptr<TqnSD::MsrDataModel> model = std::move(loaded).value();

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* column = new QVBoxLayout;
    layout->addLayout(column, 1);
    auto* frame = new FieldDrawing::DrawingFrame(&window);
    frame->m_persistSettings = false;
    frame->setMinimumSize(640, 480);
    column->addWidget(frame, 1);
    auto* panel = new PromptPanel(&window);
    column->addWidget(panel);
    auto* report = new QLabel(&window);
    column->addWidget(report);

    // The order of these locals matters. They are destroyed backwards: the selections and commands
    // first, then the stack they point to, then its owner, and only then the window with the frame
    // and the panel that the stack was given.
    ViewerWindow owner;
    CmdStack stack(nullptr, &owner);
    stack.setDrawingView(frame);
    stack.setPromptPanel(panel);
    frame->setCommandStack(&stack);
    frame->setModel(model.get());
    panel->hide();

    CommandRotate rotate(&stack, true);
    CommandPan pan(&stack);
    CommandZoom zoom(&stack);
    CommandZoomAll zoomAll(&stack);
    ReportPicks reportPicks(&stack, report);
    stack.setDefaultCommand(&rotate);
    std::vector<std::unique_ptr<CommandSelect>> selections;
    // The mode number is also the index into this vector and into the names below, so entry 0 is
    // the selection behind "Point" and the last one, AllMode, is the one behind "All".
    for (int32_t mode = 0; mode <= CommandSelect::AllMode; ++mode)
        selections.push_back(std::make_unique<CommandSelect>(&stack, mode, nullptr));

    auto* tools = new QVBoxLayout;
    layout->addLayout(tools);
    // The outer lambda captures by reference because it runs only within main. The click handler
    // outlives the call, so it copies command, base and button; the stack as its context ends the
    // connection when the stack goes.
    auto addTool = [&](const QString& text, Command* command, bool base) {
        auto* button = new QPushButton(text, &window);
        button->setCheckable(true);
        button->setMinimumSize(96, 40);
        // Hands the button to the command, through which the stack can show it as checked while
        // the command runs.
        command->addButton(button);
        tools->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, &stack, [&stack, command, base, button] {
            // The stack decides what runs and checks the buttons of what does.
            button->setChecked(!button->isChecked());
            // Base commands and the others have separate entry points. For the others the second
            // argument is true for the view commands and false for a selection, which the cast
            // tells apart.
            if (base)
                stack.startBaseCommand(command);
            else
                stack.startCommand(command, dynamic_cast<CommandSelect*>(command) == nullptr);
        });
    };
    addTool(QStringLiteral("Rotate"), &rotate, false);
    addTool(QStringLiteral("Pan"), &pan, false);
    addTool(QStringLiteral("Zoom"), &zoom, false);
    addTool(QStringLiteral("Fit"), &zoomAll, false);
    // Must keep the order of the selection modes and have an entry for each of them, since the
    // loop indexes it by mode.
    const char* names[] = { "Point", "Relative", "Element", "Contour", "Layer", "Free", "All" };
    for (int32_t mode = 0; mode <= CommandSelect::AllMode; ++mode)
        addTool(QString::fromLatin1(names[mode]), selections[static_cast<size_t>(mode)].get(), false);
    addTool(QStringLiteral("Report"), &reportPicks, true);
    tools->addStretch();
    // The stack announces a command as it starts. Only commands that ask for it lose the old
    // selection, so a view command that does not ask leaves the picked elements marked; the update
    // repaints the frame without the marks.
    QObject::connect(&stack, &CmdStack::startingCommand, &stack, [frame](Command* c) {
        if (c->clearsSelectionOnStart()) {
            frame->selection()->clear();
            frame->update();
        }
    });
    window.show();
    return app.exec();
}
