#include "plugin/lv2/bundle_turtle.h"

#include "amberlow/version.h"
#include "engine/parameter_set.h"
#include "plugin/effect_identity.h"
#include "plugin/lv2/inline_display_abi.h"
#include "plugin/lv2/plugin_uris.h"
#include "plugin/lv2/port_values.h"
#include "presets/factory_programs.h"
#include "presets/program_records.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace amberlow::lv2 {

namespace {

constexpr const char* kPrefixes = R"(@prefix doap: <http://usefulinc.com/ns/doap#> .
@prefix foaf: <http://xmlns.com/foaf/0.1/> .
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix pg: <http://lv2plug.in/ns/ext/port-groups#> .
@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .
@prefix pset: <http://lv2plug.in/ns/ext/presets#> .
@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
@prefix state: <http://lv2plug.in/ns/ext/state#> .
@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .
@prefix units: <http://lv2plug.in/ns/extensions/units#> .
@prefix urid: <http://lv2plug.in/ns/ext/urid#> .
@prefix xsd: <http://www.w3.org/2001/XMLSchema#> .

)";

std::string uri(const std::string& text) {
    return "<" + text + ">";
}

std::string presetUri(int record) {
    char number[3];
    std::snprintf(number, sizeof(number), "%02d", record);
    return uri(std::string(kPresetUriPrefix) + number);
}

// A Turtle string. The texts are the plug-in's own, plain ASCII; anything else would need a
// conversion from the program names' Windows-1252 that no text here has.
std::string literal(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c < ' ' || c > '~') {
            throw std::logic_error("text not plain ASCII: " + text);
        }
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// A Turtle decimal that a host, reading it as a double and handing it to the port as a float,
// turns back into exactly value.
std::string decimal(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    std::string written(text, end);
    if (written.find_first_of(".e") == std::string::npos) {
        written += ".0";
    }
    if (error != std::errc{} ||
        static_cast<float>(std::strtod(written.c_str(), nullptr)) != value) {
        throw std::logic_error("no exact decimal for a port value");
    }
    return written;
}

// What the plug-in displays at port value x.
std::string displayAt(const Port& port, float x) {
    ParameterSet parameters;
    parameters.set(*port.parameter, normalisedValueOf(port, x));
    char text[16];
    parameters.display(*port.parameter, text);
    return text;
}

std::string groupUri(PortGroup group) {
    for (const PortGroupInfo& info : portGroups()) {
        if (info.group == group) {
            return uri(std::string(kPortGroupUriPrefix) + info.symbol);
        }
    }
    throw std::logic_error("a port of no described group");
}

const char* directionClass(PortDirection direction) {
    return direction == PortDirection::Input ? "lv2:InputPort" : "lv2:OutputPort";
}

// A control port's range, default and the way its values go: the switch positions with the
// names the plug-in displays, or the steps the engine takes.
std::string controlRange(const Port& port, float defaultValue) {
    std::string text;
    if (port.parameter) {
        text += "        lv2:default " + decimal(portValueOf(port, defaultValue)) + " ;\n";
    }
    text += "        lv2:minimum 0.0 ;\n";
    text += "        lv2:maximum " + decimal(static_cast<float>(port.maximum)) + " ;\n";
    if (!port.parameter) {
        return text;
    }
    switch (port.scale) {
    case PortScale::Enumeration:
        text += "        lv2:portProperty lv2:integer , lv2:enumeration ;\n";
        for (int k = 0; k <= port.steps; ++k) {
            const auto x = static_cast<float>(k);
            text += std::string(k == 0 ? "        lv2:scalePoint " : " ,\n            ") +
                    "[ rdfs:label " + literal(displayAt(port, x)) + " ; rdf:value " + decimal(x) +
                    " ]";
        }
        text += " ;\n";
        break;
    case PortScale::Stepped:
        // The steps and both ends.
        text += "        pprops:rangeSteps " + std::to_string(port.steps + 1) + " ;\n";
        break;
    case PortScale::Continuous:
        break;
    }
    return text;
}

