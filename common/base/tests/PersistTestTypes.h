/*
 * Defines persistable classes that between them use the basic field types, texts, arrays,
 * references and inheritance, and a type set that ties them to the names stored in a stream. For
 * writing, definePersistentFields declares names and types and writePersistentObject then supplies
 * values under the same names; for reading, a constructor taking the reader fetches them by name.
 * Referenced objects may be unfinished during that constructor, so work on them belongs in the
 * post-processing hooks. Texts are released with delete[] and arrays with freeArrayStorage. The t
 * classes delete the objects they own, whereas the f classes leave this to a registry of live
 * objects.
 */
#pragma once
// Classes used by the persistence tests, the reader's fuzz target and the benchmark.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/persistence/Persistable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"

namespace PT {

// Both ids open each section, high byte first, so changing either one changes the expected header
// and the stored example file.
constexpr uint32_t Id1 = 0x232F4A3C;
constexpr uint32_t Id2 = 0x332D4AC5;

// Null becomes a visible marker, so a comparison can tell it from an empty text and a failed test
// can print it.
inline std::u16string str(const char16_t* t)
{
    return t != nullptr ? std::u16string(t) : std::u16string(u"<null>");
}

// The class of the worked example: N (32-bit) and S (text).
class A : public Ulv::MainPersistable {
public:
    A() = default;
    // The text is copied, because the destructor deletes s and callers pass literals.
    A(int32_t number, const char16_t* text)
        : n(number)
        , s(Ulv::wcsdup(text))
    {
    }
    // N and S are read without a fallback. W has one, because streams written by this class do not
    // contain it.
    explicit A(Ulv::PersistentReader& r)
        : n(r.readInt("N"))
        , s(r.readString("S"))
        , w(r.readDouble("W", 2.0))
    {
    }
    ~A() override { delete[] s; }
    // w is left out here and in the write step, so its value is lost in a round trip and reads
    // back as 2.0.
    void definePersistentFields(Ulv::PersistentWriter& wr) const override
    {
        wr.addField<int32_t>("N");
        wr.addField<char16_t*>("S");
    }
    void writePersistentObject(Ulv::PersistentWriter& wr) const override
    {
        wr.writeInt("N", n);
        wr.writeString("S", s, -1);
    }
    int32_t n = 0;
    char16_t* s = nullptr;
    double w = 0;
};

// Reads t.A but requires W.
class ARequired : public Ulv::MainPersistable {
public:
    // Streams written by A have no W, and no fallback is given, so reading one through this class
    // runs into the absent field.
    explicit ARequired(Ulv::PersistentReader& r)
        : w(r.readDouble("W"))
    {
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    double w;
};

// Reads t.A's N as a 16-bit value.
class AShort : public Ulv::MainPersistable {
public:
    explicit AShort(Ulv::PersistentReader& r)
        : n(r.readShort("N"))
    {
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    int16_t n;
};

// An array member: storage that the object owns (Ulv::allocArrayStorage).
template <class T> struct Arr {
    // There is no destructor, and copying an Arr copies the pointer, so the object holding it must
    // call free() exactly once per storage. p and n change together; n is 0 whenever p is null.
    T* p = nullptr;
    int32_t n = 0;
    void set(const std::vector<T>& v)
    {
        // Old storage is released first, so set can replace an earlier array. Elements that are
        // pointers are not followed: what they own must be deleted before this call.
        free();
        n = static_cast<int32_t>(v.size());
        p = static_cast<T*>(Ulv::allocArrayStorage(v.size() * sizeof(T)));
        for (size_t i = 0; i < v.size(); ++i)
            p[i] = v[i];
    }
    void free()
    {
        Ulv::freeArrayStorage(p);
        // Clearing p and n makes a second call act on null instead of on released storage, and
        // stops loops over n from touching it.
        p = nullptr;
        n = 0;
    }
    // A null array and an empty one both give an empty vector; look at p to tell them apart.
    std::vector<T> vec() const { return p != nullptr ? std::vector<T>(p, p + n) : std::vector<T>(); }
};

// Every basic type, texts, arrays of each kind, an owned child, a non-owning peer and
// owned kids in an object array.
class Rec : public Ulv::MainPersistable {
public:
    Rec() = default;
    // The member initialisers run before this body, so pointers are null and lengths 0 until their
    // read has succeeded.
    explicit Rec(Ulv::PersistentReader& r)
    {
        b = r.readBool("B");
        wc = r.readChar("WC");
        c = r.readByte("C");
        sh = r.readShort("Sh");
        i = r.readInt("I");
        l = r.readLong("L");
        f = r.readFloat("F");
        d = r.readDouble("D");
        text = r.readString("Text");
        // The target may still be under construction, as with the cycle from child back to the
        // main record, so the pointers are stored here and not followed.
        child = r.readObject<Rec>("Child");
        peer = r.readObject<Rec>("Peer");
        take(r, "Ds", ds);
        take(r, "Fs", fs);
        take(r, "Ls", ls);
        take(r, "Is", is);
        take(r, "Ss", ss);
        take(r, "Ws", ws);
        take(r, "Bs", bs);
        take(r, "Cs", cs);
        take(r, "Ts", ts);
        kids.p = r.readArrayField<Rec*>("Kids");
        kids.n = r.readArrayLength("Kids");
    }
    // Elements are deleted before the arrays are freed, since free() clears the p and n that the
    // loops use. peer is left alone: it may point at a kid or at the parent, which is released
    // elsewhere. A record must therefore have just one owner, either a child field or one slot in
    // kids.
    ~Rec() override
    {
        delete[] text;
        delete child;
        for (int32_t k = 0; k < ts.n; ++k)
            delete[] ts.p[k];
        for (int32_t k = 0; k < kids.n; ++k)
            delete kids.p[k];
        ds.free();
        fs.free();
        ls.free();
        is.free();
        ss.free();
        ws.free();
        bs.free();
        cs.free();
        ts.free();
        kids.free();
    }
    // Names and types must agree with the write step and the reading constructor. The write step
    // fails on an undeclared name or on another type, so a new field needs a change in all three
    // places.
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<bool>("B");
        w.addField<char16_t>("WC");
        w.addField<char>("C");
        w.addField<int16_t>("Sh");
        w.addField<int32_t>("I");
        w.addField<int64_t>("L");
        w.addField<float>("F");
        w.addField<double>("D");
        w.addField<char16_t*>("Text");
        w.addField<Rec>("Child");
        w.addField<Rec>("Peer");
        w.addArrayField<double>("Ds");
        w.addArrayField<float>("Fs");
        w.addArrayField<int64_t>("Ls");
        w.addArrayField<int32_t>("Is");
        w.addArrayField<int16_t>("Ss");
        w.addArrayField<char16_t>("Ws");
        w.addArrayField<bool>("Bs");
        w.addArrayField<char>("Cs");
        w.addArrayField<char16_t*>("Ts");
        w.addPersistableArrayField<Rec>("Kids");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeBool("B", b);
        w.writeChar("WC", wc);
        w.writeByte("C", c);
        w.writeShort("Sh", sh);
        w.writeInt("I", i);
        w.writeLong("L", l);
        w.writeFloat("F", f);
        w.writeDouble("D", d);
        w.writeString("Text", text);
        w.writeObject("Child", child);
        w.writeObject("Peer", peer);
        w.writeArrayField("Ds", ds.p, ds.n);
        w.writeArrayField("Fs", fs.p, fs.n);
        w.writeArrayField("Ls", ls.p, ls.n);
        w.writeArrayField("Is", is.p, is.n);
        w.writeArrayField("Ss", ss.p, ss.n);
        w.writeArrayField("Ws", ws.p, ws.n);
        w.writeArrayField("Bs", bs.p, bs.n);
        w.writeArrayField("Cs", cs.p, cs.n);
        w.writeArrayField("Ts", ts.p, ts.n);
        w.writeArrayField("Kids", kids.p, kids.n);
    }

