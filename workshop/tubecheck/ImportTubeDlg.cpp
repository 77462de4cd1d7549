#include "workshop/tubecheck/ImportTubeDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <exception>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/text/Units.h"
#include "formats/AsciiReader.h"
#include "formats/DxfBuilder3D.h"
#include "formats/DxfReader3D.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "workshop/tubecheck/TubeCheckSupport.h"
#include "workshop/tubecheck/TubeDisplayFrame.h"

namespace TubeCheck {

namespace {

// A file with more geometry than the view takes is given up as soon as that shows.
class ViewFileReader : public Tqn::FileAsciiReader {
public:
    ViewFileReader(const QString& path, const bool& full)
        : FileAsciiReader(path)
        , m_full(full)
    {
    }

    bool progress(qint64, qint64) override { return !m_full; }

private:
    const bool& m_full;
};

// Every line and arc of the file into the view, in world coordinates.
class DxfBuilder : public Tqn::DxfBuilder3D {
public:
    explicit DxfBuilder(TubeDisplayFrame& frame)
        : m_frame(frame)
    {
    }

    bool full = false;

    // A file that does not state its units is read in the user's unit.
    double askUnits() override { return Tqn::unitToMm(Tqn::currentUnitIndex()); }
    void addLayer(Tqn::DxfLayerRecord&) override { }
    void beginBlock(const std::string&) override { }
    void addLine(const Tqn::DxfVec3& p1, const Tqn::DxfVec3& p2, const Tqn::DxfLayerRecord&) override { line(p1, p2); }
    void addArc(const Tqn::DxfTransform& t, const Tqn::DxfVec2& c, double r, double a, double b,
        const Tqn::DxfLayerRecord&) override
    {
        arc(t, c, r, a, b);
    }
    void addCircle(const Tqn::DxfTransform&, const Tqn::DxfVec2&, double, const Tqn::DxfLayerRecord&) override { }
    void* beginLwPolyline(const Tqn::DxfTransform&, const Tqn::DxfLayerRecord&) override { return nullptr; }
    void addLwPolylineLine(void*, const Tqn::DxfVec2& p1, const Tqn::DxfVec2& p2) override
    {
        line(m_own.map(p1), m_own.map(p2));
    }
    void addLwPolylineArc(void*, const Tqn::DxfTransform&, const Tqn::DxfVec2& c, double r, double a, double s) override
    {
        arc(m_own, c, r, a, a + s);
    }
    void endLwPolyline(void*) override { }
    void* beginPolyline(const Tqn::DxfTransform&, const Tqn::DxfLayerRecord&) override { return nullptr; }
    void addPolylineLine(void*, const Tqn::DxfVec3& p1, const Tqn::DxfVec3& p2) override
    {
        line(m_own.map(p1), m_own.map(p2));
    }
    void addPolylineArc(void*, const Tqn::DxfTransform&, const Tqn::DxfVec2& c, double r, double a, double s) override
    {
        arc(m_own, c, r, a, a + s);
    }
    void endPolyline(void*) override { }

private:
    void line(const Tqn::DxfVec3& p1, const Tqn::DxfVec3& p2)
    {
        if (!m_frame.addLine(worldPoint(p1.x, p1.y, p1.z), worldPoint(p2.x, p2.y, p2.z)))
            full = true;
    }

    void arc(const Tqn::DxfTransform& t, const Tqn::DxfVec2& c, double r, double a, double b)
    {
        const Tqn::DxfVec3 s = t.map(Tqn::DxfVec3 { c.x + r * std::cos(a), c.y + r * std::sin(a), 0.0 });
        const Tqn::DxfVec3 centre = t.map(Tqn::DxfVec3 { c.x, c.y, 0.0 });
        const Tqn::DxfVec3 axis = t.mapDirection(Tqn::DxfVec3 { 0.0, 0.0, a <= b ? 1.0 : -1.0 });
        TubeArc out;
        out.start = worldPoint(s.x, s.y, s.z);
        out.centre = worldPoint(centre.x, centre.y, centre.z);
        out.axis = unitVector(worldPoint(axis.x, axis.y, axis.z));
        out.sweep = std::fabs(b - a);
        if (!m_frame.addArc(out))
            full = true;
    }

