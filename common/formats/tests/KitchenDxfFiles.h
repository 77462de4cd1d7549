#pragma once
// The countertop DXF files of kitchen_dxf.py (written with ezdxf as kitchen-design programs
// write them) and what ezdxf's geometry says of each, made once per test executable. The import
// tests of Draw and of the field program read the same files through their own paths.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/TestSupport.h"

namespace TqnTest {

struct KitchenDxfFiles {
    TempDir dir;
    // File name to its closed outlines by ezdxf, (length, area) in mm and mm², longest first.
    std::map<std::string, std::vector<std::pair<double, double>>> outlines;
    std::string failure; // the generator's output when it failed

    std::filesystem::path path(const std::string& name) const { return dir.file(name); }
};

inline const KitchenDxfFiles& kitchenDxfFiles()
{
    static KitchenDxfFiles files;
    static const bool made = [] {
        const CheckerResult run = runChecker({ systemPython(),
            (sourceRoot() / "common/formats/tests/kitchen_dxf.py").string(), files.dir.path().string() });
        if (run.exitCode != 0) {
            files.failure = run.output;
            return false;
        }
        std::istringstream lines(run.output);
        std::string name;
        double length = 0.0, area = 0.0;
        while (lines >> name >> length >> area)
            files.outlines[name].emplace_back(length, area);
        return true;
    }();
    (void)made;
    return files;
}

} // namespace TqnTest