    // Fetches pointer and length under one name so that they cannot come from different fields.
    // The caller's Arr must be empty, as old storage would be overwritten and not freed.
    template <class T> static void take(Ulv::PersistentReader& r, const char* name, Arr<T>& a)
    {
        a.p = r.readArrayField<T>(name);
        a.n = r.readArrayLength(name);
    }

    bool b = false;
    char16_t wc = 0;
    char c = 0;
    int16_t sh = 0;
    int32_t i = 0;
    int64_t l = 0;
    float f = 0;
    double d = 0;
    char16_t* text = nullptr;
    Rec* child = nullptr; // owned
    Rec* peer = nullptr; // not owned
    Arr<double> ds;
    Arr<float> fs;
    Arr<int64_t> ls;
    Arr<int32_t> is;
    Arr<int16_t> ss;
    Arr<char16_t> ws;
    Arr<bool> bs;
    Arr<char> cs;
    Arr<char16_t*> ts; // texts owned
    Arr<Rec*> kids; // objects owned
};

// A hierarchy with an abstract base and a class whose Persistable part does not
// start the object (another polymorphic base comes first).
class Shape : public Ulv::Persistable {
public:
    Shape() = default;
    // The fallback -1 differs from the default 0, so an absent Id can be told from one that was
    // stored as 0.
    explicit Shape(Ulv::PersistentReader& r)
        : id(r.readInt("Id", -1))
    {
    }
    virtual int kind() const = 0;
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<int32_t>("Id"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeInt("Id", id); }
    int32_t id = 0;
};

class Square : public Shape {
public:
    Square() = default;
    explicit Square(Ulv::PersistentReader& r)
        : Shape(r)
        , side(r.readDouble("Side", 0))
    {
    }
    int kind() const override { return 1; }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        // Declaring the base fields through Shape puts Id in front of Side; the write step follows
        // the same order. Without this call, writing Id would meet an undeclared field.
        Shape::definePersistentFields(w);
        w.addField<double>("Side");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        Shape::writePersistentObject(w);
        w.writeDouble("Side", side);
    }
    double side = 0;
};

// The virtual destructor makes this a polymorphic base, and the known values in pad reveal a write
// at a wrong address.
struct Padding {
    virtual ~Padding() = default;
    int64_t pad[3] = { 1, 2, 3 };
};

// Padding comes first, so the Shape part starts at least 24 bytes into the object. Pointers
// between Circle and its Persistable part must be converted by the compiler; reinterpreting the
// address would land in pad.
class Circle : public Padding, public Shape {
public:
    Circle() = default;
    explicit Circle(Ulv::PersistentReader& r)
        : Shape(r)
        , radius(r.readDouble("Radius", 0))
    {
    }
    int kind() const override { return 2; }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        Shape::definePersistentFields(w);
        w.addField<double>("Radius");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        Shape::writePersistentObject(w);
        w.writeDouble("Radius", radius);
    }
    double radius = 0;
};

