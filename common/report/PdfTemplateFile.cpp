#include "report/PdfTemplateFile.h"

#include <exception>

#include "base/Exceptions.h"
#include "report/PdfTemplate.h"

namespace Tqn {

std::unique_ptr<PdfTemplate> loadPdfTemplateFile(const QFileInfo& file, std::string* error)
{
    if (error != nullptr)
        error->clear();
    const QString path = file.absoluteFilePath();
    if (path.isEmpty() || !file.isFile()) {
        if (error != nullptr)
            *error = "cannot open file";
        return {};
    }
    QString reason;
    try {
        // Read by path so the template's size bound applies: a huge file is refused before
        // it is read into memory.
        std::unique_ptr<PdfTemplate> loaded(PdfTemplate::loadFile(path, &reason));
        if (!loaded && error != nullptr)
            *error = reason.isEmpty() ? std::string("no report template") : reason.toStdString();
        return loaded;
    }
    catch (const std::exception& e) {
        // A damaged file must not end the caller's run: it counts as a missing template.
        if (error != nullptr)
            *error = Ulv::describeException(e);
        return {};
    }
}

} // namespace Tqn
