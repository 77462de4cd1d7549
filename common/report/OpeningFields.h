#pragma once
// The machinery behind the door merge fields: a visitor over the eight concrete opening
// classes, the overload sets that let a field give one rule for a whole family of kinds
// (all single doors, all door kinds, any opening) and the two field tables.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QtCore/QString>

#include "measurement/forward.h"
#include "report/DoorMerge.h"

namespace Tqn {

template <class T> class OpeningVisitor {
public:
    virtual ~OpeningVisitor() = default;
    virtual T visit(const TqnSD::OpeningFreeForm& opening, bool activeLeaf) const = 0;
    virtual T visit(const TqnSD::OpeningBypass& opening, bool activeLeaf) const = 0;
    virtual T visit(const TqnSD::OpeningBifold& opening, bool activeLeaf) const = 0;
    virtual T visit(const TqnSD::OpeningPrehung& opening, bool activeLeaf) const = 0;
    virtual T visit(const TqnSD::OpeningExteriorDbl& opening, bool activeLeaf) const = 0;
    virtual T visit(const TqnSD::OpeningExterior& opening, bool activeLeaf) const = 0;
    virtual T visit(const TqnSD::OpeningInteriorDbl& opening, bool activeLeaf) const = 0;
    virtual T visit(const TqnSD::OpeningInterior& opening, bool activeLeaf) const = 0;
};

// Forwards every kind to one function object; overload resolution inside it picks the
// rule for the concrete class, else for its nearest base.
template <class T, class F> class OpeningVisitorImpl final : public OpeningVisitor<T> {
public:
    explicit OpeningVisitorImpl(F f)
        : m_f(std::move(f))
    {
    }
    T visit(const TqnSD::OpeningFreeForm& o, bool a) const override { return m_f(o, a); }
    T visit(const TqnSD::OpeningBypass& o, bool a) const override { return m_f(o, a); }
    T visit(const TqnSD::OpeningBifold& o, bool a) const override { return m_f(o, a); }
    T visit(const TqnSD::OpeningPrehung& o, bool a) const override { return m_f(o, a); }
    T visit(const TqnSD::OpeningExteriorDbl& o, bool a) const override { return m_f(o, a); }
    T visit(const TqnSD::OpeningExterior& o, bool a) const override { return m_f(o, a); }
    T visit(const TqnSD::OpeningInteriorDbl& o, bool a) const override { return m_f(o, a); }
    T visit(const TqnSD::OpeningInterior& o, bool a) const override { return m_f(o, a); }

private:
    F m_f;
};

namespace detail {

// Several functions with one result type; a call goes to the one whose parameter fits
// the opening best (a derived class beats its bases). A function for any opening must
// take `const TqnSD::Opening&`, not `auto`, or it would beat every other one.
template <class T, class... Fs> struct Overload : Fs... {
    explicit Overload(Fs... fs)
        : Fs(std::move(fs))...
    {
    }
    using Fs::operator()...;
};

template <class T, class... Fs> Overload<T, Fs...> overload(Fs... fs)
{
    return Overload<T, Fs...>(std::move(fs)...);
}

} // namespace detail

template <class T, class F> std::unique_ptr<OpeningVisitor<T>> makeOpeningVisitor(F f)
{
    return std::make_unique<OpeningVisitorImpl<T, F>>(std::move(f));
}

// An opening seen as its concrete class; none when its kind id is outside 0 to 7 or does
// not match its class.
using ConcreteOpening = std::variant<const TqnSD::OpeningInterior*, const TqnSD::OpeningInteriorDbl*,
    const TqnSD::OpeningExterior*, const TqnSD::OpeningExteriorDbl*, const TqnSD::OpeningPrehung*,
    const TqnSD::OpeningBifold*, const TqnSD::OpeningBypass*, const TqnSD::OpeningFreeForm*>;
std::optional<ConcreteOpening> concreteOpening(const TqnSD::Opening& opening);

struct OpeningField {
    QString name;
    QString description;
    std::unique_ptr<OpeningVisitor<QString>> visitor;
};

struct ProjectField {
    QString name;
    QString description;
    std::function<QString(const TqnSD::Project&)> value;
};

// What the rules read besides the opening: the date order and the display texts.
struct OpeningFieldContext {
    bool euFormat = false;
    DoorTexts texts;
};

// The tables in their fixed order, descriptions translated now. The rules keep a pointer
// to the context, which must outlive the table.
std::vector<ProjectField> buildProjectFields();
std::vector<OpeningField> buildOpeningFields(const OpeningFieldContext* context);

} // namespace Tqn
