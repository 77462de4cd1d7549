// Shows a measurement file in a drawing view, for trying the view by hand: right-drag pans, the
// wheel zooms, a middle click fits, the check boxes switch the display flags. "--preview <png>"
// writes the file's preview image and exits. "--sketches" opens the sketch screen of the file's
// sketches instead, with a tool bar standing in for the main window's sketch tool bar.

#include <QtCore/QCommandLineParser>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <cstdio>

#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "drawing/DrawingFrame.h"
#include "drawing/ModelPreview.h"
#include "drawing/ReportSketchFrame.h"
#include "drawing/ViewCommand.h"
#include "kit/PopupMenu.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrDataModel.h"

// The viewer is a window round the drawing view's own types.
using namespace FieldDrawing;

namespace {

// The view takes pointer input only once a stack is connected; this one holds no command.
class ViewerStack : public ViewCommandStack {
public:
    void mousePressEvent(QMouseEvent*) override { }
    // Null for every id, so whatever the view asks for, it finds no command here.
    ViewCommand* command(int32_t) const override { return nullptr; }
};

// The sketch screen beside a column of the tool buttons it looks up by name.
int showSketchScreen(QApplication& app, TqnSD::MsrDataModel& model)
{
    // Colour and font are set before the screen is created, so its first painting already uses
    // them.
    Tqn::setHostDimensionColor(Tqn::kDefaultDimensionColor);
    Tqn::setDimensionFont(Tqn::FontSpec { QStringLiteral("DejaVu Sans"), 10, 700, false });
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* tools = new QVBoxLayout;
    layout->addLayout(tools);
    struct Tool {
        const char* name;
        const char* text;
        bool checkable;
        bool popup;
    };
    // The names are the contract with the sketch screen, which finds its buttons by them; the
    // texts are only for show. Changing a name here cuts that button off from the screen.
    const Tool table[]
        = { { "sketchViewPanButton", "Pan", true, false }, { "sketchViewZoomButton", "Zoom", true, false },
              { "sketchViewZoomFitButton", "Fit", false, false }, { "sketchViewSelectButton", "Select", true, false },
              { "sktDrawButton", "Draw", true, false }, { "sketchDimButton", "Dim", true, true },
              { "sketchTextButton", "Text", true, true }, { "sktDeleteButton", "Delete", true, false },
              { "sketchUndoButton", "Undo", false, false }, { "sketchRedoButton", "Redo", false, false } };
    for (const Tool& t : table) {
        // The window given as parent owns the button and deletes it, so nothing here has to free
        // it.
        QPushButton* button = t.popup ? new Kit::PopupButton(&window) : new QPushButton(&window);
        button->setObjectName(QLatin1String(t.name));
        button->setText(QString::fromLatin1(t.text));
        button->setCheckable(t.checkable);
        button->setMinimumSize(64, 48);
        tools->addWidget(button);
    }
    tools->addStretch();
    auto* screen = new ReportSketchFrame(&window);
    screen->setMinimumSize(900, 600);
    layout->addWidget(screen, 1);
    // Has to follow the loop above, because buttons are found by object name among the window's
    // children.
    screen->bindToolButtons(&window);
    // The screen works on the caller's model and does not own it. The window is gone when this
    // function returns, before the model is.
    screen->attachMeasurement(&model);
    window.show();
    const int result = app.exec();
    if (model.isModified())
        std::fprintf(stderr, "fielddrawing_viewer: the sketches were changed (not saved)\n");
    return result;
}

} // namespace

