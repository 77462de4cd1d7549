/*
 * Stores one main object through a PersistentWriter and lets the sink's flush decide the result as
 * well.
 */
#include "report/PersistIo.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace Tqn::PersistIo {

bool writeMain(Ulv::PersistentTypeDef& types, Ulv::Writer& sink, const Ulv::MainPersistable& object, std::string* error)
{
    Ulv::PersistentWriter writer(types, sink);
    bool ok = writer.writeMainObject(object);
    if (!ok && error != nullptr) {
        const char* text = writer.getErrorText();
        *error = text != nullptr ? text : "unknown write failure";
    }
    // The flush runs after a failed write too, but the writer's own error text then stays, as it
    // names the first cause.
    if (!sink.isClosed() && !sink.flush()) {
        // Data that never reached the file must not be reported as stored.
        if (ok && error != nullptr)
            *error = "flush failed";
        ok = false;
    }
    if (ok && error != nullptr)
        error->clear();
    return ok;
}

} // namespace Tqn::PersistIo
