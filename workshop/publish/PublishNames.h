#pragma once
// Names of publish outputs. Project, file, piece and type words come from users and files:
// before they become part of a file name, characters that file names may not hold are
// replaced, a second output of the same name in one run gets a number, and no output may lie
// outside the target folder.

#include <vector>

#include <QtCore/QSet>
#include <QtCore/QString>

#include "sketch/SketchList.h"

namespace ExplorerModule {

// Every backslash, slash, colon, asterisk, question mark, double quote, less-than and
// greater-than sign, vertical bar and control character replaced by "_"; a part that is
// empty or only dots becomes "_" too, so a part never names a folder step.
QString sanitizeNamePart(const QString& part);

// True when path, made canonical as far as it exists, lies in folder or below it; the two
// are compared at separators, so "/out2" is not inside "/out".
bool isInsideFolder(const QString& folder, const QString& path);

// The names saw layouts give their files: forbidden characters become "_", a name that
// several layouts share gets "_" and the layout's position from 1, an empty name is
// "Slab_<position from 1>". One per element, in order.
std::vector<QString> sawLayoutFileNames(const Tqn::SketchList& layouts);

// The file names given out in one run, compared without regard to case: a name given before
// gets "_2", "_3" ... before its suffix.
class OutputNames {
public:
    // The absolute path for baseName + suffix in folder, unique in the run.
    QString take(const QString& folder, const QString& baseName, const QString& suffix);

private:
    QSet<QString> m_taken;
};

} // namespace ExplorerModule
