// The bundle as a host reads it through lilv: the plug-in as a project, its ports with groups,
// ranges, defaults, units, comments and enumerations as the plug-in displays them, its editor's
// UI, and the 32 factory presets.
#include "lilv_test_host.h"

#include "amberlow/version.h"
#include "engine/parameter_set.h"
#include "host/plugin_library.h"
#include "plugin/lv2/inline_display_abi.h"
#include "plugin/lv2/plugin_uris.h"
#include "presets/program_records.h"

#include <gtest/gtest.h>

#include <lv2/core/lv2.h>
#include <lv2/port-groups/port-groups.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>
#include <lv2/units/units.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace {

struct ExpectedPort {
    const char* symbol;
    bool input;
    bool audio;
    float minimum;
    float maximum;
    // The enumeration's labels in port-value order; empty for the others.
    std::vector<std::string> labels;
    const char* unit;
    // The stereo group (its URI's end) and the role in it; none for the controls.
    const char* group = nullptr;
    const char* designation = nullptr;
};

// Written out by hand, as a user reads the plug-in: the ports must say this.
const std::vector<ExpectedPort> kPorts = {
    {"in_l", true, true, 0, 0, {}, nullptr, "#in", LV2_PORT_GROUPS__left},
    {"in_r", true, true, 0, 0, {}, nullptr, "#in", LV2_PORT_GROUPS__right},
    {"out_l", false, true, 0, 0, {}, nullptr, "#out", LV2_PORT_GROUPS__left},
    {"out_r", false, true, 0, 0, {}, nullptr, "#out", LV2_PORT_GROUPS__right},
    {"process", true, false, 0, 2, {"Off", "Clear", "Valve"}, nullptr},
    {"ratio", true, false, 0, 6, {"1.2:1", "1.5:1", "2:1", "3:1", "4:1", "6:1", "10:1"}, nullptr},
    {"time", true, false, 0, 10, {}, nullptr},
    {"compression", true, false, 0, 10, {}, nullptr},
    {"output", true, false, 0, 30, {}, LV2_UNITS__db},
    {"gain_reduction", false, false, 0, 40, {}, LV2_UNITS__db},
    {"enabled", true, false, 0, 1, {}, nullptr, nullptr, LV2_CORE__enabled},
};

// The port value that shows what the plug-in displays for parameter value v: the position of an
// enumeration's label, or the displayed number.
float displayedPortValue(int parameter, float v, const std::vector<std::string>& labels) {
    ParameterSet parameters;
    parameters.set(parameter, v);
    char text[16];
    parameters.display(parameter, text);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        if (labels[k] == text) {
            return static_cast<float>(k);
        }
    }
    return std::strtof(text, nullptr);
}

// The parameter index behind a control port, by its name as the plug-in reports it.
int parameterNamed(const std::string& name) {
    for (int i = 0; i < kNumParams; ++i) {
        char text[16];
        ParameterSet::name(i, text);
        if (name == text) {
            return i;
        }
    }
    return -1;
}

class Lv2Bundle : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(plugin, nullptr) << "LV2_PATH: " << std::getenv("LV2_PATH"); }

    std::optional<float> portProperty(const LilvPort* port, const char* predicate) {
        LilvNode* value = lilv_port_get(plugin, port, world.node(predicate));
        if (!value) {
            return std::nullopt;
        }
        const float number = lilv_node_as_float(value);
        lilv_node_free(value);
        return number;
    }

    LilvTestWorld world;
    const LilvPlugin* plugin = world.plugin();
};

TEST_F(Lv2Bundle, DescribesThePlugin) {
    LilvNode* name = lilv_plugin_get_name(plugin);
    EXPECT_STREQ(lilv_node_as_string(name), "Tav Amberlow");
    lilv_node_free(name);
    EXPECT_TRUE(lilv_plugin_verify(plugin));
    EXPECT_EQ(lilv_plugin_get_num_ports(plugin), kPorts.size());
    EXPECT_FALSE(lilv_plugin_has_latency(plugin));
    EXPECT_TRUE(lilv_plugin_has_extension_data(plugin, world.node(LV2_STATE__interface)));
    LilvNodes* required = lilv_plugin_get_required_features(plugin);
    EXPECT_EQ(lilv_nodes_size(required), 0u);
    lilv_nodes_free(required);
}

