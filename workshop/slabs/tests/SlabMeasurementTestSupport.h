#pragma once
// Measurements for the slab creator's tests: layers of straight contours, stored as the
// measurement files the creator reads.

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <memory>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace SlabMeasurementTest {

// A layer holding one contour of straight elements through the points, closed back to the
// first when asked.
inline void addPoly(
    TqnSD::MsrDataModel& model, const char16_t* layerName, const std::vector<Ulv::Vec3>& points, bool closed)
{
    auto* poly = new TqnSD::MsrPoly;
    poly->setName(u"Poly");
    auto* contour = new Ulv::Contour;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        contour->append(std::make_unique<Ulv::Elem_Line>(points[i], points[i + 1]));
    if (closed)
        contour->append(std::make_unique<Ulv::Elem_Line>(points.back(), points.front()));
    contour->update();
    poly->setContour(contour);
    auto* layer = new TqnSD::MsrLayer(layerName);
    layer->append(poly);
    model.layers().insert(model.layers().count(), layer);
}

// Stores the measurement at the path; the path.
inline QString storeMeasurement(const TqnSD::MsrDataModel& model, const QString& path)
{
    const auto stored = TqnSD::storeMsrDataModel(model, path);
    EXPECT_TRUE(stored) << stored.message().toStdString();
    return path;
}

} // namespace SlabMeasurementTest
