#pragma once
// Loading a report template file by its file information, for the callers that only want the
// template or nothing: publishing, and the information import of the field program.

#include <memory>
#include <string>

#include <QtCore/QFileInfo>

namespace Tqn {

class PdfTemplate;

// The template in the file, or null when the file cannot be opened, holds no report template or
// is damaged; the reason of a null result goes to error when given. A damaged file never
// raises: callers treat it as missing.
std::unique_ptr<PdfTemplate> loadPdfTemplateFile(const QFileInfo& file, std::string* error = nullptr);

} // namespace Tqn