    TubeDisplayFrame& m_frame;
    // The builder's own transform, the identity, under which polylines arrive.
    const Tqn::DxfTransform m_own;
};

} // namespace

ImportTubeDlg::ImportTubeDlg(QWidget* parent)
    : QDialog(parent)
{
    auto tr2 = [](const char* text) { return QCoreApplication::translate("ImportTubeDlgClass", text); };
    setWindowTitle(tr2(QT_TRANSLATE_NOOP("ImportTubeDlgClass", "Import master tube")));
    resize(500, 500);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* radios = new QVBoxLayout;
    radios->setSpacing(0);
    m_tangent = new QRadioButton(tr2(QT_TRANSLATE_NOOP("ImportTubeDlgClass", "Select tangent points")), this);
    m_tangent->setObjectName(QStringLiteral("selectTangentRadio"));
    m_tangent->setChecked(true);
    m_intersect = new QRadioButton(tr2(QT_TRANSLATE_NOOP("ImportTubeDlgClass", "Select intersection points")), this);
    m_intersect->setObjectName(QStringLiteral("selectIntersectRadio"));
    radios->addWidget(m_tangent);
    radios->addWidget(m_intersect);
    grid->addLayout(radios, 0, 0);
    auto* tools = new QHBoxLayout;
    QToolButton* select = modeButton(
        this, "selectButton", ":/images/Select.png", tr2(QT_TRANSLATE_NOOP("ImportTubeDlgClass", "Select")));
    QToolButton* pan
        = modeButton(this, "panButton", ":/images/Pan.png", tr2(QT_TRANSLATE_NOOP("ImportTubeDlgClass", "Pan")));
    QToolButton* zoom
        = modeButton(this, "zoomButton", ":/images/Zoom.png", tr2(QT_TRANSLATE_NOOP("ImportTubeDlgClass", "Zoom")));
    QToolButton* rotate = modeButton(
        this, "rotateButton", ":/images/rotate.png", tr2(QT_TRANSLATE_NOOP("ImportTubeDlgClass", "Rotate")));
    for (QToolButton* b : { select, pan, zoom, rotate })
        tools->addWidget(b);
    tools->addStretch(1);
    grid->addLayout(tools, 1, 0);
    layout->addLayout(grid);
    m_frame = new TubeDisplayFrame(this);
    m_frame->setObjectName(QStringLiteral("displayFrame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Sunken);
    layout->addWidget(m_frame, 1);
    auto* buttons = new QHBoxLayout;
    m_clear = formButton(this, "clearButton", tr2(QT_TRANSLATE_NOOP("ImportTubeDlgClass", "Clear")));
    m_reverse = formButton(this, "reverseButton", tr2(QT_TRANSLATE_NOOP("ImportTubeDlgClass", "Reverse")));
    m_ok = formButton(this, "okButton", tr2(QT_TRANSLATE_NOOP("ImportTubeDlgClass", "OK")));
    m_cancel = formButton(this, "cancelButton", tr2(QT_TRANSLATE_NOOP("ImportTubeDlgClass", "Cancel")));
    buttons->addWidget(m_clear);
    buttons->addWidget(m_reverse);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    QWidget* order[] = { m_tangent, m_intersect, select, pan, zoom, rotate, m_clear, m_reverse, m_ok, m_cancel };
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    QMetaObject::connectSlotsByName(this);

    m_frame->setOrderedSelection(true);
    // Two groups, so that choosing a mode never clears the choice of points: buttons that are
    // exclusive by themselves would all share this one parent.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_tangent);
    kinds->addButton(m_intersect);
    auto* modes = new QButtonGroup(this);
    for (QToolButton* b : { select, pan, zoom, rotate }) {
        b->setAutoExclusive(false);
        modes->addButton(b);
    }
    m_tangent->setChecked(true);
    select->setChecked(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

ImportTubeDlg::~ImportTubeDlg() = default;

bool ImportTubeDlg::tangentPoints() const
{
    return m_tangent->isChecked();
}

void ImportTubeDlg::loadMeasurement(const TqnSD::MsrDataModel& measurement)
{
    m_frame->clearGeometry();
    const TqnSD::MsrLayerList& layers = measurement.layers();
    for (int32_t l = 0; l < layers.count(); ++l) {
        const TqnSD::MsrLayer& layer = layers[l];
        Ulv::Trf3 m;
        if (!layer.planeTransformation().invert(m))
            continue;
        auto apply = [&](Ulv::Vec3 p) {
            m.apply(p);
            return p;
        };
        for (int32_t o = 0; o < layer.count(); ++o) {
            const Ulv::Contour* contour = layer[o].contour();
            if (!contour)
                continue;
            const auto* head = contour->elements().head();
            if (!head)
                continue;
            const auto* n = head;
            do {
                if (const Ulv::Elem* e = n->value.get()) {
                    if (e->getType() == Ulv::Elem::LineType) {
                        m_frame->addLine(apply(e->getStartPnt()), apply(e->getEndPnt()));
                    }
                    else if (e->getType() == Ulv::Elem::ArcType) {
                        const auto* a = static_cast<const Ulv::Elem_Arc*>(e);
                        TubeArc arc;
                        arc.start = apply(e->getStartPnt());
                        arc.centre = apply(worldPoint(a->centre().x, a->centre().y, e->getStartPnt().z));
                        // The element's sweep is signed by its direction; the view's turns
                        // by its axis, so the axis takes the direction and the sweep its size.
                        arc.axis = unitVector(apply(Ulv::Vec3(0.0, 0.0, a->isCcw() ? 1.0 : -1.0, true)));
                        arc.sweep = std::fabs(a->getSweep());
                        m_frame->addArc(arc);
                    }
                }
                n = n->next;
            } while (n != head);
        }
    }
    m_frame->rebuild();
}

Tqn::Result<void> ImportTubeDlg::loadDxf(const QString& path)
{
    DxfBuilder builder(*m_frame);
    ViewFileReader source(path, builder.full);
    if (!source.isOpen())
        return Tqn::Failure(tr("The file cannot be opened."), path);
    m_frame->clearGeometry();
    // About the fewest bytes a line or an arc takes in a file: room for them all, grown if not.
    constexpr qint64 kSmallestEntityBytes = 48;
    m_frame->reserveGeometry(static_cast<size_t>(QFileInfo(path).size() / kSmallestEntityBytes));
    const auto failed = [this](Tqn::Failure failure) -> Tqn::Result<void> {
        m_frame->clearGeometry();
        return failure;
    };
    try {
        Tqn::DxfReader3D reader(&source, &builder);
        const Tqn::DxfReader3D::Result read = reader.read();
        if (builder.full)
            return failed(Tqn::Failure(tr("The file holds more lines and arcs than the view can show."), path));
        if (read != Tqn::DxfReader3D::Result::Ok)
            return failed(Tqn::Failure(tr("The file cannot be read."), path));
    }
    catch (const Tqn::DxfReadError& e) {
        // The reader's messages name their line already.
        return failed(Tqn::Failure(QString::fromStdString(e.what()), path, e.offset(), e.line()));
    }
    catch (const std::exception& e) {
        return failed(Tqn::Failure(QString::fromStdString(e.what()), path));
    }
    m_frame->rebuild();
    return {};
}

void ImportTubeDlg::on_selectTangentRadio_toggled(bool checked)
{
    m_frame->setPairLabels(checked);
}

void ImportTubeDlg::on_selectButton_clicked()
{
    m_frame->setMode(TubeDisplayFrame::SelectMode);
}

void ImportTubeDlg::on_panButton_clicked()
{
    m_frame->setMode(TubeDisplayFrame::PanMode);
}

void ImportTubeDlg::on_zoomButton_clicked()
{
    m_frame->setMode(TubeDisplayFrame::ZoomMode);
}

void ImportTubeDlg::on_rotateButton_clicked()
{
    m_frame->setMode(TubeDisplayFrame::RotateMode);
}

void ImportTubeDlg::on_clearButton_clicked()
{
    m_frame->clearSelection();
}

void ImportTubeDlg::on_reverseButton_clicked()
{
    m_frame->reverseSelection();
}

void ImportTubeDlg::on_okButton_clicked()
{
    std::vector<Ulv::Vec3> picked = m_frame->selectedPoints();
    if (picked.size() < 2) {
        QMessageBox::critical(this, tr("Invalid selection"), tr("Please select two or more points."), QMessageBox::Ok);
        return;
    }
    if (m_intersect->isChecked()) {
        std::vector<Ulv::Vec3> doubled;
        for (size_t i = 0; i < picked.size(); ++i) {
            doubled.push_back(picked[i]);
            if (i > 0 && i + 1 < picked.size())
                doubled.push_back(picked[i]);
        }
        picked = std::move(doubled);
    }
    else if (picked.size() % 2 != 0) {
        QMessageBox::critical(
            this, tr("Invalid selection"), tr("Please select an even number of points."), QMessageBox::Ok);
        return;
    }
    m_points = std::move(picked);
    accept();
}

} // namespace TubeCheck
