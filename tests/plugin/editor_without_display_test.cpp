// The Linux plug-in binary in a host that runs with no X display to reach (a render server, a
// session without graphics): it still reports its editor, refuses to open it, and stays whole.
#include "host/hosted_plugin.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(EditorWithoutDisplay, ReportsTheEditorButRefusesToOpenIt) {
    ASSERT_EQ(unsetenv("DISPLAY"), 0);
    std::string error;
    const auto plugin = HostedPlugin::load(executableDirectory() + AMBERLOW_PLUGIN_FILE, error);
    ASSERT_NE(plugin, nullptr) << error;
    EXPECT_NE(plugin->record().flags & effFlagsHasEditor, 0);
    ERect* rect = nullptr;
    ASSERT_EQ(plugin->dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 400);
    // Any window id a host could pass: with no display it names nothing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(plugin->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(0x400001)), 0);
        plugin->dispatch(effEditIdle);
        plugin->dispatch(effEditClose);
    }
    EXPECT_EQ(plugin->getParameter(5), 0.5f);
}

} // namespace
