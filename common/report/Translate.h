#pragma once
// The one translation context of every text the report generator draws itself.

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace Tqn {

inline QString trPdf(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("PdfGenerator", text, disambiguation);
}

} // namespace Tqn