std::string portTurtle(const Port& port, const FileRecord& working) {
    std::string text = std::string("    [\n        a ") +
                       (port.kind == PortKind::Audio ? "lv2:AudioPort" : "lv2:ControlPort") +
                       " , " + directionClass(port.direction) + " ;\n";
    text += "        lv2:index " + std::to_string(port.index) + " ;\n";
    text += "        lv2:symbol " + literal(port.symbol) + " ;\n";
    text += "        lv2:name " + literal(port.name) + " ;\n";
    if (port.group != PortGroup::None) {
        text += "        pg:group " + groupUri(port.group) + " ;\n";
    }
    switch (port.designation) {
    case PortDesignation::Left:
        text += "        lv2:designation pg:left ;\n";
        break;
    case PortDesignation::Right:
        text += "        lv2:designation pg:right ;\n";
        break;
    case PortDesignation::Enabled:
        // Added after the first release: sessions saved without it must keep loading.
        text += "        lv2:designation lv2:enabled ;\n"
                "        lv2:portProperty lv2:toggled , lv2:connectionOptional ;\n"
                "        lv2:default 1.0 ;\n";
        break;
    case PortDesignation::None:
        break;
    }
    if (port.comment) {
        text += "        rdfs:comment " + literal(port.comment) + " ;\n";
    }
    if (port.unit == PortUnit::Decibels) {
        text += "        units:unit units:db ;\n";
    }
    if (port.kind == PortKind::Control) {
        text += controlRange(port, port.parameter ? working.values[*port.parameter] : 0.0f);
    }
    return text + "    ]";
}

// What the plug-in says of Ardour's inline display, which no installed vocabulary describes.
std::string inlineDisplayTurtle() {
    return "\n" + uri(kInlineDisplayInterfaceUri) + "\n    a lv2:ExtensionData .\n\n" +
           uri(kInlineDisplayQueueDrawUri) + "\n    a lv2:Feature .\n";
}

std::string groupsTurtle() {
    std::string text;
    for (const PortGroupInfo& info : portGroups()) {
        text += "\n" + groupUri(info.group) + "\n    a pg:StereoGroup , " +
                (info.direction == PortDirection::Input ? "pg:InputGroup" : "pg:OutputGroup") +
                " ;\n    lv2:symbol " + literal(info.symbol) + " ;\n    lv2:name " +
                literal(info.name) + " .\n";
    }
    return text;
}

// The editor's UI: an X11 window inside the host's (ui:parent), idled by the host. The rest it
// uses where the host offers it: the instance itself, touch gestures for the host's automation,
// and the resize request for the sizes the panel's menu offers, which are the only sizes: the
// user cannot drag the window to another (noUserResize). The host tells it every control port's
// value it shows, the meter's included, as a float.
std::string uiTurtle() {
    std::string text = uri(kUiUri) +
                       "\n    a ui:X11UI ;\n"
                       "    lv2:requiredFeature ui:parent ;\n"
                       "    lv2:optionalFeature ui:idleInterface , ui:resize , ui:touch , "
                       "ui:noUserResize ,\n"
                       "        <http://lv2plug.in/ns/ext/instance-access> ;\n"
                       "    lv2:extensionData ui:idleInterface ;\n"
                       "    ui:portNotification";
    const char* separator = " ";
    for (const Port& port : ports()) {
        if (port.kind == PortKind::Control &&
            (port.parameter || port.direction == PortDirection::Output)) {
            text += separator;
            text += "[\n        ui:plugin " + uri(kPluginUri) + " ;\n        lv2:symbol " +
                    literal(port.symbol) + " ;\n        ui:protocol ui:floatProtocol ;\n    ]";
            separator = " , ";
        }
    }
    return text + " .\n";
}

} // namespace