// Main object of shapes: an owned array of the abstract class and one reference.
class Drawing : public Padding, public Ulv::MainPersistable {
public:
    Drawing() = default;
    // Members are initialised in declaration order: shapes, count, first. The constructor stores
    // the pointers without looking into them.
    explicit Drawing(Ulv::PersistentReader& r)
        : shapes(r.readArrayField<Shape*>("Shapes"))
        , count(r.readArrayLength("Shapes"))
        , first(r.readObject<Circle>("First", nullptr))
    {
        // Asks for postProcessRead, where shapes[0] can be used.
        r.callPostProcess();
    }
    // first is not deleted, because it must also be one of the shapes; deleting it here would
    // release the circle twice.
    ~Drawing() override
    {
        for (int32_t k = 0; k < count; ++k)
            delete shapes[k];
        Ulv::freeArrayStorage(shapes);
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addPersistableArrayField<Shape>("Shapes");
        w.addField<Circle>("First");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeArrayField("Shapes", shapes, count);
        w.writeObject("First", first);
    }
    void postProcessRead(Ulv::PersistentReader&) override
    {
        // The result is 0 for an empty array or a null first element, such as an object whose
        // class was not registered. With a circle in front it is 2.
        kindsSeen = count > 0 && shapes[0] ? shapes[0]->kind() : 0;
    }
    // Counting instead of setting a flag lets a test see that the hook ran exactly once.
    void postProcessMain(Ulv::PersistentReader&) override { ++mainCalls; }
    Shape** shapes = nullptr;
    int32_t count = 0;
    Circle* first = nullptr; // one of the shapes (an abstract class can only be written as null)
    int kindsSeen = 0;
    int mainCalls = 0;
};

