// The main window's view-mode page: filled from the drawing view on a fresh entry, and the
// dimension look applied again once its OK changed it.

#include "shell/Tracelon8_3D.h"
#include "shell/ViewModeFrame.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

namespace FieldShell {

void Tracelon8_3D::setUpViewModePage()
{
    connect(m_ui.viewModeFrame, &ViewModeFrame::dimParamsChanged, this, qOverload<>(&Tracelon8_3D::updateDimParams));
}

void Tracelon8_3D::handDimensionLookToWorkshop()
{
    m_ui.viewModeFrame->hideDimensionParams();
    disconnect(m_ui.viewModeFrame, &ViewModeFrame::dimParamsChanged, this, qOverload<>(&Tracelon8_3D::updateDimParams));
}

void Tracelon8_3D::initViewModePage()
{
    if (!m_measurement)
        return;
    pushPage(m_currentPage);
    // The first contour is marked only where some layer is measured in a plane of its own.
    bool planar = false;
    const TqnSD::MsrLayerList& layers = m_measurement->layers();
    for (int32_t i = 0; i < layers.count() && !planar; ++i)
        planar = layers[i].planeMode() == TqnSD::PlaneMode0 || layers[i].planeMode() == TqnSD::PlaneMode1;
    const auto& o = m_ui.drawingFrame->options();
    ViewModeFlags flags;
    flags.rawData = o.displayRawData;
    flags.zLines = o.displayZLines;
    flags.compensatedContour = o.displayCompensatedContour;
    flags.elemPoints = o.displayElemPoints;
    flags.openElems = o.displayOpenElems;
    flags.origin = o.displayOrigin;
    flags.mchOrigin = o.displayMchOrigin;
    flags.dimensions = o.displayDimensions;
    flags.ctProfiles = o.displayCtProfiles;
    flags.identifyFirstContour = o.displayIdentifyFirstContour;
    m_ui.viewModeFrame->init(planar, flags, this);
}

} // namespace FieldShell