std::string manifestTurtle(const std::string& binaryFile) {
    std::string text = kPrefixes;
    text += uri(kPluginUri) + "\n    a lv2:Plugin ;\n    lv2:binary " + uri(binaryFile) +
            " ;\n    rdfs:seeAlso " + uri(kPluginFile) + " .\n";
    text += "\n" + uri(kUiUri) + "\n    a ui:X11UI ;\n    ui:binary " + uri(binaryFile) +
            " ;\n    rdfs:seeAlso " + uri(kPluginFile) + " .\n";
    for (int r = 1; r < kNumPrograms; ++r) {
        text += "\n" + presetUri(r) + "\n    a pset:Preset ;\n    lv2:appliesTo " +
                uri(kPluginUri) + " ;\n    rdfs:seeAlso " + uri(kPresetsFile) + " .\n";
    }
    return text;
}

std::string pluginTurtle() {
    const FileRecord working = factoryBankRecords()[0];
    std::string text = kPrefixes;
    text += uri(kPluginUri) + "\n    a lv2:Plugin , lv2:CompressorPlugin , doap:Project ;\n";
    text += "    doap:name " + literal(kEffectName) + " ;\n";
    text += "    rdfs:comment " + literal(kProduct) + " ;\n";
    text += "    doap:license " + uri(kLicenceFile) + " ;\n";
    text += "    doap:maintainer [\n        a foaf:Organization ;\n        foaf:name " +
            literal(kMaker) + " ;\n        foaf:mbox " + uri(std::string("mailto:") + kMakerMail) +
            " ;\n        foaf:homepage " + uri(std::string("https://") + kVendor + "/") +
            " ;\n    ] ;\n";
    // The version as VST hosts read it without its last part, which is the micro version, and two
    // more for each port added since the first release (a port added asks for a higher minor
    // version): the minor version stays even (LV2 hosts take an odd one for a development build)
    // and keeps rising with every release, as it has since the first.
    const int minorVersion =
        kVendorVersion - kVersionPatch * 10 + 2 * static_cast<int>(kNumPorts - kFirstReleasePorts);
    text += "    lv2:minorVersion " + std::to_string(minorVersion) + " ;\n";
    text += "    lv2:microVersion " + std::to_string(kVersionPatch) + " ;\n";
    text += "    lv2:optionalFeature lv2:hardRTCapable , urid:map , " +
            uri(kInlineDisplayQueueDrawUri) + " ;\n";
    text += "    lv2:extensionData state:interface , " + uri(kInlineDisplayInterfaceUri) + " ;\n";
    text += "    pg:mainInput " + groupUri(PortGroup::StereoInput) + " ;\n";
    text += "    pg:mainOutput " + groupUri(PortGroup::StereoOutput) + " ;\n";
    text += "    ui:ui " + uri(kUiUri) + " ;\n";
    text += "    lv2:port\n";
    const char* separator = "";
    for (const Port& port : ports()) {
        text += separator + portTurtle(port, working);
        separator = " ,\n";
    }
    return text + " .\n" + groupsTurtle() + inlineDisplayTurtle() + "\n" + uiTurtle();
}

std::string presetsTurtle() {
    const std::vector<FileRecord> records = factoryBankRecords();
    std::string text = kPrefixes;
    text += uri(kStateProgramNameKey) +
            "\n    a rdf:Property ;\n    rdfs:label \"program name\" ;\n"
            "    rdfs:comment \"The name of the program a preset holds, as the plug-in's editor "
            "shows it.\" ;\n    rdfs:range xsd:string .\n\n";
    for (int r = 1; r < kNumPrograms; ++r) {
        text += presetUri(r) + "\n    a pset:Preset ;\n    lv2:appliesTo " + uri(kPluginUri) +
                " ;\n    rdfs:label " + literal(records[r].name) + " ;\n    lv2:port";
        const char* separator = "\n";
        for (const Port& port : parameterPorts()) {
            text += separator;
            text += "        [ lv2:symbol " + literal(port.symbol) + " ; pset:value " +
                    decimal(portValueOf(port, records[r].values[*port.parameter])) + " ]";
            separator = " ,\n";
        }
        // The program's name, so that the editor shows it once the host loads the preset.
        text += " ;\n    state:state [\n        " + uri(kStateProgramNameKey) + " " +
                literal(records[r].name) + " ;\n    ] .\n\n";
    }
    return text;
}

} // namespace amberlow::lv2
