/*
 * Reads an HTML file into the caller's template and, on failure, shows the importer's message if
 * it left one, then returns false.
 */
#include "model/HtmlTemplateImport.h"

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
        MsgBox::critical(parent, message->title, message->text, MsgBox::Ok);
    return false;
}

} // namespace Tqn
