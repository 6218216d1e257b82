#include "plugin/lv2/bundle_turtle.h"

#include "amberlow/version.h"
#include "engine/parameter_set.h"
#include "plugin/effect_identity.h"
#include "plugin/lv2/control_ports.h"
#include "plugin/lv2/plugin_uris.h"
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
@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .
@prefix pset: <http://lv2plug.in/ns/ext/presets#> .
@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
@prefix state: <http://lv2plug.in/ns/ext/state#> .
@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .
@prefix units: <http://lv2plug.in/ns/extensions/units#> .
@prefix urid: <http://lv2plug.in/ns/ext/urid#> .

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

std::string parameterName(int parameter) {
    char name[16];
    ParameterSet::name(parameter, name);
    return name;
}

// What the plug-in displays at port value x.
std::string displayAt(const ControlPort& port, float x) {
    ParameterSet parameters;
    parameters.set(port.parameter, normalisedValueOf(port, x));
    char text[16];
    parameters.display(port.parameter, text);
    return text;
}

std::string audioPort(PortIndex index, const char* direction, const char* symbol,
                      const char* name) {
    return std::string("    [\n        a lv2:AudioPort , lv2:") + direction + " ;\n" +
           "        lv2:index " + std::to_string(index) + " ;\n" + "        lv2:symbol " +
           literal(symbol) + " ;\n" + "        lv2:name " + literal(name) + " ;\n    ]";
}

std::string controlPort(const ControlPort& port, float defaultValue) {
    std::string text = "    [\n        a lv2:ControlPort , lv2:InputPort ;\n";
    text += "        lv2:index " + std::to_string(port.port) + " ;\n";
    text += "        lv2:symbol " + literal(port.symbol) + " ;\n";
    text += "        lv2:name " + literal(parameterName(port.parameter)) + " ;\n";
    text += "        lv2:default " + decimal(portValueOf(port, defaultValue)) + " ;\n";
    text += "        lv2:minimum 0.0 ;\n";
    text += "        lv2:maximum " + decimal(static_cast<float>(port.span)) + " ;\n";
    if (port.decibels) {
        text += "        units:unit units:db ;\n";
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
    return text + "    ]";
}

// The editor's UI: an X11 window inside the host's (ui:parent), idled by the host. The rest it
// uses where the host offers it: the instance itself, touch gestures for the host's automation,
// and the resize request for the sizes the panel's menu offers, which are the only sizes: the
// user cannot drag the window to another (noUserResize).
std::string uiTurtle() {
    return uri(kUiUri) +
           "\n    a ui:X11UI ;\n"
           "    lv2:requiredFeature ui:parent ;\n"
           "    lv2:optionalFeature ui:idleInterface , ui:resize , ui:touch , ui:noUserResize ,\n"
           "        <http://lv2plug.in/ns/ext/instance-access> ;\n"
           "    lv2:extensionData ui:idleInterface .\n";
}

std::string gainReductionPort() {
    return "    [\n        a lv2:ControlPort , lv2:OutputPort ;\n"
           "        lv2:index " +
           std::to_string(kGainReductionPort) +
           " ;\n"
           "        lv2:symbol \"gain_reduction\" ;\n"
           "        lv2:name \"Gain Reduction\" ;\n"
           "        lv2:minimum 0.0 ;\n"
           "        lv2:maximum " +
           decimal(static_cast<float>(kGainReductionMaxDb)) +
           " ;\n"
           "        units:unit units:db ;\n    ]";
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
    text += uri(kPluginUri) + "\n    a lv2:Plugin , lv2:CompressorPlugin ;\n";
    text += "    doap:name " + literal(kEffectName) + " ;\n";
    text += "    rdfs:comment " + literal(kProduct) + " ;\n";
    text += "    doap:maintainer [\n        foaf:name \"Tav-soundlabs\" ;\n        foaf:homepage " +
            uri(std::string("https://") + kVendor + "/") + " ;\n    ] ;\n";
    // The version VST hosts read, a multiple of ten: LV2 hosts take an odd minor version for a
    // development build.
    text += "    lv2:minorVersion " + std::to_string(kVendorVersion) + " ;\n";
    text += "    lv2:microVersion 0 ;\n";
    text += "    lv2:optionalFeature lv2:hardRTCapable , urid:map ;\n";
    text += "    lv2:extensionData state:interface ;\n";
    text += "    ui:ui " + uri(kUiUri) + " ;\n";
    text += "    lv2:port\n";
    text += audioPort(kInputLeft, "InputPort", "in_l", "Left In") + " ,\n";
    text += audioPort(kInputRight, "InputPort", "in_r", "Right In") + " ,\n";
    text += audioPort(kOutputLeft, "OutputPort", "out_l", "Left Out") + " ,\n";
    text += audioPort(kOutputRight, "OutputPort", "out_r", "Right Out") + " ,\n";
    for (const ControlPort& port : controlPorts()) {
        text += controlPort(port, working.values[port.parameter]) + " ,\n";
    }
    return text + gainReductionPort() + " .\n\n" + uiTurtle();
}

std::string presetsTurtle() {
    const std::vector<FileRecord> records = factoryBankRecords();
    std::string text = kPrefixes;
    for (int r = 1; r < kNumPrograms; ++r) {
        text += presetUri(r) + "\n    a pset:Preset ;\n    lv2:appliesTo " + uri(kPluginUri) +
                " ;\n    rdfs:label " + literal(records[r].name) + " ;\n    lv2:port";
        const char* separator = "\n";
        for (const ControlPort& port : controlPorts()) {
            text += separator;
            text += "        [ lv2:symbol " + literal(port.symbol) + " ; pset:value " +
                    decimal(portValueOf(port, records[r].values[port.parameter])) + " ]";
            separator = " ,\n";
        }
        text += " .\n\n";
    }
    return text;
}

} // namespace amberlow::lv2
