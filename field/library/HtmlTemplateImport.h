#pragma once
// The information settings page's import of an HTML report page: the report library's parser,
// with its refusals shown in the touch message box.

#include <QtCore/QString>

class QWidget;

namespace Tqn {

class PdfTemplate;

// Adds the page to the template (the built-in page for an empty path); false after a refusal,
// which has been shown in a critical message box parented to the widget, or for an empty file.
bool importHtmlTemplate(QWidget* parent, const QString& path, PdfTemplate& target);

} // namespace Tqn
