// A property database is a file from a share or another machine: a damaged or crafted file
// must open with a clear refusal or read without crashing, through the database, a property
// table and the image table.

#include <cstddef>
#include <cstdint>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <stdexcept>

#include "widgets/db/PropertyDatabase.h"
#include "widgets/db/PropertyTable.h"

namespace {

class FuzzDatabase : public Tqn::PropertyDatabase {
public:
    using PropertyDatabase::PropertyDatabase;
    std::set<int32_t> usedImageIds() override
    {
        std::set<int32_t> ids;
        Tqn::collectUsedImageIds(ids, connection(), QStringLiteral("items"));
        return ids;
    }
};

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "fuzz_property_database";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)application();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mutated.db"));
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        FuzzDatabase db(path, QDir(QString()));
        Tqn::PropertyTable table(db.connection(), QStringLiteral("items"), QStringLiteral("fields"));
        int32_t offending = 0;
        (void)table.checkMandatoryFields(offending);
        (void)table.countRecords({});
        for (const Tqn::PropertyInfo& f : table.fields()) {
            for (const auto& [value, id] : table.columnValues(f.fieldId)) {
                (void)value;
                (void)table.record(id);
            }
        }
        for (int32_t id : db.usedImageIds())
            (void)db.image(id);
        (void)Tqn::PropertyDatabase::storedVersion(path);
    }
    catch (const std::runtime_error&) {
    }
    return 0;
}
