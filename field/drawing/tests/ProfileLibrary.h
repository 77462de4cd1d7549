#pragma once
// A throwaway library file with one profile table, made the process's library.

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtGui/QColor>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "base/text/ValueFormatter.h"
#include "library/Library.h"
#include "sketch/LibraryItemId.h"
#include "sketch/ProfileStyle.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"

namespace DrawingTest {

// A library file with one profile table (name, colour, style) holding the given profiles, made
// the process's library.
inline void useProfileLibrary(
    const std::filesystem::path& file, const std::vector<std::pair<Tqn::LibraryId, QString>>& items)
{
    {
        std::unique_ptr<Tqn::SqlConnection> c = Tqn::openSqliteDatabase(QString::fromStdString(file.string()));
        Tqn::DatabaseInfoTable info(*c, QStringLiteral("metaData"), 2, 2);
        info.writeVersions();
        Tqn::PropertyTable profiles(*c, QStringLiteral("profiles"), QStringLiteral("profileFields"));
        namespace PT = Tqn::PropertyType;
        ASSERT_TRUE(profiles.setFields({ Tqn::PropertyInfo { "", 1, PT::Text },
            Tqn::PropertyInfo { "", 103, PT::Color }, Tqn::PropertyInfo { "", 104, PT::Data } }));
        Tqn::ProfileStyle style;
        style.lineWidth = 5;
        style.dashPattern = { 2.0, 1.0 };
        for (const auto& [id, name] : items) {
            Tqn::RecordValues values;
            values.insert(QStringLiteral("id"), id.toByteArray());
            values.insert(QStringLiteral("_1"), name);
            values.insert(QStringLiteral("_103"), Tqn::variantToSqlValue(QColor(Qt::red), PT::Color));
            values.insert(QStringLiteral("_104"), Tqn::profileStyleToBytes(style));
            ASSERT_TRUE(profiles.insertRecord(values).isValid());
        }
    }
    Tqn::Library::replaceActiveLibrary(QString::fromStdString(file.string()), QString(), {});
    ASSERT_TRUE(Tqn::Library::activeLibrary());
}

} // namespace DrawingTest
