#pragma once
// A machine configuration for the CAM-DXF export: one processing macro per
// edge profile and the typed product properties the machine expects. It is
// imported once from the machine maker's XML and kept in the program's own
// archived XML form (".camDxfCfg"), read back whenever a sketch is published
// for the machine. All texts are UTF-8.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/xml/XmlRapid.h"

class QFileInfo;

namespace camdxf {

struct Parameter {
    std::string name;
    std::string value;
};

struct Macro {
    enum Side : int32_t { Left = 0, Right = 1, SideNotGiven = 2 };
    enum Direction : int32_t { Clockwise = 0, CounterClockwise = 1, DirectionNotGiven = 2 };

    Macro() = default;
    Macro(std::string macroName, std::string profileName)
        : name(std::move(macroName))
        , profile(std::move(profileName))
    {
    }

    std::string name;
    std::string profile;
    int32_t side = SideNotGiven;
    int32_t direction = DirectionNotGiven;
    std::vector<Parameter> parameters;
};

class AbstractProperty {
public:
    AbstractProperty() = default;
    AbstractProperty(std::string propertyName, bool isMandatory)
        : name(std::move(propertyName))
        , mandatory(isMandatory)
    {
    }
    virtual ~AbstractProperty() = default;

    virtual bool isValid() const = 0;
    // The text written as the product attribute's value.
    virtual std::string valueText() const = 0;
    // Appends one element named after the kind to parent.
    virtual void writeXml(Tqn::XmlDocument& doc, Tqn::XmlNode* parent) const = 0;
    // A copy of the same kind.
    virtual std::unique_ptr<AbstractProperty> clone() const = 0;

    std::string name;
    bool mandatory = false;

protected:
    AbstractProperty(const AbstractProperty&) = default;
    AbstractProperty& operator=(const AbstractProperty&) = default;
};

class NumberProperty final : public AbstractProperty {
public:
    // The exact value that marks min, max or value as not set.
    static constexpr double kNotSet = -999999.0;
    static bool isSet(double v);

    using AbstractProperty::AbstractProperty;
    NumberProperty(const NumberProperty&) = default;
    NumberProperty& operator=(const NumberProperty&) = default;

    bool isValid() const override;
    std::string valueText() const override;
    void writeXml(Tqn::XmlDocument& doc, Tqn::XmlNode* parent) const override;
    std::unique_ptr<AbstractProperty> clone() const override;

    double min = kNotSet;
    double max = kNotSet;
    double value = kNotSet;
};

class TextProperty final : public AbstractProperty {
public:
    using AbstractProperty::AbstractProperty;
    TextProperty(const TextProperty&) = default;
    TextProperty& operator=(const TextProperty&) = default;

    bool isValid() const override;
    std::string valueText() const override;
    void writeXml(Tqn::XmlDocument& doc, Tqn::XmlNode* parent) const override;
    std::unique_ptr<AbstractProperty> clone() const override;

    std::string value;
};

class TextListProperty final : public AbstractProperty {
public:
    using AbstractProperty::AbstractProperty;
    TextListProperty(const TextListProperty&) = default;
    TextListProperty& operator=(const TextListProperty&) = default;

    bool isValid() const override;
    std::string valueText() const override;
    void writeXml(Tqn::XmlDocument& doc, Tqn::XmlNode* parent) const override;
    std::unique_ptr<AbstractProperty> clone() const override;

    std::vector<std::string> items;
    int32_t selectedIndex = -1;
};

class Configuration {
public:
    Configuration() = default;
    Configuration(Configuration&& other) noexcept;
    Configuration& operator=(Configuration&& other) noexcept;
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;
    ~Configuration() = default;

    // The first macro for that profile (byte for byte), -1 when none.
    int macroIndexForProfile(const std::string& profile) const;
    // The first property whose value the machine would not take (a mandatory one without a
    // value, a number set outside its range); null when every one is valid. An optional number
    // without a value is taken, whatever its range.
    const AbstractProperty* firstInvalidProperty() const;

    std::string name;
    std::string version;
    std::vector<std::unique_ptr<AbstractProperty>> properties;
    std::vector<Macro> macros;
};

// The stored form's format version.
inline constexpr int32_t kConfigurationFormatVersion = 2;

// How a save of the stored form ended: the reason (UTF-8, naming the file)
// when it failed, nothing when the file was written.
struct ConfigurationSave {
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

// A load of the stored form: the configuration, or the reason (UTF-8, naming
// the file and what was wrong in it).
struct ConfigurationLoad {
    std::optional<Configuration> configuration;
    std::string error;
    explicit operator bool() const { return configuration.has_value(); }
};

// Writes the archived stored form. The old file is replaced only once the
// new one is complete.
[[nodiscard]] ConfigurationSave writeConfigurationXml(const Configuration& configuration, const QFileInfo& file);
// Reads the stored form; never throws for a missing, unreadable or malformed file.
[[nodiscard]] ConfigurationLoad loadConfigurationXml(const QFileInfo& file);
// Reads the stored form. Throws std::runtime_error or std::bad_alloc when the
// file cannot be loaded and Tqn::XmlReadError when its content is malformed.
Configuration readConfigurationXml(const QFileInfo& file);
// The stored form within an already parsed document (its child element
// "camDxfConfiguration"); throws as readConfigurationXml.
Configuration readConfigurationDocument(const Tqn::XmlNode* document);
// Builds the stored form into an empty document.
void buildConfigurationDocument(const Configuration& configuration, Tqn::XmlDocument& doc);

} // namespace camdxf
