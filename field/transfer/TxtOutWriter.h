#pragma once
// The text writer: one measurement through a text-output profile as lines of text. Every line is
// a code text of the profile with its placeholders replaced; the output format is that of the
// machines that read such point lists, so the rules are exact.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include "base/geometry/Geometry.h"
#include "library/TxtExport.h"

class QIODevice;

namespace Ulv {
class Elem;
class Elem_Arc;
class Elem_Circle;
} // namespace Ulv

namespace TqnSD {
class MsrDataModel;
class MsrLayer;
} // namespace TqnSD

namespace FieldTransfer {

class TxtOutProfile;

class TxtOutWriter {
public:
    // The writer only appends to output, which it does not own.
    TxtOutWriter(QIODevice* output, bool europeanDates);

    // The whole measurement; false at the first write that fails (nothing more is written).
    bool write(const TqnSD::MsrDataModel& model, const QFileInfo& measurementFile, const TxtOutProfile& profile);

    // The clock of "#d" and "#t" (the current local time by default).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // The values of an element's coordinate letters, in the order they are replaced.
    struct Values {
        std::pair<char16_t, double> items[13];
        int count = 0;
    };

    // A code text of the profile as the writer uses it: "##" and two backslashes become markers
    // that the placeholders leave alone and that turn into "#" and one backslash at the end.
    static QString toCodeText(const char16_t* text);
    // Replaces every coordinate code "#<digits><letter>" of the letter by the value (millimetres,
    // written in the current length unit with the code's decimals).
    static void replaceCoordinateCode(QString& text, QChar letter, double valueMm);

private:
    struct Token {
        enum Kind { Literal, LineNumber, Coordinate } kind;
        QByteArray literal;
        char16_t letter;
        int32_t decimals;
        int32_t letterIndex;
        size_t order;
    };
    // An element code text taken apart once per measurement, when that gives the same text.
    struct Prepared {
        bool usable = false;
        std::vector<Token> tokens;
        std::vector<int32_t> decimals[13];
    };

    bool writeLines(const QString& text);
    bool writeElement(int32_t which, const Values& values);
    void prepare(int32_t which, QStringView letters);
    bool writeLayer(int32_t index);
    bool writeRawObject(const TqnSD::MsrLayer& layer, int32_t index);
    bool writeContour(const TqnSD::MsrLayer& layer, int32_t index);
    bool writeMove(const Ulv::Vec3& target, bool forced);
    bool writePoint(const Ulv::Vec3& point, const Ulv::Trf3& t);
    bool writeRawLine(const Ulv::Vec3& point, const Ulv::Trf3& t);
    bool writeLine(const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Trf3& t);
    bool writeArc(const Ulv::Elem_Arc& arc, const Ulv::Trf3& t);
    bool writeArcDirect(
        const Ulv::Vec3& start, const Ulv::Vec3& end, const Ulv::Vec2& centre, bool ccw, const Ulv::Trf3& t);
    bool writeCircle(const Ulv::Elem_Circle& circle, const Ulv::Trf3& t);
    bool writeArcAsLines(const Ulv::Elem_Arc& arc, const Ulv::Trf3& t);
    bool writeCircleAsLines(const Ulv::Elem_Circle& circle, const Ulv::Trf3& t);
    bool writeArcSegments(
        const Ulv::Vec3& start, const Ulv::Vec2& centre, double step, int32_t count, const Ulv::Trf3& t);
    QString code(int32_t which) const;
    QString dateText(const QDate& date) const;

    QIODevice* m_output;
    bool m_europeanDates;
    bool m_firstPending = true;
    QFileInfo m_file;
    const TqnSD::MsrDataModel* m_model = nullptr;
    const TxtOutProfile* m_profile = nullptr;
    int32_t m_lineNumber = 0;
    Ulv::Trf3 m_output3;
    Ulv::Vec3 m_position;
    std::function<QDateTime()> m_clock;
    // Made once per measurement: the converted code texts and the common placeholders' values.
    QString m_codes[11];
    QString m_projectText;
    QString m_nameText;
    QString m_nowDate;
    QString m_nowTime;
    QString m_fileDate;
    QString m_fileTime;
    QString m_lineEnd;
    QByteArray m_lineEndBytes;
    QByteArray m_bytes;
    Prepared m_prepared[11];
};

// Two number placeholders of a code text with nothing but the writer's decimal sign between them
// ("#3X.#3Y"), or with nothing at all ("#3X#3Y"): their numbers run together ("995.005.5.000",
// "995.0055.000") and no machine can tell where one ends. first and second are the two
// placeholders as typed.
struct RunTogetherNumbers {
    QString first;
    QString second;
    // Nothing stands between them, not even the decimal sign.
    bool adjoining = false;
};
// The first such pair in the code text of which (a code text as the profile stores it); none when
// every two numbers of it are kept apart.
std::optional<RunTogetherNumbers> numbersJoinedByDecimalSign(int32_t which, const QString& text);

// A profile as the text export of a measurement sees it: each file gets a writer of its own.
class TxtOutProfileWriter : public Tqn::TextProfileWriter {
public:
    explicit TxtOutProfileWriter(const TxtOutProfile& profile)
        : m_profile(profile)
    {
    }
    bool write(Tqn::TxtOutContext& context, const TqnSD::MsrDataModel& model) override;

private:
    const TxtOutProfile& m_profile;
};

} // namespace FieldTransfer
