/*
 * Runs the report library's importer into the caller's template and turns a refusal's message, if
 * there is one, into a modal critical box.
 */
#include "library/HtmlTemplateImport.h"

#include "kit/MsgBox.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateHtml.h"

namespace Tqn {

bool importHtmlTemplate(QWidget* parent, const QString& path, PdfTemplate& target)
{
    PdfTemplateHtml importer;
    if (importer.importHtml(path, target))
        return true;
    if (const auto& message = importer.message())
        Kit::MsgBox::critical(parent, message->title, message->text, Kit::MsgBox::Ok);
    return false;
}

} // namespace Tqn