// Left out of registerTestTypes on purpose of the writer's error tests; adding it there would make
// them fail.
class Unregistered : public Ulv::MainPersistable {
public:
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
};

// ---- the fuzz target's classes: they own their texts and arrays but not the objects
// they reference; a registry of live objects lets the harness release the graph
// whatever shape a stream gives it.

inline std::unordered_set<Ulv::Persistable*>& liveObjects()
{
    // Each thread has its own set, so an object must be destroyed on the thread that constructed
    // it; elsewhere its erase would not find the entry.
    thread_local std::unordered_set<Ulv::Persistable*> live;
    return live;
}

inline void deleteLiveObjects()
{
    // Each destructor erases its object from the set, which would invalidate an iterator over it,
    // so the pointers are copied first. No f class deletes another object, so each pointer in the
    // copy is still valid when its turn comes.
    std::vector<Ulv::Persistable*> all(liveObjects().begin(), liveObjects().end());
    for (Ulv::Persistable* p : all)
        delete p;
    liveObjects().clear();
}

class FBase : public Ulv::MainPersistable {
public:
    FBase() { liveObjects().insert(this); }
    // The object enters the set after Id has been read. If a derived constructor throws later, the
    // language runs ~FBase for the finished base part, and the entry goes away with it.
    explicit FBase(Ulv::PersistentReader& r)
        : id(r.readInt("Id", 0))
    {
        liveObjects().insert(this);
    }
    ~FBase() override { liveObjects().erase(this); }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<int32_t>("Id"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeInt("Id", id); }
    int32_t id = 0;
};

class FNode : public FBase {
public:
    FNode() = default;
    // Each field has a fallback, so a stream that lacks some of them can still build a node. The
    // initialisers follow the order in which the members are declared.
    explicit FNode(Ulv::PersistentReader& r)
        : FBase(r)
        , name(r.readString("Name", nullptr))
        , next(r.readObject<FNode>("Next", nullptr))
        , any(r.readObject<FBase>("Any", nullptr))
        , flag(r.readBool("Flag", false))
        , small(r.readShort("Small", 0))
        , big(r.readLong("Big", 0))
        , x(r.readDouble("X", 0))
    {
        // The fallbacks null and 0 belong together: an absent array must give a length that keeps
        // the loops from running.
        vals.p = r.readArrayField<double>("Vals", nullptr);
        vals.n = r.readArrayLength("Vals", 0);
        tags.p = r.readArrayField<char16_t*>("Tags", nullptr);
        tags.n = r.readArrayLength("Tags", 0);
        kids.p = r.readArrayField<FBase*>("Kids", nullptr);
        kids.n = r.readArrayLength("Kids", 0);
        bytes.p = r.readArrayField<char>("Bytes", nullptr);
        bytes.n = r.readArrayLength("Bytes", 0);
        r.callPostProcess();
    }
    ~FNode() override
    {
        delete[] name;
        for (int32_t k = 0; k < tags.n; ++k)
            delete[] tags.p[k];
        vals.free();
        tags.free();
        // This frees the array of pointers but not the kids themselves. Like next and any, they
        // may be shared or form a cycle, and the registry deletes them.
        kids.free();
        bytes.free();
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        FBase::definePersistentFields(w);
        w.addField<char16_t*>("Name");
        w.addField<FNode>("Next");
        w.addField<FBase>("Any");
        w.addField<bool>("Flag");
        w.addField<int16_t>("Small");
        w.addField<int64_t>("Big");
        w.addField<double>("X");
        w.addArrayField<double>("Vals");
        w.addArrayField<char16_t*>("Tags");
        w.addPersistableArrayField<FBase>("Kids");
        w.addArrayField<char>("Bytes");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        FBase::writePersistentObject(w);
        w.writeString("Name", name);
        w.writeObject("Next", next);
        w.writeObject("Any", any);
        w.writeBool("Flag", flag);
        w.writeShort("Small", small);
        w.writeLong("Big", big);
        w.writeDouble("X", x);
        w.writeArrayField("Vals", vals.p, vals.n);
        w.writeArrayField("Tags", tags.p, tags.n);
        w.writeArrayField("Kids", kids.p, kids.n);
        w.writeArrayField("Bytes", bytes.p, bytes.n);
    }
    // Touches what the reading constructor could not: the referenced objects and the
    // array elements, as a real class does in its hook.
    void postProcessRead(Ulv::PersistentReader&) override
    {
        // Starting from 0 makes the result independent of earlier calls. sum is not stored; it
        // exists so that the loops below really read the memory they are given.
        sum = 0;
        if (next != nullptr)
            sum += next->id;
        if (any != nullptr)
            sum += any->id;
        // Values are counted and not added, as converting a NaN or a huge double to an integer is
        // undefined: 1.5 and NaN together add 1.
        for (int32_t k = 0; k < vals.n; ++k)
            sum += static_cast<int64_t>(std::isnan(vals.p[k]) ? 0 : 1);
        for (int32_t k = 0; k < tags.n; ++k)
            sum += static_cast<int64_t>(Ulv::wideLength(tags.p[k]));
        for (int32_t k = 0; k < kids.n; ++k)
            sum += kids.p[k] != nullptr ? kids.p[k]->id : 0;
        for (int32_t k = 0; k < bytes.n; ++k)
            sum += bytes.p[k];
    }
    char16_t* name = nullptr;
    FNode* next = nullptr;
    FBase* any = nullptr;
    bool flag = false;
    int16_t small = 0;
    int64_t big = 0;
    double x = 0;
    Arr<double> vals;
    Arr<char16_t*> tags;
    Arr<FBase*> kids;
    Arr<char> bytes;
    int64_t sum = 0;
};

