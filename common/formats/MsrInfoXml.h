#pragma once
// The information of a measurement as plain XML for other programs (the
// "_info.xml" of an export). The layout is our own minimal choice, kept here
// alone so that it can be corrected in one place:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <MeasurementInfo Version="1.0">
//     <Project>
//       <Name>project name of the measurement</Name>
//       <Attributes>...</Attributes>          only when a project list is given
//     </Project>
//     <Measurement>
//       <Name/> <MachineSerialNr/> <SoftwareVersion/>
//       <DateCreated seconds="s">date</DateCreated>
//       <DateModified seconds="s">date</DateModified>
//       <User/> <Location/> <Remark/>          the three free texts
//       <Attributes>...</Attributes>          only when the measurement has a list
//       <CountertopProfiles>                  only when it has edge profiles
//         <Profile name="type name" elements="n" length="mm"/>
//       </CountertopProfiles>
//     </Measurement>
//   </MeasurementInfo>
//
// Dates are the local date in the exporter's style ("dd-MM-yyyy" or
// "MM/dd/yyyy"), with the seconds since 1970 beside them for programs; a date
// of 0 or less is left empty and has no seconds. An attribute list is one
// <Attribute name="..." type="Integer|Double|String|Remark|Custom"
// set="true|false"> per definition in order; its text is the value (numbers
// without locale, nothing when unset); a custom value is a tree of
// <Node name="..." value="..."> elements with <Attr name="..." value="..."/>
// children, cut below kMaxCustomDepth levels (the cut node gets
// truncated="true"). Characters XML 1.0 cannot carry are replaced by U+FFFD;
// line breaks are written as line feeds (what XML readers make of CR LF), and
// read back as spaces where they stand in attribute values.

#include <string>

#include <QtCore/QString>

namespace TqnSD {
class MsrAttrList;
class MsrDataModel;
} // namespace TqnSD

namespace Tqn {

inline constexpr int kMaxCustomDepth = 64;

// The whole document as UTF-8 text.
std::string msrInfoXmlText(
    const TqnSD::MsrDataModel& model, bool europeanDates, const TqnSD::MsrAttrList* projectAttributes = nullptr);

// UTF-8 of a text with every character that XML 1.0 does not allow (control
// characters other than tab, line feed and carriage return; lone surrogates;
// U+FFFE and U+FFFF) replaced by U+FFFD, and CR LF or a lone CR as LF.
std::string xmlSafeUtf8(const QString& text);

} // namespace Tqn
