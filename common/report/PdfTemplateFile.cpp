#include "report/PdfTemplateFile.h"

#include <cstdio>
#include <exception>

#include "base/Exceptions.h"
#include "base/files/FileHelpers.h"
#include "report/PdfTemplate.h"

namespace Tqn {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const
    {
        if (file != nullptr)
            std::fclose(file);
    }
};

} // namespace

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
    std::unique_ptr<std::FILE, FileCloser> handle(openFile(path, "rb"));
    if (!handle) {
        if (error != nullptr)
            *error = "cannot open file";
        return {};
    }
    std::string reason;
    try {
        std::unique_ptr<PdfTemplate> loaded(PdfTemplate::load(handle.get(), &reason));
        if (!loaded && error != nullptr)
            *error = reason.empty() ? std::string("no report template") : reason;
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