// A sibling of FNode, so Any and Kids, which are declared for FBase, can hold it, while Next is
// declared for FNode and cannot.
class FOther : public FBase {
public:
    FOther() = default;
    explicit FOther(Ulv::PersistentReader& r)
        : FBase(r)
        , weight(r.readFloat("Weight", 0))
    {
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        FBase::definePersistentFields(w);
        w.addField<float>("Weight");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        FBase::writePersistentObject(w);
        w.writeFloat("Weight", weight);
    }
    float weight = 0;
};

// Keeps its text in a member that releases it, and requires a field: a stream that
// lacks the field or gives it another type must fail without that member and the
// reader both releasing the text.
class FHeld : public FBase {
public:
    FHeld() = default;
    // Text is read first and held by the unique_ptr. If reading Must then throws, the language
    // destroys the members already built, so the text is released there and must no longer belong
    // to the reader.
    explicit FHeld(Ulv::PersistentReader& r)
        : FBase(r)
        , text(r.readString("Text", nullptr))
        , must(r.readInt("Must"))
    {
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        FBase::definePersistentFields(w);
        w.addField<char16_t*>("Text");
        w.addField<int32_t>("Must");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        FBase::writePersistentObject(w);
        w.writeString("Text", text.get());
        w.writeInt("Must", must);
    }
    std::unique_ptr<char16_t[]> text;
    int32_t must = 0;
};

// Builds a fresh type set for every load or store.
inline void registerTestTypes(Ulv::PersistentTypeDef& t)
{
    t.addType<A>("t.A");
    t.addType<Rec>("t.Rec");
    t.addAbstractType<Shape>("t.Shape");
    t.addType<Square>("t.Square");
    t.addType<Circle>("t.Circle");
    t.addType<Drawing>("t.Drawing");
    t.addType<FBase>("f.Base");
    t.addType<FNode>("f.Node");
    t.addType<FOther>("f.Other");
    t.addType<FHeld>("f.Held");
}

class TestTypes : public Ulv::PersistentTypeDef {
public:
    // The base is constructed with the ids before the body runs, so the set is ready to accept the
    // registrations.
    TestTypes()
        : PersistentTypeDef(Id1, Id2)
    {
        registerTestTypes(*this);
    }
};

} // namespace PT