// The plug-in as a project: its maintainer, its licence's text in the bundle, and the version
// as LV2 hosts compare it (an even minor version is a release), from the project's version.
// Its stereo groups, and Ardour's inline display offered.
TEST_F(Lv2Bundle, DescribesTheProject) {
    const LilvNode* uri = lilv_plugin_get_uri(plugin);
    const auto object = [&](const char* predicate) -> std::string {
        LilvNode* found = lilv_world_get(world.world(), uri, world.node(predicate), nullptr);
        const std::string text = found ? lilv_node_as_string(found) : "";
        lilv_node_free(found);
        return text;
    };
    // Asking for the maintainer loads the plug-in's own description.
    LilvNode* maintainer = lilv_plugin_get_author_name(plugin);
    ASSERT_NE(maintainer, nullptr);
    EXPECT_STREQ(lilv_node_as_string(maintainer), "Tav Soundlabs");
    lilv_node_free(maintainer);
    EXPECT_TRUE(lilv_world_ask(world.world(), uri, world.node(LILV_NS_RDF "type"),
                               world.node(LILV_NS_DOAP "Project")));

    const std::string licence = object(LILV_NS_DOAP "license");
    const std::string bundle = lilv_node_as_uri(lilv_plugin_get_bundle_uri(plugin));
    ASSERT_EQ(licence.rfind(bundle, 0), 0u) << licence;
    char* path = lilv_file_uri_parse(licence.c_str(), nullptr);
    std::ifstream file(path);
    lilv_free(path);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(text.find("Copyright: "), std::string::npos) << licence;

    const int minor = std::stoi(object(LV2_CORE__minorVersion));
    EXPECT_EQ(minor % 2, 0);
    // Two more than the release's own for the enabled port, added after the first release.
    EXPECT_EQ(minor, amberlow::kVersionMajor * 1000 + amberlow::kVersionMinor * 100 + 2);
    EXPECT_EQ(std::stoi(object(LV2_CORE__microVersion)), amberlow::kVersionPatch);

    for (const char* main : {LV2_PORT_GROUPS__mainInput, LV2_PORT_GROUPS__mainOutput}) {
        LilvNode* group = lilv_world_get(world.world(), uri, world.node(main), nullptr);
        ASSERT_NE(group, nullptr) << main;
        EXPECT_TRUE(lilv_world_ask(world.world(), group, world.node(LILV_NS_RDF "type"),
                                   world.node(LV2_PORT_GROUPS__StereoGroup)));
        lilv_node_free(group);
    }

    EXPECT_TRUE(lilv_plugin_has_extension_data(
        plugin, world.node(amberlow::lv2::kInlineDisplayInterfaceUri)));
    LilvNodes* optional = lilv_plugin_get_optional_features(plugin);
    EXPECT_TRUE(
        lilv_nodes_contains(optional, world.node(amberlow::lv2::kInlineDisplayQueueDrawUri)));
    lilv_nodes_free(optional);
}

// The editor's UI: an X11 window in the host's, from the plug-in's own binary, that needs the
// host's window and nothing else, and is idled by the host.
TEST_F(Lv2Bundle, DescribesTheEditorsUi) {
    LilvUIs* uis = lilv_plugin_get_uis(plugin);
    ASSERT_EQ(lilv_uis_size(uis), 1u);
    const LilvUI* ui = lilv_uis_get(uis, lilv_uis_begin(uis));
    EXPECT_STREQ(lilv_node_as_uri(lilv_ui_get_uri(ui)), amberlow::lv2::kUiUri);
    EXPECT_TRUE(lilv_ui_is_a(ui, world.node(LV2_UI__X11UI)));
    EXPECT_TRUE(lilv_node_equals(lilv_ui_get_binary_uri(ui), lilv_plugin_get_library_uri(plugin)));
    const auto objects = [&](const char* predicate) {
        std::vector<std::string> found;
        LilvNodes* nodes = lilv_world_find_nodes(world.world(), lilv_ui_get_uri(ui),
                                                 world.node(predicate), nullptr);
        LILV_FOREACH(nodes, i, nodes) {
            found.push_back(lilv_node_as_uri(lilv_nodes_get(nodes, i)));
        }
        lilv_nodes_free(nodes);
        return found;
    };
    EXPECT_EQ(objects(LV2_CORE__requiredFeature), std::vector<std::string>{LV2_UI__parent});
    EXPECT_EQ(objects(LV2_CORE__extensionData), std::vector<std::string>{LV2_UI__idleInterface});
    // It is told of every control port as a float, the meter's included: the needle moves in
    // hosts that give it no instance-access too.
    std::vector<std::string> notified;
    LilvNodes* notifications = lilv_world_find_nodes(world.world(), lilv_ui_get_uri(ui),
                                                     world.node(LV2_UI__portNotification), nullptr);
    LILV_FOREACH(nodes, i, notifications) {
        const LilvNode* notification = lilv_nodes_get(notifications, i);
        LilvNode* symbol =
            lilv_world_get(world.world(), notification, world.node(LV2_CORE__symbol), nullptr);
        LilvNode* protocol =
            lilv_world_get(world.world(), notification, world.node(LV2_UI__protocol), nullptr);
        ASSERT_TRUE(symbol && protocol);
        EXPECT_STREQ(lilv_node_as_uri(protocol), LV2_UI__floatProtocol);
        notified.push_back(lilv_node_as_string(symbol));
        lilv_node_free(symbol);
        lilv_node_free(protocol);
    }
    lilv_nodes_free(notifications);
    std::sort(notified.begin(), notified.end());
    EXPECT_EQ(notified, (std::vector<std::string>{"compression", "gain_reduction", "output",
                                                  "process", "ratio", "time"}));
    lilv_uis_free(uis);
}