// Returns 2 for a wrong number of files and 1 when loading, rendering or writing fails. Otherwise
// the result is 0 for a preview, or that of the event loop.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Organisation and application name decide where default-constructed settings are kept, so
    // they are set before anything can read some.
    QCoreApplication::setOrganizationName(QStringLiteral("DrawingViewer"));
    QCoreApplication::setApplicationName(QStringLiteral("fielddrawing_viewer"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("the measurement file (.tqn8)"));
    const QCommandLineOption previewOption(
        QStringLiteral("preview"), QStringLiteral("write the preview image and exit"), QStringLiteral("png"));
    parser.addOption(previewOption);
    const QCommandLineOption sketchesOption(QStringLiteral("sketches"), QStringLiteral("open the sketch screen"));
    parser.addOption(sketchesOption);
    // Handles the help option and unknown options itself by ending the process, so the code below
    // sees only options that were understood.
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "fielddrawing_viewer: one measurement file expected\n");
        return 2;
    }
    Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> loaded
        = TqnSD::loadMeasurementFile(QFileInfo(parser.positionalArguments().front()), {}, {});
    if (!loaded) {
        std::fprintf(stderr, "fielddrawing_viewer: %s\n", qPrintable(loaded.message()));
        return 1;
    }
    // Declared before the window further down, so it is destroyed after it and outlives the frame
    // that shows it.
    std::unique_ptr<TqnSD::MsrDataModel> model = std::move(loaded).value();
    if (parser.isSet(previewOption)) {
        // The image is stored in the model and read back from there; an empty result means there
        // was nothing to draw.
        renderModelPreview(*model);
        QFile out(parser.value(previewOption));
        if (model->preview().data.empty()) {
            std::fprintf(stderr, "fielddrawing_viewer: nothing to preview\n");
            return 1;
        }
        // Opened only once there is something to write, as opening empties an existing file. A
        // short write counts as a failure too, because the number of bytes written must match the
        // whole size.
        if (!out.open(QIODevice::WriteOnly)
            || out.write(reinterpret_cast<const char*>(model->preview().data.data()),
                   static_cast<qint64>(model->preview().data.size()))
                != static_cast<qint64>(model->preview().data.size())) {
            std::fprintf(stderr, "fielddrawing_viewer: cannot write %s\n", qPrintable(out.fileName()));
            return 1;
        }
        return 0;
    }

    // Looked at after the preview option, so with both given the preview is written and no screen
    // opens.
    if (parser.isSet(sketchesOption))
        return showSketchScreen(app, *model);

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* frame = new DrawingFrame(&window);
    // Set before the check boxes are connected, so it already holds for the first flag that is
    // switched.
    frame->m_persistSettings = false;
    ViewerStack stack;
    frame->setCommandStack(&stack);
    frame->setMinimumSize(640, 480);
    layout->addWidget(frame, 1);
    auto* flags = new QVBoxLayout;
    layout->addLayout(flags);
    // Each row pairs the option to read with the method that changes it. The option gives the box
    // its starting state, while changes go through the setter.
    struct Flag {
        const char* text;
        bool TqnSD::MsrDisplay2::Options::*member;
        void (DrawingFrame::*setter)(bool);
    };
    using O = TqnSD::MsrDisplay2::Options;
    const Flag table[] = { { "Contours", &O::displayCompensatedContour, &DrawingFrame::setDisplayCompensatedContour },
        { "Element points", &O::displayElemPoints, &DrawingFrame::setDisplayElemPoints },
        { "Raw data", &O::displayRawData, &DrawingFrame::setDisplayRawData },
        { "Z lines", &O::displayZLines, &DrawingFrame::setDisplayZLines },
        { "Dimensions", &O::displayDimensions, &DrawingFrame::setDisplayDimensions },
        { "Origins", &O::displayOrigin, &DrawingFrame::setDisplayOrigin },
        { "Machine origin", &O::displayMchOrigin, &DrawingFrame::setDisplayMchOrigin },
        { "Zero plane", &O::displayZeroPlane, &DrawingFrame::setDisplayZeroPlane },
        { "Countertop profiles", &O::displayCtProfiles, &DrawingFrame::setDisplayCtProfiles },
        { "First contour", &O::displayIdentifyFirstContour, &DrawingFrame::setDisplayIdentifyFirstContour } };
    for (const Flag& f : table) {
        auto* box = new QCheckBox(QString::fromLatin1(f.text), &window);
        // Set before the connection is made, so showing the starting state does not call the
        // setter.
        box->setChecked(frame->options().*(f.member));
        const auto setter = f.setter;
        // The frame is the context object, so the connection ends with it. The setter is captured
        // by value and does not depend on the loop's row.
        QObject::connect(box, &QCheckBox::toggled, frame, [frame, setter](bool on) { (frame->*setter)(on); });
        flags->addWidget(box);
    }
    flags->addStretch();
    frame->setModel(model.get());
    window.show();
    return app.exec();
}
