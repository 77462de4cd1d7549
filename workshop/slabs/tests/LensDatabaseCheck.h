#pragma once
// What the lens correction lists, compared with lensfun's packaged files read by Python.

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

#include "testsupport/TestSupport.h"

namespace LensDatabaseTest {

// cameras: one line "maker<TAB>count" for each maker shown (a maker may come in several lines);
// lenses: how many lenses are listed.
inline ::testing::AssertionResult matchesPackagedDatabase(const std::string& cameras, int lenses)
{
    // lensfun gives its texts in the language of the messages' locale, English by default.
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    std::string language = "en";
    if (locale && locale[0] && locale[1])
        language = { static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
            static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1]))) };
    return TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/slabs/tests/lens_database_check.py",
        { TQN_LENSFUN_DATA_DIR, language, std::to_string(lenses) }, cameras);
}

} // namespace LensDatabaseTest