// A host that has let the UI go may still pass on the port updates it held, with a null handle
// (jalv does, as it quits): the UI lets them pass.
TEST_F(Lv2Bundle, TheUiIgnoresCallsWithoutAHandle) {
    char* path =
        lilv_file_uri_parse(lilv_node_as_uri(lilv_plugin_get_library_uri(plugin)), nullptr);
    std::string error;
    const std::unique_ptr<PluginLibrary> library = PluginLibrary::load(path, error);
    lilv_free(path);
    ASSERT_TRUE(library) << error;
    const auto descriptorOf =
        reinterpret_cast<LV2UI_DescriptorFunction>(library->symbol("lv2ui_descriptor"));
    ASSERT_NE(descriptorOf, nullptr);
    const LV2UI_Descriptor* ui = descriptorOf(0);
    const float value = 1.0f;
    ui->port_event(nullptr, 2, sizeof(value), 0, &value);
    const auto* idle =
        static_cast<const LV2UI_Idle_Interface*>(ui->extension_data(LV2_UI__idleInterface));
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->idle(nullptr), 0);
}

TEST_F(Lv2Bundle, PortsShowWhatThePluginDisplays) {
    const FileRecord working = factoryBankRecords()[0];
    for (std::uint32_t i = 0; i < kPorts.size(); ++i) {
        const ExpectedPort& expected = kPorts[i];
        SCOPED_TRACE(expected.symbol);
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), expected.symbol);
        EXPECT_EQ(lilv_port_is_a(plugin, port, world.node(LV2_CORE__InputPort)), expected.input);
        EXPECT_EQ(lilv_port_is_a(plugin, port, world.node(LV2_CORE__AudioPort)), expected.audio);
        if (!expected.audio) {
            EXPECT_TRUE(lilv_port_is_a(plugin, port, world.node(LV2_CORE__ControlPort)));
            EXPECT_EQ(portProperty(port, LV2_CORE__minimum), expected.minimum);
            EXPECT_EQ(portProperty(port, LV2_CORE__maximum), expected.maximum);
        }
        LilvNode* group = lilv_port_get(plugin, port, world.node(LV2_PORT_GROUPS__group));
        EXPECT_EQ(group ? std::string(lilv_node_as_uri(group)) : "",
                  expected.group ? amberlow::lv2::kPluginUri + std::string(expected.group) : "");
        lilv_node_free(group);
        LilvNode* designation = lilv_port_get(plugin, port, world.node(LV2_CORE__designation));
        EXPECT_EQ(designation ? std::string(lilv_node_as_uri(designation)) : "",
                  expected.designation ? expected.designation : "");
        lilv_node_free(designation);
        // Every control says in a sentence what it does; Time and Compression what their scale
        // of 0 to 10 means.
        LilvNode* comment = lilv_port_get(plugin, port, world.node(LILV_NS_RDFS "comment"));
        const std::string says = comment ? lilv_node_as_string(comment) : "";
        lilv_node_free(comment);
        if (!expected.audio) {
            EXPECT_GT(says.size(), 40u) << says;
        }
        if (expected.symbol == std::string("time") ||
            expected.symbol == std::string("compression")) {
            EXPECT_NE(says.find("at 0"), std::string::npos) << says;
            EXPECT_NE(says.find("at 10"), std::string::npos) << says;
        }
        LilvNode* unit = lilv_port_get(plugin, port, world.node(LV2_UNITS__unit));
        EXPECT_EQ(unit ? std::string(lilv_node_as_uri(unit)) : "",
                  expected.unit ? expected.unit : "");
        lilv_node_free(unit);

        const bool enumeration =
            lilv_port_has_property(plugin, port, world.node(LV2_CORE__enumeration));
        EXPECT_EQ(enumeration, !expected.labels.empty());
        LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
        std::map<float, std::string> labels;
        LILV_FOREACH(scale_points, p, points) {
            const LilvScalePoint* point = lilv_scale_points_get(points, p);
            labels[lilv_node_as_float(lilv_scale_point_get_value(point))] =
                lilv_node_as_string(lilv_scale_point_get_label(point));
        }
        lilv_scale_points_free(points);
        for (std::size_t k = 0; k < expected.labels.size(); ++k) {
            EXPECT_EQ(labels[static_cast<float>(k)], expected.labels[k]);
        }
        EXPECT_EQ(labels.size(), expected.labels.size());

        if (expected.designation && std::string_view(expected.designation) == LV2_CORE__enabled) {
            // The host's bypass: on by default, a switch, and sessions saved before it existed
            // (which do not connect it) keep loading.
            EXPECT_EQ(portProperty(port, LV2_CORE__default), 1.0f);
            EXPECT_TRUE(lilv_port_has_property(plugin, port, world.node(LV2_CORE__toggled)));
            EXPECT_TRUE(
                lilv_port_has_property(plugin, port, world.node(LV2_CORE__connectionOptional)));
        } else if (expected.input && !expected.audio) {
            LilvNode* name = lilv_port_get_name(plugin, port);
            const int parameter = parameterNamed(lilv_node_as_string(name));
            lilv_node_free(name);
            ASSERT_GE(parameter, 0);
            EXPECT_EQ(portProperty(port, LV2_CORE__default),
                      displayedPortValue(parameter, working.values[parameter], expected.labels));
        }
    }
}

