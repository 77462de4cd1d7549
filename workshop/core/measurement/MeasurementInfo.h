#pragma once

// What the workshop modules share about measurements they do not edit: a
// measurement's information values as the explorer's property list and back,
// the attribute definitions of the explorer's fields, the report information
// handed to the field application, and a preview image.

#include <QtGui/QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/forward.h"
#include "measurement/forward.h"
#include "report/forward.h"
#include "sketch/Property.h"

namespace Workshop {

// The built-in explorer field that every project and file has.
inline constexpr int32_t kNameFieldId = 1;

// The caption a field shows: the translated caption of a built-in field id,
// the field's own name otherwise.
QString fieldDisplayName(const Tqn::PropertyInfo& field);

// The text of a value handed to the field application and the value of such a text: numbers
// of a unit (lengths, areas, prices, angles ...) as stored, in millimetres at full precision
// without the user's locale, whatever the display settings; other types as the formatter
// shows them.
QString handOverText(int32_t type, const Tqn::Value& value, const Tqn::ValueFormatter& formatter);
Tqn::Value handedOverValue(const QString& text, int32_t type, const Tqn::ValueFormatter& formatter);

// The explorer's editable fields (the Name field left out) with the values of
// the attributes: each visible attribute fills the next field of its name;
// one without such a field (or beyond their number) becomes a new text
// property with a negative id, a remark one placed last (only the last remark
// is kept). Attributes named like the Name field are left out.
std::vector<Tqn::Property> toProperties(
    const std::vector<Tqn::PropertyInfo>& definitions, const TqnSD::MsrAttrList* attributes = nullptr);

// Text definitions of the editable fields (the Name field left out): immutable
// when the field is not editable, empty allowed when it is not mandatory.
std::unique_ptr<TqnSD::MsrAttrDefList> fieldDefsToAttrDefs(const std::vector<Tqn::PropertyInfo>& definitions);

// The report template of a kind (0 measurement, 1 opening) named in the
// publishing settings. Publishing installs the loader; until it has, and when
// the template cannot be loaded, there is none.
using PublishTemplateLoader = std::function<std::unique_ptr<Tqn::PdfTemplate>(int32_t kind)>;
void setPublishTemplateLoader(PublishTemplateLoader loader);
std::unique_ptr<Tqn::PdfTemplate> loadPublishTemplates(int32_t kind);

// The field application's report information: both field templates, the
// measurement report template when one loads, and the company logo as PNG
// when there is one (read from companyFolder, the user's data folder when
// empty).
std::unique_ptr<Tqn::InfoConfig> createInfoConfig(const std::vector<Tqn::PropertyInfo>& projectDefinitions,
    const std::vector<Tqn::PropertyInfo>& measurementDefinitions, const QString& companyFolder = QString());

// The stored preview of the measurement; without one its measurement sketch
// drawn black on white (the model's default colour black, others as stored)
// into a 250 x 250 image, which stays white when there is no sketch.
QImage makePreview(const TqnSD::MsrDataModel& model);
inline constexpr int kPreviewSize = 250;

} // namespace Workshop

namespace Tqn {

// A version "1.1" attribute list of one text value per property, named by the
// property's display name and holding its display text.
std::unique_ptr<TqnSD::MsrAttrList> toMsrAttrList(const std::vector<Tqn::Property>& properties);

} // namespace Tqn
