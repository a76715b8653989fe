#include "HostEditorWindow.h"
#include "HostTest.h"

namespace
{
class Editor : public HostTest
{
};

TEST_P (Editor, OpensAtItsDesignSizeAndClosesCleanly)
{
    ASSERT_TRUE (plugin->prepare());

    // Twice: the second editor must not trip over what the first left behind.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        HostEditorWindow window (plugin->get());
        auto* editor = window.getEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (plugin->get().getActiveEditor(), editor);
        EXPECT_TRUE (editor->isShowing());
        EXPECT_EQ (editor->getWidth(), 285);
        EXPECT_EQ (editor->getHeight(), 522);
    }

    EXPECT_EQ (plugin->get().getActiveEditor(), nullptr);

    // Still processing after the editor has gone.
    const auto out = plugin->run (1.0f, 0.0f);
    EXPECT_NEAR (out.left, 0.99977f, 1.0e-4f);
}

INSTANTIATE_HOST_TEST (Editor);
} // namespace