TEST_F(Lv2Bundle, PresetsAreTheFactoryPrograms) {
    const std::vector<FileRecord> factory = factoryBankRecords();
    LilvNodes* presets = lilv_plugin_get_related(plugin, world.node(LV2_PRESETS__Preset));
    ASSERT_EQ(lilv_nodes_size(presets), 32u);
    for (int r = 1; r < static_cast<int>(factory.size()); ++r) {
        char uri[128];
        std::snprintf(uri, sizeof(uri), "%s%02d", amberlow::lv2::kPresetUriPrefix, r);
        SCOPED_TRACE(uri);
        const LilvNode* preset = world.node(uri);
        ASSERT_TRUE(lilv_nodes_contains(presets, preset));
        lilv_world_load_resource(world.world(), preset);
        LilvNode* label =
            lilv_world_get(world.world(), preset, world.node(LILV_NS_RDFS "label"), nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(lilv_node_as_string(label), factory[r].name);
        lilv_node_free(label);

        LilvState* state = lilv_state_new_from_world(world.world(), world.urids().map(), preset);
        ASSERT_NE(state, nullptr);
        struct Values {
            std::map<std::string, float> bySymbol;
        } values;
        lilv_state_emit_port_values(
            state,
            [](const char* symbol, void* user, const void* value, uint32_t size, uint32_t) {
                if (size == sizeof(float)) {
                    static_cast<Values*>(user)->bySymbol[symbol] =
                        *static_cast<const float*>(value);
                }
            },
            &values);
        lilv_state_free(state);
        EXPECT_EQ(values.bySymbol.size(), 5u);
        for (std::uint32_t i = 4; i < 9; ++i) {
            const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
            LilvNode* name = lilv_port_get_name(plugin, port);
            const int parameter = parameterNamed(lilv_node_as_string(name));
            lilv_node_free(name);
            EXPECT_EQ(values.bySymbol[kPorts[i].symbol],
                      displayedPortValue(parameter, factory[r].values[parameter], kPorts[i].labels))
                << kPorts[i].symbol;
        }
    }
    lilv_nodes_free(presets);
}

} // namespace
