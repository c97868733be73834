/*
 * Runs one compiled plug-in against a fake engine, whose text, selection and call list the tests
 * set and read back. Both tests reset that engine first, because they share it through Engine().
 */
#include "FakeEngine.h"
#include "plugins/PluginsIO.h"

#include <QAction>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// Runs the editing plug-in once against the stand-in engine.
void RunEditingPlugin() {
    QMenuBar bar;
    bar.addMenu(QStringLiteral("Wstaw"));
    PluginsIO plugins(&bar, nullptr, {});
    plugins.LoadPlugins(KETRA_EXPORTS_PLUGINS);
    // A failed ASSERT leaves this helper, so front() is not reached on an empty list, but the
    // calling test carries on.
    ASSERT_EQ(plugins.Plugins().size(), 1u);
    plugins.Plugins().front().item->trigger();
}

}  // namespace

TEST(HostExports, APluginEditsTheCurrentDocumentThroughThem) {
    Engine().Reset();
    Engine().editor = true;
    Engine().text = "abcdef";
    Engine().selStart = 2;
    Engine().selLength = 2;
    RunEditingPlugin();
    // Offset 2 with length 2 selects "cd", the part that ends up in brackets.
    EXPECT_EQ(Engine().text, "ab[cd]ef6@2");
}

TEST(HostExports, WithoutADocumentTheyDoNothingAndReadEmpty) {
    Engine().Reset();
    Engine().editor = false;
    Engine().text = "kept";
    RunEditingPlugin();
    EXPECT_EQ(Engine().text, "kept");
    EXPECT_FALSE(Engine().Called("SetSelText"));
}
