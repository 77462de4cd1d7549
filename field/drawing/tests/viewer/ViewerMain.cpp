// Shows a measurement file in a drawing view, for trying the view by hand: right-drag pans, the
// wheel zooms, a middle click fits, the check boxes switch the display flags. "--preview <png>"
// writes the file's preview image and exits.

#include <QtCore/QCommandLineParser>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <cstdio>

#include "drawing/DrawingFrame.h"
#include "drawing/ModelPreview.h"
#include "drawing/ViewCommand.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrDataModel.h"

namespace {

// The view takes pointer input only once a stack is connected; this one holds no command.
class ViewerStack : public ViewCommandStack {
public:
    void mousePressEvent(QMouseEvent*) override { }
    ViewCommand* command(int32_t) const override { return nullptr; }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("DrawingViewer"));
    QCoreApplication::setApplicationName(QStringLiteral("fielddrawing_viewer"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("the measurement file (.tqn8)"));
    const QCommandLineOption previewOption(
        QStringLiteral("preview"), QStringLiteral("write the preview image and exit"), QStringLiteral("png"));
    parser.addOption(previewOption);
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "fielddrawing_viewer: one measurement file expected\n");
        return 2;
    }
    QString error;
    std::unique_ptr<TqnSD::MsrDataModel> model
        = TqnSD::loadMeasurementFile(QFileInfo(parser.positionalArguments().front()), {}, {}, &error);
    if (!model) {
        std::fprintf(stderr, "fielddrawing_viewer: %s\n", qPrintable(error));
        return 1;
    }
    if (parser.isSet(previewOption)) {
        renderModelPreview(*model);
        QFile out(parser.value(previewOption));
        if (model->preview().data.empty()) {
            std::fprintf(stderr, "fielddrawing_viewer: nothing to preview\n");
            return 1;
        }
        if (!out.open(QIODevice::WriteOnly)
            || out.write(reinterpret_cast<const char*>(model->preview().data.data()),
                   static_cast<qint64>(model->preview().data.size()))
                != static_cast<qint64>(model->preview().data.size())) {
            std::fprintf(stderr, "fielddrawing_viewer: cannot write %s\n", qPrintable(out.fileName()));
            return 1;
        }
        return 0;
    }

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* frame = new DrawingFrame(&window);
    frame->persistSettings = false;
    ViewerStack stack;
    frame->setCommandStack(&stack);
    frame->setMinimumSize(640, 480);
    layout->addWidget(frame, 1);
    auto* flags = new QVBoxLayout;
    layout->addLayout(flags);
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
        box->setChecked(frame->options().*(f.member));
        const auto setter = f.setter;
        QObject::connect(box, &QCheckBox::toggled, frame, [frame, setter](bool on) { (frame->*setter)(on); });
        flags->addWidget(box);
    }
    flags->addStretch();
    frame->setModel(model.get());
    window.show();
    return app.exec();
}
