#pragma once
// Helpers of the widget library's tests: the sqlite3 command-line tool as an independent
// reader of the files we write.

#include "testsupport/TestSupport.h"

#include <QtCore/QString>

#include <filesystem>
#include <string>

namespace WidgetsTest {

// Runs one statement (or dot command) through the sqlite3 tool; its output, trimmed.
inline std::string sqlite3(const std::filesystem::path& file, const std::string& statement)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "sqlite3", file.string(), statement });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string out = r.output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
        out.pop_back();
    return out;
}

inline QString qpath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

} // namespace WidgetsTest
